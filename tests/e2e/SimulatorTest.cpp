// The economy simulator end to end: its players are reproducible from the seed, and a table change
// with a known effect moves its curve the right way in compare.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <regex>
#include <sstream>

#include "e2e/GameSession.h"

namespace {

std::string ReadText(const std::filesystem::path& file) {
  std::ifstream in(file, std::ios::binary);
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

// Runs cubemerge-sim with `args`; its exit code, with its output on failure in the test's log.
int RunSim(const std::vector<std::string>& args, std::string* out = nullptr) {
  std::vector<std::string> argv = {GameProcess::BinaryPath("cubemerge-sim")};
  argv.insert(argv.end(), args.begin(), args.end());
  argv.insert(argv.end(), {"--quiet", "--game", GameProcess::BinaryPath("cubemerge")});
  const GameProcess::Finished run = GameProcess::RunToExit(argv, "", 240000);
  if (run.exitCode != 0) ADD_FAILURE() << "cubemerge-sim exit " << run.exitCode << "\n" << run.out << run.err;
  if (out) *out = run.out;
  return run.exitCode;
}

// The values of column `name` of a CSV file, one per data line.
std::vector<double> Column(const std::filesystem::path& file, const std::string& name) {
  std::ifstream in(file);
  std::string line, cell;
  std::getline(in, line);
  std::stringstream header(line);
  int index = -1;
  for (int i = 0; std::getline(header, cell, ','); ++i)
    if (cell == name) index = i;
  std::vector<double> values;
  if (index < 0) return values;
  while (std::getline(in, line)) {
    std::stringstream row(line);
    for (int i = 0; std::getline(row, cell, ','); ++i)
      if (i == index) values.push_back(std::stod(cell));
  }
  return values;
}

}  // namespace

TEST(E2eSimulator, TheSameSeedWritesTheSameFilesAnotherSeedOtherPlayersAndMergedShardsTheWholeRun) {
  TempFolder tmp;
  const std::vector<std::string> run = {"--players", "2", "--days", "2", "--session-minutes", "0.5",
                                        "--sessions-per-day", "2", "--jobs", "2"};
  auto with = [&run](std::vector<std::string> extra) {
    extra.insert(extra.begin(), run.begin(), run.end());
    return extra;
  };
  ASSERT_EQ(RunSim(with({"--seed", "7", "--out", tmp.Sub("first")})), 0);
  ASSERT_EQ(RunSim(with({"--seed", "7", "--out", tmp.Sub("second")})), 0);
  ASSERT_EQ(RunSim(with({"--seed", "8", "--out", tmp.Sub("other")})), 0);
  for (const char* file : {"players.csv", "summary.csv"}) {
    const std::string first = ReadText(tmp.Path() / "first" / file);
    ASSERT_FALSE(first.empty()) << file;
    EXPECT_EQ(first, ReadText(tmp.Path() / "second" / file)) << file << " differs between two runs of seed 7";
  }
  const std::string players = ReadText(tmp.Path() / "first" / "players.csv");
  EXPECT_NE(players, ReadText(tmp.Path() / "other" / "players.csv")) << "seed 8 played exactly as seed 7";
  // One row per player and day, every session ran to its end, and the players played.
  EXPECT_EQ(Column(tmp.Path() / "first" / "players.csv", "day"), (std::vector<double>{1, 2, 1, 2}));
  for (double ok : Column(tmp.Path() / "first" / "players.csv", "ok")) EXPECT_EQ(ok, 1.0);
  // Half a minute a session, much of the first one spent on the award choice and the first
  // tutorial steps: a few launches each.
  for (double launches : Column(tmp.Path() / "first" / "players.csv", "launches")) EXPECT_GT(launches, 3.0);
  for (double hours : Column(tmp.Path() / "first" / "players.csv", "play_hours")) EXPECT_GT(hours, 0.0);

  // Two shards of the same run, merged, are the whole run.
  ASSERT_EQ(RunSim(with({"--seed", "7", "--shard", "0/2", "--out", tmp.Sub("shard0")})), 0);
  ASSERT_EQ(RunSim(with({"--seed", "7", "--shard", "1/2", "--out", tmp.Sub("shard1")})), 0);
  EXPECT_EQ(Column(tmp.Path() / "shard0" / "players.csv", "player"), (std::vector<double>{0, 0}));
  const GameProcess::Finished merge = GameProcess::RunToExit(
      {GameProcess::BinaryPath("cubemerge-sim"), "merge", "--out", tmp.Sub("merged"), tmp.Sub("shard1"), tmp.Sub("shard0")});
  ASSERT_EQ(merge.exitCode, 0) << merge.err;
  for (const char* file : {"players.csv", "summary.csv"})
    EXPECT_EQ(ReadText(tmp.Path() / "merged" / file), ReadText(tmp.Path() / "first" / file)) << file;
}

TEST(E2eSimulator, DoubledMergeCoinsRaiseTheCoinCurveInCompare) {
  TempFolder tmp;
  // Two copies of the shipped tables; in the second every merge coin amount is doubled.
  const std::filesystem::path shipped = std::filesystem::path(CUBEMERGE_SOURCE_DIR) / "assets/Config/XmlConfig/Default";
  const std::filesystem::path plain = tmp.Path() / "plain", doubled = tmp.Path() / "doubled";
  std::filesystem::copy(shipped, plain, std::filesystem::copy_options::recursive);
  std::filesystem::copy(shipped, doubled, std::filesystem::copy_options::recursive);
  std::string weights = ReadText(doubled / "WeightConfig.xml");
  const size_t from = weights.find("<CompositeCoin>"), to = weights.find("</CompositeCoin>");
  ASSERT_NE(from, std::string::npos);
  ASSERT_NE(to, std::string::npos);
  std::string bands = weights.substr(from, to - from), changed;
  const std::regex amount("AwardCount=\"([0-9]+)\"");
  int replaced = 0;
  auto last = bands.cbegin();
  for (std::sregex_iterator it(bands.begin(), bands.end(), amount), end; it != end; ++it, ++replaced) {
    changed.append(last, (*it)[0].first);
    changed += "AwardCount=\"" + std::to_string(2 * std::stoi((*it)[1].str())) + "\"";
    last = (*it)[0].second;
  }
  changed.append(last, bands.cend());
  ASSERT_GT(replaced, 3);
  std::ofstream(doubled / "WeightConfig.xml", std::ios::binary | std::ios::trunc)
      << weights.substr(0, from) + changed + weights.substr(to);

  // Sessions long enough for merges to outweigh the reward windows; the free option everywhere.
  std::string printed;
  ASSERT_EQ(RunSim({"compare", "--tables", plain.string(), "--tables", doubled.string(), "--players", "4", "--days",
                    "1", "--session-minutes", "8", "--sessions-per-day", "1", "--jobs", "2", "--ad-watch", "0", "--seed",
                    "3", "--out", tmp.Sub("out")},
                   &printed),
            0);
  const std::vector<double> a = Column(tmp.Path() / "out/A/summary.csv", "coin_p50");
  const std::vector<double> b = Column(tmp.Path() / "out/B/summary.csv", "coin_p50");
  ASSERT_EQ(a.size(), 1u);
  ASSERT_EQ(b.size(), 1u);
  EXPECT_GT(b[0], a[0] * 1.2) << "doubled merge coins: median coins " << a[0] << " -> " << b[0];
  // The same seeded players: each one ends richer with the doubled bands.
  const std::vector<double> pa = Column(tmp.Path() / "out/A/players.csv", "coin");
  const std::vector<double> pb = Column(tmp.Path() / "out/B/players.csv", "coin");
  ASSERT_EQ(pa.size(), pb.size());
  for (size_t i = 0; i < pa.size(); ++i) EXPECT_GT(pb[i], pa[i]) << "player " << i;
  // The printed comparison names both sets and shows the coin line's rise.
  EXPECT_NE(printed.find("A: plain"), std::string::npos) << printed;
  EXPECT_NE(printed.find("B: doubled"), std::string::npos) << printed;
  const std::regex coinLine("\\ncoin +1 .* \\+[0-9.e+]+\\n");
  EXPECT_TRUE(std::regex_search(printed, coinLine)) << printed;
}
