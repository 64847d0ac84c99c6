// The daily sign-in, the settings and the rating prompt end to end: collecting over days of the
// wall clock (refusals on the same day, after a restart too, the wrap to the second week's list),
// the sound switches (no effect sound after "sound effects" is off, the music loop stops), the
// live language switch through the list and its next start, and the rating prompt's course from
// the first 9 to "later", five minutes of play, and five stars opening the store page.
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <functional>

#include "e2e/GameSession.h"
#include "game/analytics/AdminProcess.h"

using nlohmann::json;

namespace {

constexpr const char* kCollect = "UISigninPanel/@OpenGetBtn";

bool Ok(const json& answer) { return answer.value("ok", false); }

// A stored value; `def` when the key was never written (the record's default).
json StoreValue(GameSession& game, const std::string& key, const json& def = json()) {
  const json a = game.Cmd({{"cmd", "store"}, {"key", key}});
  return a.value("exists", false) ? a.value("value", json()) : def;
}

json Balances(GameSession& game) { return game.State()["balances"]; }

// Opens the sign-in afresh (closing one that is open) and lets its opening animation end.
void OpenSignin(GameSession& game) {
  if (GameSession::HasWindow(game.State(), "UISigninPanel")) {
    ASSERT_TRUE(Ok(game.Cmd({{"cmd", "tap"}, {"path", "UISigninPanel/@CloseBtn"}})));
    ASSERT_TRUE(game.RunUntil([](const json& s) { return !GameSession::HasWindow(s, "UISigninPanel"); }, 3.0, 0.1));
  }
  ASSERT_TRUE(Ok(game.Cmd({{"cmd", "open"}, {"window", "UISigninPanel"}})));
  game.Run(0.6);
}

// Collects today's reward and waits until its icons have landed (nothing pending).
void Collect(GameSession& game) {
  ASSERT_TRUE(Ok(game.Cmd({{"cmd", "tap"}, {"path", kCollect}})));
  EXPECT_TRUE(game.RunUntil([](const json& s) { return s["pending"].empty(); }, 6.0, 0.1))
      << game.State()["pending"].dump();
}

std::string Text(GameSession& game, const std::string& path) {
  const json a = game.Cmd({{"cmd", "ui"}, {"path", path}});
  return Ok(a) ? a["node"].value("text", "") : std::string("(no " + path + ")");
}

// Every text under a UI path, depth first.
void CollectTexts(const json& node, std::vector<std::string>& out) {
  if (node.contains("text") && node["text"].is_string() && !node["text"].get<std::string>().empty())
    out.push_back(node["text"].get<std::string>());
  if (node.contains("children"))
    for (const json& child : node["children"])
      if (child.is_object()) CollectTexts(child, out);
}
std::vector<std::string> Texts(GameSession& game, const std::string& path) {
  std::vector<std::string> out;
  const json a = game.Cmd({{"cmd", "tree"}, {"path", path}});
  if (Ok(a)) CollectTexts(a["node"], out);
  return out;
}

bool HasEffectSound(const json& sounds) {
  for (const json& s : sounds["sounds"])
    if (s.value("type", "") == "effect") return true;
  return false;
}

std::vector<std::string> Playing(GameSession& game) {
  return game.Cmd({{"cmd", "sounds"}})["playing"].get<std::vector<std::string>>();
}

}  // namespace

TEST(E2eSignin, OneCollectPerCalendarDayAcrossRestartsAndTheSecondWeekFollowsTheSeventhDay) {
  TempFolder tmp;
  const std::string data = tmp.Sub("data");
  {
    GameSession game(data, UnusedLoopbackUrl(), {"--clock", "03/10/2026 10:00:00"});
    ASSERT_TRUE(game.Started());
    ASSERT_TRUE(game.WaitForMainScreen());
    OpenSignin(game);
    EXPECT_EQ(Text(game, "UISigninPanel/@Day1/Day"), "Day 1");
    EXPECT_EQ(Text(game, "UISigninPanel/@Day1/ReceivedCount"), "x2,000") << "the first week's own list";
    EXPECT_TRUE(game.Cmd({{"cmd", "ui"}, {"path", "UISigninPanel/@Day1/IsCurDay"}})["node"].value("active", false));
    Collect(game);
    EXPECT_EQ(Balances(game)["coin"], 2000);
    EXPECT_TRUE(game.Cmd({{"cmd", "ui"}, {"path", "UISigninPanel/@Day1/IsReceived"}})["node"].value("active", false));
    // The same day: the button refuses, and so does a window opened again.
    EXPECT_EQ(game.Cmd({{"cmd", "tap"}, {"path", kCollect}}).value("error", ""), "not interactable");
    OpenSignin(game);
    EXPECT_EQ(game.Cmd({{"cmd", "tap"}, {"path", kCollect}}).value("error", ""), "not interactable");
    EXPECT_EQ(Balances(game)["coin"], 2000);
    EXPECT_EQ(StoreValue(game, "PlayerData_SignInData_DayCount"), 1);

    // The next calendar day: day 2's gems.
    ASSERT_TRUE(Ok(game.Cmd({{"cmd", "clock"}, {"advance", 86400}})));
    OpenSignin(game);
    Collect(game);
    EXPECT_EQ(Balances(game)["dia"], 50);
    EXPECT_EQ(game.Quit(), 0);
  }
  {
    // A restart later the same day: nothing more to collect.
    GameSession game(data, UnusedLoopbackUrl(), {"--clock", "03/11/2026 23:30:00"});
    ASSERT_TRUE(game.Started());
    ASSERT_TRUE(game.WaitForMainScreen());
    OpenSignin(game);
    EXPECT_EQ(game.Cmd({{"cmd", "tap"}, {"path", kCollect}}).value("error", ""), "not interactable");
    EXPECT_EQ(Balances(game)["dia"], 50);
    EXPECT_EQ(StoreValue(game, "PlayerData_SignInData_DayCount"), 2);

    // Days 3 to 7, one a day. Day 6 gives skin fragments, but no skin set has been chosen yet:
    // it pays nothing and says so, and the day is still marked.
    for (int day = 3; day <= 7; ++day) {
      ASSERT_TRUE(Ok(game.Cmd({{"cmd", "clock"}, {"advance", 86400}})));
      OpenSignin(game);
      Collect(game);
      if (day == 3) {
        EXPECT_EQ(Balances(game)["star"], 20);
      }
      if (day == 6) {
        EXPECT_TRUE(GameSession::HasWindow(game.State(), "UISimpleMsg")) << "the no-skin toast";
      }
    }
    EXPECT_EQ(Balances(game)["coin"], 7000);
    EXPECT_DOUBLE_EQ(Balances(game)["dollar"].get<double>(), 25.0);
    EXPECT_EQ(StoreValue(game, "PlayerData_SignInData_WeekCount"), 1);
    EXPECT_EQ(StoreValue(game, "PlayerData_SignInData_DayCount"), 0);
    EXPECT_TRUE(game.Cmd({{"cmd", "store"}, {"prefix", "PlayerData_SkinDatas"}})["entries"].empty());

    // The next day starts the second week's list.
    ASSERT_TRUE(Ok(game.Cmd({{"cmd", "clock"}, {"advance", 86400}})));
    OpenSignin(game);
    EXPECT_EQ(Text(game, "UISigninPanel/@Day1/ReceivedCount"), "x1,000");
    EXPECT_FALSE(game.Cmd({{"cmd", "ui"}, {"path", "UISigninPanel/@Day2/IsReceived"}})["node"].value("active", true));
    Collect(game);
    EXPECT_EQ(Balances(game)["coin"], 8000);
    EXPECT_EQ(game.Quit(), 0);
  }
}

// With the admin server answering (no restricted mode) and the first play step done, the main
// screen opens the sign-in by itself on a day not yet collected, and not again once it is.
TEST(E2eSignin, TheMainScreenOpensTheSigninOnADayNotYetCollected) {
  std::ifstream demo(std::string(CUBEMERGE_SOURCE_DIR) + "/apps/cubemerge-admin/demo.json");
  AdminProcess admin;
  ASSERT_TRUE(admin.Start(json::parse(demo, nullptr, false), "Qm4TzR8wLp2VxN6cHs0JdYk3Fa7GbU1e"));
  TempFolder tmp;
  const std::string data = tmp.Sub("data");
  ASSERT_EQ(WriteStore(data, {{"PlayerData_GuideData_Guide_Play", "int", 1}}), "");
  {
    GameSession game(data, admin.Url(), {"--clock", "05/04/2026 09:00:00"});
    ASSERT_TRUE(game.Started());
    ASSERT_TRUE(game.WaitForMainScreen());
    ASSERT_TRUE(game.WaitForWindow("UISigninPanel", 3.0, 0.1));
    game.Run(0.6);
    Collect(game);
    EXPECT_EQ(game.Quit(), 0);
  }
  GameSession game(data, admin.Url(), {"--clock", "05/04/2026 21:00:00"});
  ASSERT_TRUE(game.Started());
  ASSERT_TRUE(game.WaitForMainScreen());
  game.Run(2.0);
  EXPECT_FALSE(GameSession::HasWindow(game.State(), "UISigninPanel"));
  EXPECT_EQ(game.Quit(), 0);
}

TEST(E2eSettings, SwitchesTakeEffectAtOnceAndTheLanguageChangesEveryOpenWindowAndTheNextStart) {
  TempFolder tmp;
  const std::string data = tmp.Sub("data");
  // A player whose record is far ahead: the merges below raise no reward window.
  ASSERT_EQ(WriteStore(data, {{"PlayerData_CurPassNumber", "int", 20}}), "");
  {
    GameSession game(data, UnusedLoopbackUrl());
    ASSERT_TRUE(game.Started());
    ASSERT_TRUE(game.WaitForMainScreen());
    game.Run(1.0);
    EXPECT_EQ(Playing(game), std::vector<std::string>{"Assets/Resources/Music/BGM/BGM.mp3"});
    // A merge with sound effects on makes its sound: the fresh board's 1 against a 1.
    ASSERT_TRUE(Ok(game.Cmd({{"cmd", "launch"}, {"dx", 0}})));
    game.Run(3.0);
    ASSERT_TRUE(HasEffectSound(game.Cmd({{"cmd", "sounds"}}))) << "a launch and merge with sound effects on";

    // The sign-in stays open under the settings: its day labels are built from the table.
    ASSERT_TRUE(Ok(game.Cmd({{"cmd", "open"}, {"window", "UISigninPanel"}})));
    ASSERT_TRUE(Ok(game.Cmd({{"cmd", "open"}, {"window", "UISettingPanel"}})));
    game.Run(0.6);
    EXPECT_EQ(Text(game, "UISigninPanel/@Day3/Day"), "Day 3");
    game.Cmd({{"cmd", "sounds"}});
    ASSERT_TRUE(Ok(game.Cmd({{"cmd", "tap"}, {"path", "UISettingPanel/@effectToggle"}})));
    EXPECT_EQ(game.Cmd({{"cmd", "sounds"}})["haptics"], 1) << "a press pulses while vibration is on";
    EXPECT_EQ(StoreValue(game, "PlayerData_SettingData_SountEffect"), 0);
    EXPECT_EQ(StoreValue(game, "PlayerData_SettingData_Voice", 1), 1) << "the effects switch leaves the music alone";
    ASSERT_TRUE(Ok(game.Cmd({{"cmd", "tap"}, {"path", "UISettingPanel/@voiceToggle"}})));
    game.Run(0.1);
    EXPECT_EQ(StoreValue(game, "PlayerData_SettingData_Voice"), 0);
    EXPECT_EQ(StoreValue(game, "PlayerData_SettingData_SountEffect"), 0);
    EXPECT_EQ(Playing(game), std::vector<std::string>{}) << "music off stops the loop";
    // Vibration off: button presses pulse no more.
    ASSERT_TRUE(Ok(game.Cmd({{"cmd", "tap"}, {"path", "UISettingPanel/@shakeToggle"}})));
    EXPECT_EQ(StoreValue(game, "PlayerData_SettingData_Shake"), 0);
    game.Cmd({{"cmd", "sounds"}});
    ASSERT_TRUE(Ok(game.Cmd({{"cmd", "tap"}, {"path", "UISettingPanel/@TermsBtn"}})));
    EXPECT_EQ(game.Cmd({{"cmd", "sounds"}})["haptics"], 0);
    EXPECT_EQ(game.Cmd({{"cmd", "urls"}})["urls"], json::array({"https://cubemerge.game/terms"}));

    // The language list, in each language's own name; Indonesian picked.
    ASSERT_TRUE(Ok(game.Cmd({{"cmd", "tap"}, {"path", "UISettingPanel/@MainBtn"}})));
    game.Run(0.1);
    EXPECT_EQ(Text(game, "UISettingPanel/@content/Item1/Text"), "Bahasa Indonesia");
    EXPECT_EQ(Text(game, "UISettingPanel/@content/Item2/Text"), "Português");
    const std::vector<std::string> mainBefore = Texts(game, "UIMainPanel");
    EXPECT_EQ(Text(game, "UISettingPanel/Board/Title"), "Settings");
    ASSERT_TRUE(Ok(game.Cmd({{"cmd", "tap"}, {"path", "UISettingPanel/@content/Item1"}})));
    EXPECT_EQ(Text(game, "UISettingPanel/Board/Title"), "Pengaturan");
    EXPECT_EQ(Text(game, "UISettingPanel/@MainText"), "Bahasa Indonesia");
    const std::vector<std::string> settings = Texts(game, "UISettingPanel");
    for (const char* english : {"Vibration", "Sound effects", "Music", "Privacy policy", "Terms of service"})
      EXPECT_EQ(std::count(settings.begin(), settings.end(), english), 0) << english;
    EXPECT_EQ(std::count(settings.begin(), settings.end(), "Efek suara"), 1);
    EXPECT_NE(Texts(game, "UIMainPanel"), mainBefore) << "the main screen's texts change at once too";
    EXPECT_EQ(Text(game, "UISigninPanel/@Day3/Day"), "Hari 3");
    EXPECT_EQ(Text(game, "UISigninPanel/@OpenGetText"), "Ambil");
    EXPECT_EQ(Text(game, "UISigninPanel/Board/Title"), "Absen Harian");
    EXPECT_EQ(game.State()["language"], "Indonesian");
    EXPECT_EQ(game.Cmd({{"cmd", "lint"}, {"path", "UISettingPanel"}})["findings"], json::array());

    // The policy page opens at its setting's address.
    ASSERT_TRUE(Ok(game.Cmd({{"cmd", "tap"}, {"path", "UISettingPanel/@PolicyBtn"}})));
    EXPECT_EQ(game.Cmd({{"cmd", "urls"}})["urls"], json::array({"https://cubemerge.game/privacy"}));

    // With sound effects off, a merge starts no effect sound.
    for (const char* window : {"UISettingPanel", "UISigninPanel"}) {
      ASSERT_TRUE(Ok(game.Cmd({{"cmd", "tap"}, {"path", std::string(window) + "/@CloseBtn"}})));
      ASSERT_TRUE(game.RunUntil([window](const json& s) { return !GameSession::HasWindow(s, window); }, 3.0, 0.1));
    }
    game.Run(1.0);
    game.Cmd({{"cmd", "sounds"}});
    for (int i = 0; i < 3; ++i) {
      const json launched = game.Cmd({{"cmd", "launch"}, {"dx", 0}});
      ASSERT_TRUE(Ok(launched)) << launched.dump() << game.State().dump();
      game.Run(2.5);
    }
    EXPECT_FALSE(HasEffectSound(game.Cmd({{"cmd", "sounds"}})));
    EXPECT_EQ(game.Quit(), 0);
  }
  {
    // The next start reads Indonesian, and the music stays off.
    GameSession game(data, UnusedLoopbackUrl());
    ASSERT_TRUE(game.Started());
    ASSERT_TRUE(game.WaitForMainScreen());
    EXPECT_EQ(game.State()["language"], "Indonesian");
    EXPECT_EQ(Playing(game), std::vector<std::string>{});
    ASSERT_TRUE(Ok(game.Cmd({{"cmd", "open"}, {"window", "UISettingPanel"}})));
    EXPECT_EQ(Text(game, "UISettingPanel/Board/Title"), "Pengaturan");
    EXPECT_EQ(Text(game, "UISettingPanel/@MainText"), "Bahasa Indonesia");
    EXPECT_EQ(game.Quit(), 0);
  }
}

TEST(E2eSettings, AnUnknownStoredLanguageShowsTheFirstRowAndIsKeptUntilThePlayerPicks) {
  TempFolder tmp;
  const std::string data = tmp.Sub("data");
  ASSERT_EQ(WriteStore(data, {{"PlayerData_Language", "string", "Klingon"}}), "");
  GameSession game(data, UnusedLoopbackUrl());
  ASSERT_TRUE(game.Started());
  ASSERT_TRUE(game.WaitForMainScreen());
  ASSERT_TRUE(Ok(game.Cmd({{"cmd", "open"}, {"window", "UISettingPanel"}})));
  game.Run(0.6);
  EXPECT_EQ(Text(game, "UISettingPanel/@MainText"), "English");
  EXPECT_EQ(StoreValue(game, "PlayerData_Language"), "Klingon");
  ASSERT_TRUE(Ok(game.Cmd({{"cmd", "tap"}, {"path", "UISettingPanel/@MainBtn"}})));
  game.Run(0.1);
  const json picked = game.Cmd({{"cmd", "tap"}, {"path", "UISettingPanel/@content/Item2"}});
  ASSERT_TRUE(Ok(picked)) << picked.dump();
  EXPECT_EQ(StoreValue(game, "PlayerData_Language"), "Portuguese");
  EXPECT_EQ(Text(game, "UISettingPanel/Board/Title"), "Configurações");
  EXPECT_EQ(game.Quit(), 0);
}

TEST(E2eAppraise, TheFirstNineOpensThePromptLaterBringsItBackAfterFiveMinutesAndFiveStarsOpenTheStore) {
  TempFolder tmp;
  const std::string data = tmp.Sub("data");
  // An 8 waits on the launch spot straight in front of another 8.
  ASSERT_EQ(WriteStore(data, {{"CubeDatas", "string", BoardSaveText({{0.0, 0.5, 3.0, 8}, {0.0, 0.5, -2.6, 8, true}})}}), "");
  GameSession game(data, UnusedLoopbackUrl());
  ASSERT_TRUE(game.Started());
  ASSERT_TRUE(game.WaitForMainScreen());
  ASSERT_TRUE(Ok(game.Cmd({{"cmd", "launch"}, {"dx", 0}})));
  ASSERT_TRUE(game.WaitForWindow("UIAppraisePanel", 10.0, 0.05));
  EXPECT_EQ(StoreValue(game, "PlayerData_AppraiseData_ClickState"), 0);
  game.Run(0.6);
  EXPECT_EQ(game.Cmd({{"cmd", "tap"}, {"path", "UIAppraisePanel/@SubmitBtn"}}).value("error", ""), "not interactable")
      << "no rating without a star";
  ASSERT_TRUE(Ok(game.Cmd({{"cmd", "tap"}, {"path", "UIAppraisePanel/@LaterBtn"}})));
  ASSERT_TRUE(game.RunUntil([](const json& s) { return !GameSession::HasWindow(s, "UIAppraisePanel"); }, 3.0, 0.1));
  EXPECT_EQ(StoreValue(game, "PlayerData_AppraiseData_ClickState"), 2);
  game.Run(290.0);
  EXPECT_FALSE(GameSession::HasWindow(game.State(), "UIAppraisePanel")) << "not before five minutes";
  ASSERT_TRUE(game.WaitForWindow("UIAppraisePanel", 20.0, 0.5)) << "back after five minutes of play";
  game.Run(0.6);
  ASSERT_TRUE(Ok(game.Cmd({{"cmd", "tap"}, {"path", "UIAppraisePanel/@Star5"}})));
  ASSERT_TRUE(Ok(game.Cmd({{"cmd", "tap"}, {"path", "UIAppraisePanel/@SubmitBtn"}})));
  EXPECT_EQ(game.Cmd({{"cmd", "urls"}})["urls"], json::array({"https://cubemerge.game/store"}));
  EXPECT_EQ(StoreValue(game, "PlayerData_AppraiseData_ClickState"), 1);
  ASSERT_TRUE(GameSession::HasWindow(game.State(), "UISimpleMsg")) << "the thank-you toast";
  EXPECT_EQ(Text(game, "UISimpleMsg/@TextMsgShow"), "Submitted, thank you!");
  // A language switch while the toast is up re-localises it too.
  ASSERT_TRUE(Ok(game.Cmd({{"cmd", "open"}, {"window", "UISettingPanel"}})));
  game.Run(0.4);
  ASSERT_TRUE(Ok(game.Cmd({{"cmd", "tap"}, {"path", "UISettingPanel/@MainBtn"}})));
  game.Run(0.1);
  ASSERT_TRUE(Ok(game.Cmd({{"cmd", "tap"}, {"path", "UISettingPanel/@content/Item2"}})));
  EXPECT_EQ(Text(game, "UISimpleMsg/@TextMsgShow"), "Enviado, obrigado!");
  EXPECT_EQ(game.Quit(), 0);
}
