// Skins and game currency end to end: the award choice at first start, the tutorial from it to the
// first play, a skin and a currency package redeemed through the chain with account details
// typed in, and kills during the confirmation's wait leaving the stars and the request together.
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <random>
#include <thread>

#include "e2e/GameSession.h"
#include "game/analytics/AdminProcess.h"

using nlohmann::json;

namespace {

constexpr const char* kAccessKey = "Qm4TzR8wLp2VxN6cHs0JdYk3Fa7GbU1e";
const std::vector<std::string> kFlags = {"--attribution", "non-organic", "--clock", "12/24/2026 10:00:00"};

json DemoData() {
  std::ifstream in(std::string(CUBEMERGE_SOURCE_DIR) + "/apps/cubemerge-admin/demo.json");
  return json::parse(in, nullptr, false);
}

bool Ok(const json& answer) { return answer.value("ok", false); }
json Store(GameSession& game, const std::string& key) { return game.Cmd({{"cmd", "store"}, {"key", key}})["value"]; }
bool Active(GameSession& game, const std::string& path) {
  const json a = game.Cmd({{"cmd", "ui"}, {"path", path}});
  return Ok(a) && a["node"].value("activeInHierarchy", false);
}
std::string Text(GameSession& game, const std::string& path) {
  const json a = game.Cmd({{"cmd", "ui"}, {"path", path}});
  return Ok(a) ? a["node"].value("text", "") : "";
}
// A tap on the screen's top-left corner, away from the tutorial's text box (the guide takes a tap
// anywhere).
void TapScreen(GameSession& game) {
  ASSERT_TRUE(Ok(game.Cmd({{"cmd", "touch"}, {"phase", "began"}, {"x", 30}, {"y", 30}})));
  ASSERT_TRUE(Ok(game.Cmd({{"cmd", "touch"}, {"phase", "ended"}, {"x", 30}, {"y", 30}})));
}
void Tap(GameSession& game, const std::string& path) {
  const json a = game.Cmd({{"cmd", "tap"}, {"path", path}});
  ASSERT_TRUE(Ok(a)) << path << ": " << a.dump();
}
// Waits for the tutorial step `name`, lets its maskTime pass and taps it.
void TapStep(GameSession& game, const std::string& name) {
  ASSERT_TRUE(game.RunUntil([&](const json& s) { return s["guide"].is_object() && s["guide"]["step"] == name; }, 10.0, 0.1))
      << "step " << name << "; state " << game.State()["guide"].dump();
  game.Run(1.0);
  TapScreen(game);
  game.Run(0.2);
}

// One value of the store file, read while the game is not running ("" when absent).
std::string FileQuery(const std::string& dataDir, const std::string& sql) {
  GameProcess::Finished run = GameProcess::RunToExit({"sqlite3", "-bail", dataDir + "/prefs.sqlite", sql});
  std::string out = run.out;
  while (!out.empty() && (out.back() == '\n' || out.back() == '\r')) out.pop_back();
  return out;
}

// Plays the award choice of a fresh start: Roblox as the main game, then Free Fire and Mobile
// Legends.
void ChooseGames(GameSession& game) {
  ASSERT_TRUE(game.WaitForWindow("UISelectAwardPanel", 10.0, 0.1)) << "the award choice opens at first start";
  game.Run(0.5);
  EXPECT_FALSE(game.Cmd({{"cmd", "ui"}, {"path", "UISelectAwardPanel/@GetBtn"}})["node"].value("interactable", true));
  Tap(game, "UISelectAwardPanel/@Toggle1");
  Tap(game, "UISelectAwardPanel/@GetBtn");
  game.Run(0.7);
  EXPECT_TRUE(Active(game, "UISelectAwardPanel/@secondText"));
  Tap(game, "UISelectAwardPanel/@Toggle0");
  Tap(game, "UISelectAwardPanel/@Toggle3");
  Tap(game, "UISelectAwardPanel/@GetBtn");
  game.Run(0.5);
}

// The details typed into the information window and saved.
void TypeDetails(GameSession& game) {
  for (auto [field, text] : {std::pair{"IDInput", "5512034"}, {"NameInput", "Ann"}, {"EmailInput", "ann@mail.com"}}) {
    const json typed = game.Cmd({{"cmd", "type"}, {"path", std::string("UIRedeemInfoPanel/@") + field}, {"text", text}});
    ASSERT_TRUE(Ok(typed)) << typed.dump();
    EXPECT_EQ(typed["text"], text);
  }
  Tap(game, "UIRedeemInfoPanel/@SubmitBtn");
  game.Run(0.2);
}

}  // namespace

TEST(E2eRedeem, AFreshPlayerChoosesGamesIsWalkedToTheFirstPlayAndRedeemsASkinAndAPackage) {
  AdminProcess admin;
  ASSERT_TRUE(admin.Start(DemoData(), kAccessKey)) << AdminProcess::BinaryPath();
  TempFolder tmp;
  const std::string data = tmp.Sub("data");
  std::string log;
  {
    GameSession game(data, admin.Url(), kFlags);
    log = game.LogPath();
    ASSERT_TRUE(game.Started());
    ASSERT_TRUE(game.WaitForMainScreen());
    ChooseGames(game);
    EXPECT_EQ(Store(game, "PlayerData_GuideData_Guide_SelectAward"), 1);
    // The three sets in choice order, each with the game's skins.
    // (Free Fire is game 0, the stored default, so its set's entry reads 0 whether written or not.)
    EXPECT_EQ(Store(game, "PlayerData_SkinDatas_MaxId"), 3);
    EXPECT_EQ(Store(game, "PlayerData_SkinDatas_0_AwardType"), 1);
    EXPECT_TRUE(Store(game, "PlayerData_SkinDatas_1_AwardType").is_null());
    EXPECT_EQ(Store(game, "PlayerData_SkinDatas_2_AwardType"), 3);
    EXPECT_EQ(Store(game, "PlayerData_SkinDatas_1_NeedDatas_0_AwardName"), "FF_Skin_01");

    // The free gems, then the exchange step, the exchange window's two steps and the first play.
    ASSERT_TRUE(game.WaitForWindow("UIFreeGetDiaPanel", 3.0, 0.1));
    game.Run(0.6);
    ASSERT_TRUE(game.RunUntil([](const json& s) { return GameSession::HasWindow(s, "UIGuidePanel"); }, 3.0, 0.1));
    game.Run(1.0);
    TapScreen(game);
    TapStep(game, "Guide_ReddemGameCoin");
    ASSERT_TRUE(game.WaitForWindow("UIAwardGameCoinPanel", 3.0, 0.1));
    TapStep(game, "Guide_ReddemGameCoin_Tab");
    EXPECT_EQ(game.State()["guide"]["step"], "Guide_ReddemGameCoin_Row") << "the tab step leads to the row step";
    game.Run(1.0);
    TapScreen(game);
    EXPECT_EQ(Store(game, "PlayerData_GuideData_Guide_ReddemGameCoin"), 2);
    TapStep(game, "Guide_Play");
    EXPECT_EQ(Store(game, "PlayerData_GuideData_Guide_Play"), 1);
    game.Run(1.0);
    ASSERT_EQ(game.Quit(), 0);
  }
  {
    std::ifstream in(log);
    const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    EXPECT_NE(text.find("OnBannerLoadedSuccess"), std::string::npos) << "the first play brings the banner";
  }

  // Stars and fragments prepared: 30 fragments of Roblox's first skin (it needs 30 and 200 stars)
  // and enough gems for Roblox's 310 package (500 gems, 200 stars).
  const std::string fragmentKey =
      FileQuery(data, "SELECT key FROM prefs WHERE key LIKE 'PlayerData_SkinDatas_%_NeedDatas_%_AwardName' AND value='RB_Skin_01';");
  ASSERT_FALSE(fragmentKey.empty());
  const std::string numberKey = fragmentKey.substr(0, fragmentKey.size() - std::string("AwardName").size()) + "Number";
  ASSERT_EQ(WriteStore(data, {{"PlayerData_StarNum", "int", 450},
                              {numberKey, "float", 30.0},
                              {"PlayerData_DiaNum", "int", 6000},
                              // signed in on the day of the next start, the later tutorial steps done
                              {"PlayerData_SignInData_SignInTime", "string", "12/25/2026 09:00:00"},
                              {"PlayerData_GuideData_Guide_Paypal", "int", 1},
                              {"PlayerData_GuideData_Guide_ForcePaypal", "int", 1},
                              {"PlayerData_GuideData_Guide_ForceScartch", "int", 1},
                              {"PlayerData_GuideData_Guide_Balloon", "int", 1},
                              {"PlayerData_GuideData_Guide_Entity", "int", 1}}),
            "");
  GameSession game(data, admin.Url(), {"--attribution", "non-organic", "--clock", "12/25/2026 09:30:00"});
  ASSERT_TRUE(game.Started());
  ASSERT_TRUE(game.WaitForMainScreen());
  game.Run(1.0);
  EXPECT_EQ(GameSession::WindowNames(game.State()).size(), 2u) << "signed-in dialogs aside, nothing is due";
  Tap(game, "UIMainPanel/@LeftAdBtn");
  ASSERT_TRUE(game.WaitForWindow("UIAwardSkinPanel", 2.0, 0.1));
  game.Run(0.8);
  EXPECT_EQ(Text(game, "UIAwardSkinPanel/@content/Row0/@processT"), "30/30");
  Tap(game, "UIAwardSkinPanel/@content/Row0/@GetBtn");
  ASSERT_TRUE(game.WaitForWindow("UIRedeemInfoPanel", 2.0, 0.1));
  game.Run(0.5);
  // Without saved details Redeem refuses; the typed ones are saved with Submit.
  Tap(game, "UIRedeemInfoPanel/@RedeemBtn");
  EXPECT_FALSE(GameSession::HasWindow(game.State(), "UIRedeemNowPanel"));
  TypeDetails(game);
  {
    // One set of details for Roblox, whatever the windows looked up before the Submit.
    const json details = game.Cmd({{"cmd", "store"}, {"prefix", "PlayerData_PlayerCashDatas_"}})["entries"];
    std::vector<std::string> emails;
    for (const json& entry : details)
      if (entry["key"].get<std::string>().find("_Emile") != std::string::npos) emails.push_back(entry["value"]);
    EXPECT_EQ(emails, std::vector<std::string>{"ann@mail.com"});
    EXPECT_EQ(Store(game, "PlayerData_PlayerCashDatas_MaxId"), 1);
  }
  Tap(game, "UIRedeemInfoPanel/@RedeemBtn");
  ASSERT_TRUE(game.WaitForWindow("UIRedeemNowPanel", 2.0, 0.1));
  game.Run(0.5);
  EXPECT_EQ(Text(game, "UIRedeemNowPanel/@Email"), "ann@mail.com");
  Tap(game, "UIRedeemNowPanel/@RedeemBtn");
  (void)game.Cmd({{"cmd", "tap"}, {"path", "UIRedeemNowPanel/@RedeemBtn"}});  // a second tap files nothing
  EXPECT_EQ(game.State()["balances"]["star"], 250) << "200 stars charged once, at the tap";
  EXPECT_TRUE(Active(game, "UIRedeemNowPanel/@load"));
  game.Run(3.5);
  ASSERT_TRUE(game.WaitForWindow("UIRedeemShowPanel", 1.0, 0.1));
  EXPECT_EQ(game.State()["balances"]["star"], 250);
  EXPECT_EQ(game.State()["balances"]["dia"], 6000) << "only the stars are charged";
  game.Run(0.4);
  Tap(game, "UIRedeemShowPanel/@ConfirmBtn");
  ASSERT_TRUE(game.WaitForWindow("UIRedeemProcessPanel", 1.0, 0.1));
  game.Run(0.5);
  EXPECT_EQ(Text(game, "UIRedeemProcessPanel/@content/UIDollarRecordItem/@state"), "Status: under review");
  const json requests = game.Cmd({{"cmd", "store"}, {"prefix", "PlayerData_CashSkinDatas_"}})["entries"];
  int skinRequests = 0;
  for (const json& entry : requests)
    if (entry["key"].get<std::string>().find("_SkinName") != std::string::npos) {
      ++skinRequests;
      EXPECT_EQ(entry["value"], "RB_Skin_01");
    }
  EXPECT_EQ(skinRequests, 1);
  Tap(game, "UIRedeemProcessPanel/@closeBtn");
  game.Run(0.5);
  EXPECT_TRUE(Active(game, "UIAwardSkinPanel/@content/Row0/@TransBtn")) << "the row shows the filed request";
  EXPECT_FALSE(Active(game, "UIAwardSkinPanel/@content/Row0/@GetBtn"));
  Tap(game, "UIAwardSkinPanel/@CloseBtn");
  game.Run(1.0);

  // A package of Roblox currency the same way: the details are already saved.
  Tap(game, "UIMainPanel/@RightAdBtn");
  ASSERT_TRUE(game.WaitForWindow("UIAwardGameCoinPanel", 2.0, 0.1));
  game.Run(0.8);
  EXPECT_EQ(Text(game, "UIAwardGameCoinPanel/@content/Row1/@processT"), "6,000/500");
  Tap(game, "UIAwardGameCoinPanel/@content/Row1/@GetBtn");
  ASSERT_TRUE(game.WaitForWindow("UIRedeemInfoPanel", 2.0, 0.1));
  game.Run(0.5);
  Tap(game, "UIRedeemInfoPanel/@RedeemBtn");
  ASSERT_TRUE(game.WaitForWindow("UIRedeemNowPanel", 2.0, 0.1));
  game.Run(0.5);
  Tap(game, "UIRedeemNowPanel/@RedeemBtn");
  EXPECT_EQ(game.State()["balances"]["star"], 50);
  game.Run(3.5);
  Tap(game, "UIRedeemShowPanel/@ConfirmBtn");
  ASSERT_TRUE(game.WaitForWindow("UIRedeemProcessPanel", 1.0, 0.1));
  EXPECT_EQ(Store(game, "PlayerData_CashGameCoinDatas_0_CoinCount"), 310);
  EXPECT_EQ(Store(game, "PlayerData_CashGameCoinDatas_0_NeedType"), 1);
  game.Run(0.5);
  EXPECT_NE(Text(game, "UIRedeemProcessPanel/@content/UIDollarRecordItem/@text").find("Roblox"), std::string::npos);
  // A day and an hour later the request is being distributed: two lines, the new one first.
  ASSERT_TRUE(Ok(game.Cmd({{"cmd", "clock"}, {"advance", 25 * 3600}})));
  Tap(game, "UIRedeemProcessPanel/@closeBtn");
  game.Run(0.5);
  Tap(game, "UIAwardGameCoinPanel/@content/Row1/@TransBtn");
  game.Run(0.5);
  EXPECT_EQ(Text(game, "UIRedeemProcessPanel/@content/UIDollarRecordItem/@state"), "Status: assigning");
  EXPECT_EQ(Store(game, "PlayerData_CashGameCoinDatas_0_SecondTime").get<std::string>().substr(0, 16), "12/26/2026 10:30")
      << "stamped when the window found it due";
  const json counter = Store(game, "PlayerData_CardStarNum");  // 0 is the default, kept as no entry
  EXPECT_TRUE(counter.is_null() || counter == 0) << "the card pick's star counter never falls below 0: " << counter;
  ASSERT_EQ(game.Quit(), 0);
}

TEST(E2eRedeem, KillsDuringTheConfirmationWaitLeaveTheStarsAndTheRequestTogetherOrNeither) {
  AdminProcess admin;
  ASSERT_TRUE(admin.Start(DemoData(), kAccessKey)) << AdminProcess::BinaryPath();
  TempFolder tmp;
  // One player who has made the award choice, copied for every run.
  const std::string base = tmp.Sub("base");
  {
    GameSession game(base, admin.Url(), kFlags);
    ASSERT_TRUE(game.Started());
    ASSERT_TRUE(game.WaitForMainScreen());
    ChooseGames(game);
    game.Run(0.5);
    ASSERT_EQ(game.Quit(), 0);
  }
  const std::string fragmentKey =
      FileQuery(base, "SELECT key FROM prefs WHERE key LIKE 'PlayerData_SkinDatas_%_NeedDatas_%_AwardName' AND value='RB_Skin_01';");
  ASSERT_FALSE(fragmentKey.empty());
  const std::string numberKey = fragmentKey.substr(0, fragmentKey.size() - std::string("AwardName").size()) + "Number";
  ASSERT_EQ(WriteStore(base, {{"PlayerData_StarNum", "int", 450}, {numberKey, "float", 30.0}}), "");

  std::mt19937 random(std::random_device{}());
  int filed = 0, untouched = 0;
  for (int run = 0; run < 20; ++run) {
    SCOPED_TRACE(run);
    const std::string data = tmp.Sub("run" + std::to_string(run));
    std::filesystem::create_directories(data);
    std::filesystem::copy_file(base + "/prefs.sqlite", data + "/prefs.sqlite");
    {
      GameSession game(data, admin.Url(), kFlags);
      ASSERT_TRUE(game.Started());
      ASSERT_TRUE(game.WaitForMainScreen());
      game.Run(0.5);
      ASSERT_TRUE(Ok(game.Cmd({{"cmd", "open"}, {"window", "UIRedeemInfoPanel"}, {"args", {"skin", 1, 0}}})));
      game.Run(0.5);
      TypeDetails(game);
      Tap(game, "UIRedeemInfoPanel/@RedeemBtn");
      game.Run(0.5);
      ASSERT_TRUE(GameSession::HasWindow(game.State(), "UIRedeemNowPanel"));
      // The tap and the 3 s wait go out together; the kill comes at a random moment of them.
      ASSERT_TRUE(game.Process().SendOnly({{"cmd", "tap"}, {"path", "UIRedeemNowPanel/@RedeemBtn"}}));
      ASSERT_TRUE(game.Process().SendOnly({{"cmd", "run"}, {"seconds", 3.0}}));
      std::this_thread::sleep_for(std::chrono::microseconds(std::uniform_int_distribution<int>(0, 4000)(random)));
      game.Process().Kill();
    }
    const std::string stars = FileQuery(data, "SELECT value FROM prefs WHERE key='PlayerData_StarNum';");
    const std::string requests =
        FileQuery(data, "SELECT count(*) FROM prefs WHERE key LIKE 'PlayerData_CashSkinDatas_%_SkinName';");
    const std::string counter = FileQuery(data, "SELECT value FROM prefs WHERE key='PlayerData_CardStarNum';");
    if (requests == "0") {
      EXPECT_EQ(stars, "450") << "no request, so no charge";
      ++untouched;
    } else {
      EXPECT_EQ(requests, "1");
      EXPECT_EQ(stars, "250") << "a request, so its 200 stars";
      EXPECT_TRUE(counter.empty() || counter == "0") << counter;
      ++filed;
    }
  }
  std::cerr << "filed " << filed << ", untouched " << untouched << " of 20\n";
}
