// The real start-up through the driver: after it no hook of any layer is empty (the game logs
// each empty one as an error), and the hooks it wires do their work: a merge into a new record
// sends "combine_N", and the rating prompt's opener, with no rating window in this build, leaves
// the prompt unshown.
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <sstream>

#include "e2e/GameSession.h"

using nlohmann::json;

namespace {

std::string ReadFile(const std::string& path) {
  std::ifstream in(path);
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

std::vector<std::string> LinesWith(const std::string& text, const std::string& part) {
  std::vector<std::string> lines;
  std::istringstream in(text);
  for (std::string line; std::getline(in, line);)
    if (line.find(part) != std::string::npos) lines.push_back(line);
  return lines;
}

std::vector<std::string> EventNames(const json& answer) {
  std::vector<std::string> names;
  for (const auto& e : answer["events"]) names.push_back(e.value("name", ""));
  return names;
}

}  // namespace

TEST(E2eBoot, NoHookIsEmptyAfterStartUpAndAMergeIntoANewRecordSendsCombine) {
  TempFolder tmp;
  const std::string data = tmp.Sub("data");
  // An 8 waits on the launch spot straight in front of another 8: the launch merges them into
  // the first 9 ever, a new record, which also asks for the rating prompt.
  ASSERT_EQ(WriteStore(data, {{"CubeDatas", "string", BoardSaveText({{0.0, 0.5, 3.0, 8}, {0.0, 0.5, -2.6, 8, true}})}}), "");
  GameSession game(data, UnusedLoopbackUrl());
  ASSERT_TRUE(game.Started());
  ASSERT_TRUE(game.WaitForMainScreen());

  const std::string startLog = ReadFile(game.LogPath());
  EXPECT_EQ(LinesWith(startLog, "empty after start-up"), std::vector<std::string>{}) << "hooks nobody assigned";

  game.Cmd({{"cmd", "events"}});  // start-up's own events
  ASSERT_TRUE(game.Cmd({{"cmd", "launch"}, {"dx", 0}}).value("ok", false));
  ASSERT_TRUE(game.RunUntil([](const json& s) { return s.value("curPassNumber", 0) == 9; }, 10.0, 0.05));
  const std::vector<std::string> sent = EventNames(game.Cmd({{"cmd", "events"}}));
  EXPECT_EQ(std::count(sent.begin(), sent.end(), "combine_9"), 1) << testing::PrintToString(sent);
  for (const std::string& name : sent) {
    if (name.rfind("combine_", 0) == 0) {
      EXPECT_EQ(name, "combine_9") << "only the new record's number";
    }
  }

  // The first 9 opens the rating prompt, which now counts as shown.
  EXPECT_TRUE(game.WaitForWindow("UIAppraisePanel", 2.0, 0.1));
  EXPECT_EQ(game.Cmd({{"cmd", "store"}, {"key", "PlayerData_AppraiseData_ClickState"}}).value("value", 99), 0);
  EXPECT_EQ(game.Quit(), 0);
}
