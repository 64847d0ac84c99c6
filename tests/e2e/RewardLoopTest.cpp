// The reward loop end to end: a merge into a new record raises an offer, the coin window opens
// once the screen is free, a watched ad spins the reel and the coins arrive with the flying
// icons; a failed ad pays nothing.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <limits>

#include "e2e/GameSession.h"

using nlohmann::json;

namespace {

int Coins(const json& state) { return state["balances"].value("coin", -1); }

std::string Text(GameSession& game, const std::string& path) {
  const json answer = game.Cmd({{"cmd", "ui"}, {"path", path}});
  if (!answer.value("ok", false) || !answer["node"]["text"].is_string()) return {};
  return answer["node"]["text"].get<std::string>();
}

bool ActiveInHierarchy(GameSession& game, const std::string& path) {
  const json answer = game.Cmd({{"cmd", "ui"}, {"path", path}});
  return answer.value("ok", false) && answer["node"].value("activeInHierarchy", false);
}

void CollectTexts(const json& node, std::vector<json>& out) {
  if (node["text"].is_string() && !node["text"].get<std::string>().empty()) out.push_back(node);
  for (const auto& child : node["children"])
    if (child.is_object()) CollectTexts(child, out);
}

int CountEvents(const json& events, const std::string& name) {
  int n = 0;
  for (const auto& e : events["events"]) n += e.value("name", "") == name;
  return n;
}

// The multiplier in the reel's centre slot, which sits in the middle of the reel.
double CentreMultiplier(GameSession& game) {
  const json reel = game.Cmd({{"cmd", "tree"}, {"path", "UICoinChancePanel/@rollMachine"}});
  if (!reel.value("ok", false)) return 0.0;
  const json& rect = reel["node"]["rect"];
  const double centre = rect[0].get<double>() + rect[2].get<double>() / 2;
  std::vector<json> labels;
  CollectTexts(reel["node"], labels);
  double best = std::numeric_limits<double>::max(), multiplier = 0.0;
  for (const json& label : labels) {
    const std::string text = label["text"];
    if (text.size() < 2 || text[0] != 'x') continue;
    const double x = label["rect"][0].get<double>() + label["rect"][2].get<double>() / 2;
    if (std::abs(x - centre) < best) {
      best = std::abs(x - centre);
      multiplier = std::stod(text.substr(1));
    }
  }
  return best < 10.0 ? multiplier : 0.0;
}

}  // namespace

TEST(E2eRewardLoop, NewRecordOpensTheCoinWindowOnAFreeScreenAWatchedAdPaysOnceTheIconsLandAFailedOneNothing) {
  TempFolder tmp;
  const std::string data = tmp.Sub("data");
  // A 3 waits on the launch spot, straight in front of another 3: the launch merges them into the
  // first 4 ever, a new record. Without an admin server the game is in the restricted mode, where
  // the record's offer is coins.
  ASSERT_EQ(WriteStore(data, {{"CubeDatas", "string", BoardSaveText({{0.0, 0.5, 3.0, 3}, {0.0, 0.5, -2.6, 3, true}})}}), "");
  GameSession game(data, UnusedLoopbackUrl());
  ASSERT_TRUE(game.Started());
  ASSERT_TRUE(game.WaitForMainScreen());
  json state = game.State();
  ASSERT_EQ(state.value("curPassNumber", -1), 0);
  ASSERT_TRUE(state["chanceQueue"].empty());
  EXPECT_EQ(state.value("pauseCount", -1), 0) << "the loading window and the restore have let go";
  ASSERT_TRUE(game.Cmd({{"cmd", "launch"}, {"dx", 0}}).value("ok", false));

  ASSERT_TRUE(game.RunUntil([](const json& s) { return s.value("curPassNumber", 0) == 4; }, 10.0, 0.05));
  state = game.State();
  EXPECT_EQ(state["chanceQueue"], json::parse(R"([{"type":0,"number":4,"isFirst":true}])"));

  // Another window is up when the offer's 2 s have passed: the offer keeps waiting.
  ASSERT_TRUE(game.Cmd({{"cmd", "open"}, {"window", "UIGamePlayPanel"}}).value("ok", false));
  game.Run(3.0);
  state = game.State();
  EXPECT_FALSE(GameSession::HasWindow(state, "UICoinChancePanel"));
  EXPECT_EQ(state["chanceQueue"].size(), 1u);
  const json closeTap = game.Cmd({{"cmd", "tap"}, {"path", "UIGamePlayPanel/@closeBtn"}});
  ASSERT_TRUE(closeTap.value("ok", false)) << closeTap.dump();
  ASSERT_TRUE(game.RunUntil([](const json& s) { return !GameSession::HasWindow(s, "UIGamePlayPanel"); }, 5.0, 0.05));
  const double closedAt = game.Time();
  ASSERT_TRUE(game.WaitForWindow("UICoinChancePanel", 10.0, 0.05));
  const double waited = game.Time() - closedAt;
  EXPECT_GE(waited, 1.95) << "the offer opens 2 s after the screen became free";
  EXPECT_LE(waited, 2.3);
  state = game.State();
  EXPECT_TRUE(state["chanceQueue"].empty());
  EXPECT_EQ(state.value("gameState", ""), "Pause");
  EXPECT_EQ(state.value("pauseCount", -1), 1) << "the coin window holds the pause";
  EXPECT_TRUE(ActiveInHierarchy(game, "UICoinChancePanel/@ADBtn"));
  EXPECT_TRUE(ActiveInHierarchy(game, "UICoinChancePanel/@CloseBtn"));
  EXPECT_FALSE(ActiveInHierarchy(game, "UICoinChancePanel/@GetBtn"));

  // The merge's own coins have flown in by now; from here on only the window pays. The window's
  // board grows in over 0.3 s, and a press it grows away from is no click.
  game.Run(0.5);
  ASSERT_TRUE(game.RunUntil([](const json& s) { return Coins(s) > 0; }, 10.0, 0.1));
  const int coinsBefore = Coins(game.State());
  const int adsBefore = game.State().value("adNumber", -1);
  const std::string baseText = Text(game, "UICoinChancePanel/@Number");
  ASSERT_EQ(baseText.rfind('+', 0), 0u) << baseText;
  const int base = std::stoi(baseText.substr(1));
  ASSERT_GT(base, 0);
  game.Cmd({{"cmd", "events"}});  // start counting from here

  // A watched ad: nothing is paid while it plays, nor when it ends, nor while the amount counts
  // up; the reel's multiplier decides the amount, which arrives once with the icons.
  ASSERT_TRUE(game.Cmd({{"cmd", "ads"}, {"rewarded", "reward"}}).value("ok", false));
  ASSERT_TRUE(game.Cmd({{"cmd", "tap"}, {"path", "UICoinChancePanel/@ADBtn"}}).value("ok", false));
  state = game.State();
  EXPECT_TRUE(GameSession::HasWindow(state, "UITestAdPanel")) << state["windows"].dump();
  EXPECT_EQ(Coins(state), coinsBefore);
  ASSERT_TRUE(game.RunUntil([](const json& s) { return !GameSession::HasWindow(s, "UITestAdPanel"); }, 30.0, 0.1));
  state = game.State();
  EXPECT_EQ(Coins(state), coinsBefore) << "right after the ad";
  EXPECT_EQ(state.value("adNumber", -1), adsBefore - 1);

  ASSERT_TRUE(game.RunUntil([&](const json&) { return Text(game, "UICoinChancePanel/@Number") != baseText; }, 20.0, 0.05))
      << "the amount never started counting up";
  const double multiplier = CentreMultiplier(game);
  const std::vector<double> reel = {1.1, 1.5, 2, 5, 8, 10};
  EXPECT_NE(std::find(reel.begin(), reel.end(), multiplier), reel.end()) << multiplier;
  const int paid = static_cast<int>(std::floor(base * multiplier));

  std::string lastText;
  ASSERT_TRUE(game.RunUntil(
      [&](const json& s) {
        if (!GameSession::HasWindow(s, "UICoinChancePanel")) return true;
        lastText = Text(game, "UICoinChancePanel/@Number");
        return false;
      },
      20.0, 0.05));
  const std::string paidText = std::string("+").append(std::to_string(paid));
  EXPECT_EQ(lastText, paidText) << "the count-up ends on base x multiplier";
  EXPECT_EQ(Coins(game.State()), coinsBefore) << "the window has closed but the icons are still flying";

  ASSERT_TRUE(game.RunUntil([&](const json& s) { return Coins(s) != coinsBefore; }, 10.0, 0.1));
  EXPECT_EQ(Coins(game.State()), coinsBefore + paid) << "base " << base << " x " << multiplier;
  game.Run(3.0);
  state = game.State();
  EXPECT_EQ(Coins(state), coinsBefore + paid) << "paid once";
  EXPECT_EQ(state.value("gameState", ""), "Normal");
  EXPECT_EQ(GameSession::WindowNames(state), (std::vector<std::string>{"UIMainPanel", "UIFlyMainPanel"}));
  EXPECT_EQ(CountEvents(game.Cmd({{"cmd", "events"}}), "ad_128BigCube_complete"), 1);

  // A failed ad: a toast, no payment, the window stays with its ad button. A failed show loads
  // no new ad, so this runs on a second coin window, opened directly.
  const json second = game.Cmd({{"cmd", "open"}, {"window", "UICoinChancePanel"}, {"args", {4}}});
  ASSERT_TRUE(second.value("ok", false)) << second.dump();
  game.Run(0.5);
  const int coinsAfterReward = Coins(game.State());
  const int adsAfterReward = game.State().value("adNumber", -1);
  game.Cmd({{"cmd", "events"}});
  ASSERT_TRUE(game.Cmd({{"cmd", "ads"}, {"rewarded", "fail"}}).value("ok", false));
  ASSERT_TRUE(game.Cmd({{"cmd", "tap"}, {"path", "UICoinChancePanel/@ADBtn"}}).value("ok", false));
  state = game.State();
  ASSERT_TRUE(GameSession::HasWindow(state, "UISimpleMsg")) << state["windows"].dump();
  std::vector<json> toast;
  CollectTexts(game.Cmd({{"cmd", "tree"}, {"path", "UISimpleMsg"}})["node"], toast);
  EXPECT_FALSE(toast.empty()) << "the toast says why";
  game.Run(3.0);
  state = game.State();
  EXPECT_EQ(Coins(state), coinsAfterReward);
  EXPECT_EQ(state.value("adNumber", -1), adsAfterReward);
  EXPECT_TRUE(GameSession::HasWindow(state, "UICoinChancePanel"));
  EXPECT_TRUE(ActiveInHierarchy(game, "UICoinChancePanel/@ADBtn"));
  EXPECT_EQ(CountEvents(game.Cmd({{"cmd", "events"}}), "ad_128BigCube_complete"), 0);
  EXPECT_EQ(game.Quit(), 0);
}
