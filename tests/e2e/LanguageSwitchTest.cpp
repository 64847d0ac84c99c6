// The live language switch end to end for the texts windows build in code: with each window open,
// Indonesian picked in the settings window's list changes the window's composed texts at once
// (no frame run in between), and English picked again brings them back. The windows: the
// raffle, the prize centre, the skin exchange, the redeem information window, and the scratch
// cards' "Cards +N" toast while it is up.
#include <gtest/gtest.h>

#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include "e2e/GameSession.h"
#include "game/analytics/AdminProcess.h"

using nlohmann::json;

namespace {

constexpr const char* kAccessKey = "Qm4TzR8wLp2VxN6cHs0JdYk3Fa7GbU1e";

bool Ok(const json& answer) { return answer.value("ok", false); }

std::string Text(GameSession& game, const std::string& path) {
  const json a = game.Cmd({{"cmd", "ui"}, {"path", path}});
  return Ok(a) ? a["node"].value("text", "") : std::string("(no " + path + ")");
}

void Tap(GameSession& game, const std::string& path) {
  const json a = game.Cmd({{"cmd", "tap"}, {"path", path}});
  ASSERT_TRUE(Ok(a)) << path << ": " << a.dump();
}

// A tap on the screen's top-left corner, away from the tutorial's text box.
void TapScreen(GameSession& game) {
  ASSERT_TRUE(Ok(game.Cmd({{"cmd", "touch"}, {"phase", "began"}, {"x", 30}, {"y", 30}})));
  ASSERT_TRUE(Ok(game.Cmd({{"cmd", "touch"}, {"phase", "ended"}, {"x", 30}, {"y", 30}})));
}

bool StepShowing(const json& state, const std::string& name) {
  return state["guide"].is_object() && state["guide"]["step"] == name;
}

// Opens the settings window with its language list down, ready for a pick.
void OpenLanguageList(GameSession& game) {
  if (!GameSession::HasWindow(game.State(), "UISettingPanel")) {
    ASSERT_TRUE(Ok(game.Cmd({{"cmd", "open"}, {"window", "UISettingPanel"}})));
    game.Run(0.6);
  }
  Tap(game, "UISettingPanel/@MainBtn");
  game.Run(0.1);
  ASSERT_EQ(Text(game, "UISettingPanel/@content/Item1/Text"), "Bahasa Indonesia");
}

// Picks a row of the open list (0 English, 1 Indonesian); no game time passes.
void Pick(GameSession& game, int row) {
  Tap(game, "UISettingPanel/@content/Item" + std::to_string(row));
  ASSERT_EQ(game.State()["language"], row == 1 ? "Indonesian" : "English");
}

void CloseSettings(GameSession& game) {
  Tap(game, "UISettingPanel/@CloseBtn");
  ASSERT_TRUE(game.RunUntil([](const json& s) { return !GameSession::HasWindow(s, "UISettingPanel"); }, 3.0, 0.1));
}

// Switches to Indonesian and back through the settings window, reading `path` before, between
// and after: it starts with `english`, then with `indonesian`, then with `english` again.
void SwitchAndBack(GameSession& game, const std::string& path, const std::string& english,
                   const std::string& indonesian) {
  const std::string before = Text(game, path);
  EXPECT_EQ(before.rfind(english, 0), 0u) << path << ": " << before;
  OpenLanguageList(game);
  Pick(game, 1);
  const std::string switched = Text(game, path);
  EXPECT_EQ(switched.rfind(indonesian, 0), 0u) << path << " after the switch: " << switched;
  OpenLanguageList(game);
  Pick(game, 0);
  const std::string back = Text(game, path);
  EXPECT_EQ(back.rfind(english, 0), 0u) << path << " back in English: " << back;
  CloseSettings(game);
}

void CloseWindow(GameSession& game, const std::string& window, const std::string& closePath) {
  Tap(game, closePath);
  ASSERT_TRUE(game.RunUntil([window](const json& s) { return !GameSession::HasWindow(s, window); }, 3.0, 0.1))
      << window;
}

}  // namespace

TEST(E2eLanguageSwitch, EveryWindowsCodeBuiltTextsFollowTheSettingsLanguageAtOnce) {
  std::ifstream demo(std::string(CUBEMERGE_SOURCE_DIR) + "/apps/cubemerge-admin/demo.json");
  AdminProcess admin;
  ASSERT_TRUE(admin.Start(json::parse(demo, nullptr, false), kAccessKey));
  TempFolder tmp;
  const std::string data = tmp.Sub("data");
  // No scratch card left, so a watched ad gives cards and its toast.
  ASSERT_EQ(WriteStore(data, {{"PlayerData_ScratchCardNum", "int", 0}}), "");
  GameSession game(data, admin.Url(), {"--attribution", "non-organic", "--clock", "12/24/2026 10:00:00"});
  ASSERT_TRUE(game.Started());
  ASSERT_TRUE(game.WaitForMainScreen());

  // The award choice of a fresh start: Roblox, then Free Fire and Mobile Legends.
  ASSERT_TRUE(game.WaitForWindow("UISelectAwardPanel", 10.0, 0.1));
  game.Run(0.5);
  Tap(game, "UISelectAwardPanel/@Toggle1");
  Tap(game, "UISelectAwardPanel/@GetBtn");
  game.Run(0.7);
  Tap(game, "UISelectAwardPanel/@Toggle0");
  Tap(game, "UISelectAwardPanel/@Toggle3");
  Tap(game, "UISelectAwardPanel/@GetBtn");
  game.Run(0.5);

  // The tutorial to the first play, so no step covers the windows below (the tutorial's own
  // switch is tested in process: its spotlight covers the settings window's list).
  ASSERT_TRUE(game.WaitForWindow("UIFreeGetDiaPanel", 3.0, 0.1));
  game.Run(0.6);
  ASSERT_TRUE(game.RunUntil([](const json& s) { return GameSession::HasWindow(s, "UIGuidePanel"); }, 3.0, 0.1));
  game.Run(1.0);
  TapScreen(game);
  for (const char* step : {"Guide_ReddemGameCoin", "Guide_ReddemGameCoin_Tab", "Guide_ReddemGameCoin_Row", "Guide_Play"}) {
    ASSERT_TRUE(game.RunUntil([step](const json& s) { return StepShowing(s, step); }, 10.0, 0.1)) << step;
    game.Run(1.0);
    TapScreen(game);
    game.Run(0.2);
  }
  // The first play opens the day's sign-in; the exchange stays open under it.
  game.Run(1.0);
  for (const char* window : {"UISigninPanel", "UIAwardGameCoinPanel"})
    if (GameSession::HasWindow(game.State(), window)) CloseWindow(game, window, std::string(window) + "/@CloseBtn");

  // Each window opened from the main screen, with the label of a text it composes in code.
  struct Case {
    const char* window;
    json args;
    const char* path;
    const char* closePath;
    const char* english;
    const char* indonesian;
  };
  const std::vector<Case> cases = {
      {"UIRafflePanel", json::array(), "UIRafflePanel/@CodeNumber", "UIRafflePanel/@closeBtn", "My lottery numbers",
       "Nomor undian saya"},
      {"UIRafflePanel", json::array(), "UIRafflePanel/@CountDown", "UIRafflePanel/@closeBtn", "Next draw in",
       "Undian berikutnya dalam"},
      {"UIEntityReddemPanel", json::array(), "UIEntityReddemPanel/@CountDown", "UIEntityReddemPanel/@CloseBtn",
       "Refreshes in", "Diperbarui dalam"},
      {"UIAwardSkinPanel", json::array(), "UIAwardSkinPanel/@content/Row0/@awardName", "UIAwardSkinPanel/@CloseBtn",
       "Roblox skin #1", "Skin Roblox #1"},
      {"UIAwardSkinPanel", json::array(), "UIAwardSkinPanel/@content/Row0/@intro", "UIAwardSkinPanel/@CloseBtn",
       "Neon Builder", "Pembangun neon"},
      {"UIRedeemInfoPanel", json::array({"skin", 1, 0}), "UIRedeemInfoPanel/@CollectStar",
       "UIRedeemInfoPanel/@CloseBtn", "Collect 200 stars", "Kumpulkan 200 bintang"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.path);
    ASSERT_TRUE(Ok(game.Cmd({{"cmd", "open"}, {"window", c.window}, {"args", c.args}})));
    game.Run(0.8);
    SwitchAndBack(game, c.path, c.english, c.indonesian);
    CloseWindow(game, c.window, c.closePath);
  }

  // The scratch cards: the "Cards +N" toast switches while it is up (for 1.25 s; the settings
  // window's list takes 0.7 s to come down).
  {
    SCOPED_TRACE("scratch cards");
    ASSERT_TRUE(Ok(game.Cmd({{"cmd", "open"}, {"window", "UIScratchCardPanel"}})));
    game.Run(0.8);
    ASSERT_TRUE(Ok(game.Cmd({{"cmd", "ads"}, {"rewarded", "reward"}})));
    Tap(game, "UIScratchCardPanel/@AdBtn");
    ASSERT_TRUE(game.RunUntil([](const json& s) { return GameSession::HasWindow(s, "UISimpleMsg"); }, 30.0, 0.05));
    const std::string toast = Text(game, "UISimpleMsg/@TextMsgShow");
    EXPECT_EQ(toast.rfind("Cards +", 0), 0u) << toast;
    OpenLanguageList(game);
    ASSERT_TRUE(GameSession::HasWindow(game.State(), "UISimpleMsg")) << "the toast is still up";
    Pick(game, 1);
    EXPECT_EQ(Text(game, "UISimpleMsg/@TextMsgShow"), "Kartu +" + toast.substr(std::string("Cards +").size()));
    CloseSettings(game);
  }
  EXPECT_EQ(game.Quit(), 0);
}
