/*
 * Checks that recorded events reach a file of JSON lines and, separately, a pending list that
 * Drain hands over and empties. Reopening the same folder appends, and the list keeps working when
 * the folder can't be opened.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <unistd.h>

#include <nlohmann/json.hpp>

#include "engine/platform/sdk/AnalyticsSink.h"

using engine::sdk::AnalyticsSink;

namespace {

// The process id keeps parallel runs apart, and leftovers are deleted. The folder is not created
// here, so Open has to make it along with "sub".
std::filesystem::path TempDir(const char* name) {
  auto dir = std::filesystem::temp_directory_path() / (std::string("cm_sink_") + name + "_" + std::to_string(getpid()));
  std::filesystem::remove_all(dir);
  return dir;
}

std::vector<nlohmann::json> ReadLines(const std::filesystem::path& file) {
  std::ifstream in(file);
  std::vector<nlohmann::json> lines;
  for (std::string line; std::getline(in, line);) lines.push_back(nlohmann::json::parse(line));
  return lines;
}

TEST(AnalyticsSinkTest, AppendsOneJsonLinePerEventAndDrainsSinceLastCall) {
  const auto dir = TempDir("lines");
  {
    AnalyticsSink sink;
    sink.SetTimeSource([] { return std::string("12/23/2026 10:00:00"); });
    ASSERT_TRUE(sink.Open(dir / "sub"));
    sink.Record("btn_Setup", nullptr, {"FireBaseAnalytics", "AppsFlyer"});
    sink.Record("adcount_adcount", "3", {"BI"});
    sink.Record("cashout_PlayerID_time_skinID/currencyID", {{"id", "7"}}, {"AppsFlyer"});
    auto drained = sink.Drain();
    ASSERT_EQ(drained.size(), 3u);
    EXPECT_EQ(drained[1].name, "adcount_adcount");
    EXPECT_EQ(drained[1].value, "3");
    EXPECT_TRUE(sink.Drain().empty()) << "a drain empties the pending list";
    sink.Record("btn_Raffle", nullptr, {"BI"});
    EXPECT_EQ(sink.Drain().size(), 1u);
  }
  {
    AnalyticsSink again;  // a second run appends
    ASSERT_TRUE(again.Open(dir / "sub"));
    again.Record("flow_new_Load", nullptr, {"BI"});
  }
  // Both sinks are out of scope by now. Draining took nothing from the file: 3 events, 1 after the
  // first drain and 1 from the second sink give 5 lines.
  auto lines = ReadLines(dir / "sub" / AnalyticsSink::kFileName);
  ASSERT_EQ(lines.size(), 5u);
  EXPECT_EQ(lines[0], nlohmann::json::parse(R"({"time":"12/23/2026 10:00:00","name":"btn_Setup","value":null,
                                                "backends":["FireBaseAnalytics","AppsFlyer"]})"));
  EXPECT_EQ(lines[2]["value"], nlohmann::json({{"id", "7"}}));
  EXPECT_EQ(lines[4]["name"], "flow_new_Load");
  std::filesystem::remove_all(dir);
}

TEST(AnalyticsSinkTest, UnwritableFolderStillKeepsEventsForTheDriver) {
  AnalyticsSink sink;
  // /proc is a kernel view where ordinary folders can't be created, so this fails even for root.
  EXPECT_FALSE(sink.Open("/proc/cm_no_such_dir"));
  sink.Record("btn_Setup", nullptr, {"BI"});
  EXPECT_EQ(sink.Drain().size(), 1u);
}

}  // namespace
