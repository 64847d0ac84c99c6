// The raffle end to end: codes from watched ads, a period that ends while the window is closed is
// settled once at the next opening, a win shows its prize window and is paid once through the
// ledger, and a kill at any moment after the draw neither loses nor doubles the win. The
// carousel moves under a real finger.
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <random>
#include <regex>
#include <sstream>
#include <string>
#include <thread>

#include "e2e/GameSession.h"

using nlohmann::json;
namespace fs = std::filesystem;

namespace {

const char* kStart = "12/24/2026 10:00:00";

bool Ok(const json& answer) { return answer.value("ok", false); }

std::string Text(GameSession& game, const std::string& path) {
  const json answer = game.Cmd({{"cmd", "ui"}, {"path", path}});
  return Ok(answer) ? answer["node"].value("text", "") : "<" + answer.dump() + ">";
}

bool Active(GameSession& game, const std::string& path) {
  const json answer = game.Cmd({{"cmd", "ui"}, {"path", path}});
  return Ok(answer) && answer["node"].value("activeInHierarchy", false);
}

std::string Sprite(GameSession& game, const std::string& path) {
  const json answer = game.Cmd({{"cmd", "ui"}, {"path", path}});
  return Ok(answer) && answer["node"]["sprite"].is_string() ? answer["node"]["sprite"].get<std::string>() : "";
}

// The shipped tables with the hourly and three-hourly chances raised to 0.16 a code, so a period
// held with three codes is won about every other time (the checker allows up to 1/6).
std::string LuckyTables(const TempFolder& tmp) {
  const fs::path from = fs::path(CUBEMERGE_SOURCE_DIR) / "assets/Config/XmlConfig/Default";
  const fs::path to = tmp.Path() / "tables";
  fs::create_directories(to);
  for (const char* name : {"WeightConfig.xml", "RateWeightConfig.xml", "BaseConfig.xml", "LanguageConfig.xml"})
    fs::copy_file(from / name, to / name);
  std::ifstream in(to / "WeightConfig.xml");
  std::stringstream text;
  text << in.rdbuf();
  in.close();
  std::string s = text.str();
  for (const char* block : {"RaffleOneHourWeight", "RaffleThreeHourWeight"}) {
    const size_t a = s.find(std::string("<") + block + ">");
    const size_t b = s.find(std::string("</") + block + ">");
    std::string part = s.substr(a, b - a);
    part = std::regex_replace(part, std::regex("Ratio=\"[0-9.]+\""), "Ratio=\"0.16\"");
    s = s.substr(0, a) + part + s.substr(b);
  }
  std::ofstream(to / "WeightConfig.xml") << s;
  return to.string();
}

// Tables whose daily and weekly draws offer physical prizes only (the dollar rows weigh 0).
std::string PhysicalTables(const TempFolder& tmp) {
  const std::string dir = LuckyTables(tmp);
  const fs::path file = fs::path(dir) / "WeightConfig.xml";
  std::ifstream in(file);
  std::stringstream text;
  text << in.rdbuf();
  in.close();
  std::string s = text.str();
  for (const char* block : {"RaffleOneDayRealEntityWeight", "RaffleOneWeekRealEntityWeight"}) {
    const size_t a = s.find(std::string("<") + block + ">");
    const size_t b = s.find(std::string("</") + block + ">");
    std::string part = s.substr(a, b - a);
    part = std::regex_replace(part, std::regex("(Type=\"1\" AwardCount=\"[0-9]+\" Weight=)\"[0-9]+\""), "$1\"0\"");
    s = s.substr(0, a) + part + s.substr(b);
  }
  std::ofstream(file) << s;
  return dir;
}

std::vector<std::string> Flags(const std::string& tables, int seed) {
  return {"--tables", tables, "--clock", kStart, "--seed", std::to_string(seed)};
}

int Coins(const json& s) { return s["balances"].value("coin", -1); }
double Dollars(const json& s) { return s["balances"].value("dollar", -1.0); }

// Opens the raffle window and lets it slide in.
void OpenRaffle(GameSession& game) {
  ASSERT_TRUE(Ok(game.Cmd({{"cmd", "open"}, {"window", "UIRafflePanel"}})));
  game.Run(0.8);
}

void CloseRaffle(GameSession& game) {
  ASSERT_TRUE(Ok(game.Cmd({{"cmd", "tap"}, {"path", "UIRafflePanel/@closeBtn"}})));
  ASSERT_TRUE(game.RunUntil([](const json& s) { return !GameSession::HasWindow(s, "UIRafflePanel"); }, 5.0, 0.2));
}

// The carousel's right arrow twice: from the daily draw in the centre to the hourly one.
void SelectHourly(GameSession& game) {
  for (int i = 0; i < 2; ++i) {
    ASSERT_TRUE(Ok(game.Cmd({{"cmd", "tap"}, {"path", "UIRafflePanel/@slider/RightBtn"}})));
    game.Run(0.4);
  }
  ASSERT_EQ(Text(game, "UIRafflePanel/@ActivtyType"), "Hourly Draw");
}

std::string Codes(int n) { return "My lottery numbers " + std::to_string(n) + "/6"; }

// Watches rewarded ads on the selected draw until it holds `count` codes; each ad gives one. An
// ad still loading after the last one is waited for and pressed again.
void WatchAds(GameSession& game, int count) {
  ASSERT_TRUE(Ok(game.Cmd({{"cmd", "ads"}, {"rewarded", "reward"}, {"seconds", 0.5}})));
  for (int i = 0, presses = 0; i < count && presses < 4 * count; ++presses) {
    ASSERT_TRUE(Ok(game.Cmd({{"cmd", "tap"}, {"path", "UIRafflePanel/@ADBtn"}})));
    ASSERT_TRUE(game.RunUntil([](const json& s) { return !GameSession::HasWindow(s, "UITestAdPanel"); }, 30.0, 0.2));
    game.RunUntil([&](const json&) { return Text(game, "UIRafflePanel/@CodeNumber") == Codes(i + 1); }, 3.0, 0.2);
    if (Text(game, "UIRafflePanel/@CodeNumber") == Codes(i + 1)) ++i;
  }
  ASSERT_EQ(Text(game, "UIRafflePanel/@CodeNumber"), Codes(count));
}

int CountLines(const std::string& file, const std::string& needle) {
  std::ifstream in(file);
  std::string line;
  int n = 0;
  while (std::getline(in, line))
    if (line.find(needle) != std::string::npos) ++n;
  return n;
}

int StoreCount(GameSession& game, const std::string& prefix) {
  // One element of the list per stored winning code (the list's own bookkeeping entries aside).
  const json answer = game.Cmd({{"cmd", "store"}, {"prefix", prefix}});
  if (!Ok(answer)) return -1;
  int n = 0;
  for (const json& e : answer["entries"]) {
    const std::string key = e.is_object() ? e.value("key", "") : "";
    if (key.size() > 10 && key.substr(key.size() - 10) == "_AwardCode") ++n;
  }
  return n;
}

// What the prize window shows: its prize type (from its picture) and amount.
struct Prize {
  int type = -1;
  int amount = 0;
};
Prize ShownPrize(GameSession& game) {
  Prize p;
  const std::string sprite = Sprite(game, "UIRafflePanel/@AwardImg");
  if (sprite.rfind("Award_", 0) == 0) p.type = std::stoi(sprite.substr(6));
  const std::string count = Text(game, "UIRafflePanel/@Awardcount");
  if (count.size() > 1 && count[0] == 'x') p.amount = std::stoi(count.substr(1));
  return p;
}

int RecordRows(GameSession& game) {
  const json answer = game.Cmd({{"cmd", "tree"}, {"path", "UIRafflePanel/@recordParent"}});
  if (!Ok(answer)) return -1;
  int rows = 0;
  for (const json& c : answer["node"]["children"])
    if (c.is_object() && c.value("activeInHierarchy", false)) ++rows;
  return rows;
}

}  // namespace

TEST(E2eRaffle, AnHourlyPeriodEndedWhileClosedIsSettledOnceAndAWinIsPaidOnce) {
  TempFolder tmp;
  const std::string tables = LuckyTables(tmp);
  bool sawWin = false;
  // The draw is random: seeds are tried in turn until one wins (each run is checked either way).
  for (int seed = 1; seed <= 8 && !sawWin; ++seed) {
    SCOPED_TRACE("seed " + std::to_string(seed));
    const std::string data = tmp.Sub("data" + std::to_string(seed));
    GameSession game(data, UnusedLoopbackUrl(), Flags(tables, seed));
    ASSERT_TRUE(game.Started());
    ASSERT_TRUE(game.WaitForMainScreen());
    OpenRaffle(game);
    SelectHourly(game);
    WatchAds(game, 3);
    for (int i = 0; i < 6; ++i)
      EXPECT_EQ(Active(game, "UIRafflePanel/@Code" + std::to_string(i) + "/Cover"), i >= 3) << "slot " << i;
    CloseRaffle(game);
    const json before = game.State();
    ASSERT_EQ(CountLines(game.LogPath(), "raffle draw 0 settled"), 0)
        << "the hourly period ends 9 minutes after the first opening";

    // The period ends while the window is closed; nothing happens until it opens.
    ASSERT_TRUE(Ok(game.Cmd({{"cmd", "clock"}, {"advance", 3600}})));
    game.Run(1.0);
    EXPECT_EQ(CountLines(game.LogPath(), "raffle draw 0 settled"), 0);
    OpenRaffle(game);
    game.Run(2.0);
    EXPECT_EQ(CountLines(game.LogPath(), "raffle draw 0 settled"), 1) << "settled once at the opening";
    const bool won = Active(game, "UIRafflePanel/@GetAwardPanel");
    EXPECT_EQ(won, CountLines(game.LogPath(), "raffle draw 0 settled (won)") == 1);
    if (!won) {
      EXPECT_EQ(RecordRows(game), 0);
      EXPECT_EQ(Coins(game.State()), Coins(before));
      EXPECT_EQ(Dollars(game.State()), Dollars(before));
      game.Quit();
      continue;
    }
    sawWin = true;
    const Prize prize = ShownPrize(game);
    ASSERT_TRUE(prize.type == 0 || prize.type == 1) << prize.type;
    ASSERT_GT(prize.amount, 0);
    EXPECT_EQ(RecordRows(game), 1) << "the win is in the records";
    json state = game.State();
    ASSERT_EQ(state["pending"].size(), 1u) << state["pending"].dump();
    EXPECT_EQ(state["pending"][0].value("kind", ""), prize.type == 0 ? "coin" : "dollar");
    EXPECT_EQ(state["pending"][0].value("amount", 0.0), prize.amount);
    EXPECT_EQ(Coins(state), Coins(before)) << "nothing is paid before the icons land";

    ASSERT_TRUE(Ok(game.Cmd({{"cmd", "tap"}, {"path", "UIRafflePanel/@GetAwardBtn"}})));
    // Pressed again while it closes: nothing more.
    game.Cmd({{"cmd", "tap"}, {"path", "UIRafflePanel/@GetAwardBtn"}});
    ASSERT_TRUE(game.RunUntil([](const json& s) { return s["pending"].empty(); }, 10.0, 0.2));
    game.Run(1.0);
    state = game.State();
    if (prize.type == 0) {
      EXPECT_EQ(Coins(state), Coins(before) + prize.amount);
      EXPECT_EQ(Dollars(state), Dollars(before));
    } else {
      EXPECT_NEAR(Dollars(state), Dollars(before) + prize.amount, 1e-6);
      EXPECT_EQ(Coins(state), Coins(before));
    }
    EXPECT_FALSE(Active(game, "UIRafflePanel/@GetAwardPanel"));
    EXPECT_EQ(StoreCount(game, "PlayerData_RaffleAwardWaits_"), 0) << "the shown win left the waiting list";

    // Open for longer and reopen: the period is not settled again and nothing more is paid.
    game.Run(5.0);
    CloseRaffle(game);
    OpenRaffle(game);
    game.Run(1.0);
    EXPECT_EQ(CountLines(game.LogPath(), "raffle draw 0 settled"), 1);
    EXPECT_FALSE(Active(game, "UIRafflePanel/@GetAwardPanel"));
    EXPECT_EQ(RecordRows(game), 1);
    const json after = game.State();
    EXPECT_EQ(Coins(after), Coins(state));
    EXPECT_EQ(Dollars(after), Dollars(state));
    game.Quit();
  }
  EXPECT_TRUE(sawWin) << "no seed of 1 to 8 won; the draw's chance is not what the tables say";
}

TEST(E2eRaffle, AKillAfterAWinningDrawPaysOnceAndShowsThePrizeAtTheNextOpening) {
  TempFolder tmp;
  const std::string tables = LuckyTables(tmp);
  // One player who holds six codes in the hourly draw (a 96 % chance), kept as a template.
  const std::string joined = tmp.Sub("joined");
  json base;
  {
    GameSession game(joined, UnusedLoopbackUrl(), Flags(tables, 1));
    ASSERT_TRUE(game.Started());
    ASSERT_TRUE(game.WaitForMainScreen());
    OpenRaffle(game);
    SelectHourly(game);
    WatchAds(game, 6);
    EXPECT_FALSE(game.Cmd({{"cmd", "ui"}, {"path", "UIRafflePanel/@ADBtn"}})["node"].value("interactable", true))
        << "six codes: the ad button is off";
    CloseRaffle(game);
    base = game.State();
    ASSERT_EQ(game.Quit(), 0);
  }
  std::mt19937 random(std::random_device{}());
  int wins = 0, drawnBeforeKill = 0;
  for (int run = 0; run < 20; ++run) {
    SCOPED_TRACE("run " + std::to_string(run));
    const std::string data = tmp.Sub("kill" + std::to_string(run));
    fs::copy(joined, data, fs::copy_options::recursive);
    {
      GameSession game(data, UnusedLoopbackUrl(), Flags(tables, 100 + run));
      ASSERT_TRUE(game.Started());
      ASSERT_TRUE(game.WaitForMainScreen());
      ASSERT_TRUE(Ok(game.Cmd({{"cmd", "clock"}, {"advance", 3600}})));
      ASSERT_TRUE(game.Process().SendOnly({{"cmd", "open"}, {"window", "UIRafflePanel"}}));
      if (run % 2 == 1) game.Process().SendOnly({{"cmd", "run"}, {"seconds", 2.0}});
      std::this_thread::sleep_for(std::chrono::microseconds(std::uniform_int_distribution<int>(0, 60000)(random)));
      game.Process().Kill();
    }
    GameSession game(data, UnusedLoopbackUrl(), Flags(tables, 500 + run));
    ASSERT_TRUE(game.Started());
    ASSERT_TRUE(game.WaitForMainScreen());
    const json restarted = game.State();
    EXPECT_TRUE(restarted["pending"].empty()) << "start-up settles what the draw decided";
    // Killed after the draw was stored: start-up has paid it already.
    if (Coins(restarted) != Coins(base) || Dollars(restarted) != Dollars(base)) ++drawnBeforeKill;
    ASSERT_TRUE(Ok(game.Cmd({{"cmd", "clock"}, {"advance", 3600}})));
    OpenRaffle(game);
    game.Run(1.0);
    const int records = RecordRows(game);
    ASSERT_LE(records, 1) << "one period, at most one win";
    const bool shown = Active(game, "UIRafflePanel/@GetAwardPanel");
    EXPECT_EQ(shown, records == 1) << "a win is shown at the opening after the kill";
    Prize prize;
    if (shown) {
      ++wins;
      prize = ShownPrize(game);
      ASSERT_TRUE(Ok(game.Cmd({{"cmd", "tap"}, {"path", "UIRafflePanel/@GetAwardBtn"}})));
      ASSERT_TRUE(game.RunUntil([](const json& s) { return s["pending"].empty(); }, 10.0, 0.2));
      game.Run(1.5);
    }
    const json state = game.State();
    EXPECT_EQ(Coins(state), Coins(base) + (prize.type == 0 ? prize.amount : 0));
    EXPECT_NEAR(Dollars(state), Dollars(base) + (prize.type == 1 ? prize.amount : 0), 1e-6);
    EXPECT_EQ(StoreCount(game, "PlayerData_RaffleAwardWaits_"), 0);
    game.Quit();
  }
  std::cerr << "won and paid once: " << wins << " of 20, drawn before the kill: " << drawnBeforeKill << "\n";
  EXPECT_GT(wins, 10) << "six codes at 0.16 win 96 % of the time";
}

TEST(E2eRaffle, ADragAcrossTheCarouselLandsOnTheNextDraw) {
  TempFolder tmp;
  GameSession game(tmp.Sub("data"), UnusedLoopbackUrl(), {"--clock", kStart});
  ASSERT_TRUE(game.Started());
  ASSERT_TRUE(game.WaitForMainScreen());
  OpenRaffle(game);
  ASSERT_EQ(Text(game, "UIRafflePanel/@ActivtyType"), "Daily Draw");
  json state = game.State();
  EXPECT_EQ(state.value("gameState", ""), "Pause") << "play stops while the raffle is up";
  // The countdown follows the wall clock, paused play or not.
  const std::string shown = Text(game, "UIRafflePanel/@CountDown");
  ASSERT_TRUE(Ok(game.Cmd({{"cmd", "clock"}, {"advance", 600}})));
  game.Run(0.2);
  EXPECT_NE(Text(game, "UIRafflePanel/@CountDown"), shown);
  EXPECT_EQ(Text(game, "UIRafflePanel/@CountDown").rfind("Next draw in 23:4", 0), 0u)
      << Text(game, "UIRafflePanel/@CountDown");
  // A finger from right to left over most of a card's width brings the next draw to the centre.
  const json drag =
      game.Cmd({{"cmd", "drag"}, {"path", "UIRafflePanel/@slider"}, {"dx", -190}, {"dy", 0}, {"seconds", 0.3}});
  ASSERT_TRUE(Ok(drag)) << drag.dump();
  game.Run(0.5);
  EXPECT_EQ(Text(game, "UIRafflePanel/@ActivtyType"), "Weekly Draw");
  EXPECT_TRUE(Active(game, "UIRafflePanel/@Point3"));
  EXPECT_FALSE(Active(game, "UIRafflePanel/@Point2"));
  // A short drag snaps back.
  ASSERT_TRUE(
      Ok(game.Cmd({{"cmd", "drag"}, {"path", "UIRafflePanel/@slider"}, {"dx", 30}, {"dy", 0}, {"seconds", 0.2}})));
  game.Run(0.5);
  EXPECT_EQ(Text(game, "UIRafflePanel/@ActivtyType"), "Weekly Draw");
  // And back to the right: the daily draw again.
  ASSERT_TRUE(
      Ok(game.Cmd({{"cmd", "drag"}, {"path", "UIRafflePanel/@slider"}, {"dx", 190}, {"dy", 0}, {"seconds", 0.3}})));
  game.Run(0.5);
  EXPECT_EQ(Text(game, "UIRafflePanel/@ActivtyType"), "Daily Draw");
  CloseRaffle(game);
  state = game.State();
  EXPECT_EQ(state.value("gameState", ""), "Normal") << "play goes on once it has closed";
  game.Quit();
}

TEST(E2eRaffle, APhysicalPrizesLinkOpensItsPageInTheBrowser) {
  TempFolder tmp;
  const std::string tables = PhysicalTables(tmp);
  GameSession game(tmp.Sub("data"), UnusedLoopbackUrl(), Flags(tables, 2));
  ASSERT_TRUE(game.Started());
  ASSERT_TRUE(game.WaitForMainScreen());
  OpenRaffle(game);
  game.Cmd({{"cmd", "urls"}});
  const std::string link = "UIRafflePanel/@slider/Views/Item2/UrlBtn";
  ASSERT_TRUE(Active(game, link)) << "the daily draw's prize is a physical one";
  ASSERT_TRUE(Ok(game.Cmd({{"cmd", "tap"}, {"path", link}})));
  const json urls = game.Cmd({{"cmd", "urls"}});
  ASSERT_EQ(urls["urls"].size(), 1u) << urls.dump();
  EXPECT_EQ(urls["urls"][0].get<std::string>().rfind("https://prizes.cubemerge.example/", 0), 0u) << urls.dump();
  EXPECT_NE(urls["urls"][0].get<std::string>().find("/draw/"), std::string::npos) << "the raffle's own prize pages";
  // Coins and dollars have no page; every physical prize has one.
  int paid = 0;
  for (int k = 0; k < 5; ++k) {
    const std::string view = "UIRafflePanel/@slider/Views/Item" + std::to_string(k);
    const std::string sprite = Sprite(game, view + "/AwardImg");
    const json button = game.Cmd({{"cmd", "ui"}, {"path", view + "/UrlBtn"}});
    const bool money = sprite == "Award_0" || sprite == "Award_1";
    paid += money;
    EXPECT_EQ(button["node"].value("active", !money), !money) << view << " " << sprite;
  }
  EXPECT_GT(paid, 0) << "the hourly and three-hourly draws pay coins or dollars";
  game.Quit();
}
