// Cash-out end to end: the tutorial's cash-out steps on a fresh install, a request typed and
// submitted through the driver, its charge (the row's own balance, by the row's NeedNumber), its
// stages over the wall clock, and a kill right after Submit leaving charge and request together.
#include <gtest/gtest.h>

#include <chrono>
#include <fstream>
#include <random>
#include <thread>

#include "e2e/GameSession.h"
#include "game/analytics/AdminProcess.h"

using nlohmann::json;

namespace {

constexpr const char* kAccessKey = "Qm4TzR8wLp2VxN6cHs0JdYk3Fa7GbU1e";
constexpr const char* kRow0 = "UICashOutPanel/List/Content/Row0";
constexpr const char* kRow3 = "UICashOutPanel/List/Content/Row3";  // $1000, paid with 3,000,000 coins

json DemoData() {
  std::ifstream in(std::string(CUBEMERGE_SOURCE_DIR) + "/apps/cubemerge-admin/demo.json");
  return json::parse(in, nullptr, false);
}

bool Ok(const json& answer) { return answer.value("ok", false); }

json Store(GameSession& game, const std::string& key) { return game.Cmd({{"cmd", "store"}, {"key", key}}); }

bool Active(GameSession& game, const std::string& path) {
  const json a = game.Cmd({{"cmd", "ui"}, {"path", path}});
  return Ok(a) && a["node"].value("activeInHierarchy", false);
}

// The store file's value of a key as sqlite3 prints it ("" when absent), read while the game is not running.
std::string FileValue(const std::string& dataDir, const std::string& key) {
  const std::string file = dataDir + "/prefs.sqlite";
  GameProcess::Finished run =
      GameProcess::RunToExit({"sqlite3", "-bail", file, "SELECT value FROM prefs WHERE key='" + key + "';"});
  std::string out = run.out;
  while (!out.empty() && (out.back() == '\n' || out.back() == '\r')) out.pop_back();
  return out;
}

// A player past the first steps (award choice to first play), which come before the cash-out steps.
std::vector<StoreRow> PreparedPlayer(double dollars, int coins) {
  return {{"PlayerData_DollarsNum", "float", dollars},
          {"PlayerData_CoinNum", "int", coins},
          {"PlayerData_GuideData_Guide_SelectAward", "int", 1},
          {"PlayerData_GuideData_Guide_Play", "int", 1}};
}

}  // namespace

TEST(E2eCashOut, TheTutorialLeadsToARequestThatCostsItsRowsNeedNumberOnceAndWalksItsStages) {
  AdminProcess admin;
  ASSERT_TRUE(admin.Start(DemoData(), kAccessKey)) << AdminProcess::BinaryPath();
  TempFolder tmp;
  const std::string data = tmp.Sub("data");
  ASSERT_EQ(WriteStore(data, PreparedPlayer(300.0, 3000000)), "");
  {
    GameSession game(data, admin.Url(), {"--attribution", "non-organic", "--clock", "12/24/2026 10:00:00"});
    ASSERT_TRUE(game.Started());
    ASSERT_TRUE(game.WaitForMainScreen());
    game.Run(1.0);
    // Not signed in today: the day's sign-in opens by itself; once it has closed the tutorial goes
    // on with the cash-out introduction.
    ASSERT_TRUE(game.WaitForWindow("UISigninPanel", 3.0, 0.1));
    game.Run(0.5);
    ASSERT_TRUE(Ok(game.Cmd({{"cmd", "tap"}, {"path", "UISigninPanel/@CloseBtn"}})));
    ASSERT_TRUE(game.WaitForWindow("UIGuide_8Panel", 10.0, 0.1)) << "the cash-out introduction";
    json state = game.State();
    EXPECT_FALSE(state.value("isChina", true));
    EXPECT_TRUE(state["guide"].is_null());
    ASSERT_TRUE(Ok(game.Cmd({{"cmd", "tap"}, {"path", "UIGuide_8Panel/@clickBtn"}})));
    EXPECT_EQ(Store(game, "PlayerData_GuideData_Guide_Paypal")["value"], 1);

    // Cash-out slides in; then the forced step points at the first row's request button.
    ASSERT_TRUE(game.RunUntil([](const json& s) { return s["guide"].is_object(); }, 3.0, 0.05));
    state = game.State();
    EXPECT_EQ(state["guide"]["step"], "Guide_ForceCashOut");
    EXPECT_EQ(state["guide"]["path"], std::string(kRow0) + "/CashState/CashOutBtn");
    EXPECT_TRUE(state["guide"]["tapsIgnored"].get<bool>());
    ASSERT_TRUE(Ok(game.Cmd({{"cmd", "tap"}, {"path", "UIGuidePanel/@maskBtn"}})));
    state = game.State();
    EXPECT_EQ(state["guide"]["step"], "Guide_ForceCashOut") << "a tap during maskTime does nothing";
    EXPECT_FALSE(Active(game, "UICashOutPanel/@EmailOBJ"));
    game.Run(1.0);
    state = game.State();
    EXPECT_FALSE(state["guide"]["tapsIgnored"].get<bool>());
    ASSERT_TRUE(Ok(game.Cmd({{"cmd", "tap"}, {"path", "UIGuidePanel/@maskBtn"}})));
    game.Run(0.4);
    state = game.State();
    EXPECT_TRUE(state["guide"].is_null());
    EXPECT_EQ(Store(game, "PlayerData_GuideData_Guide_ForcePaypal")["value"], 1);
    EXPECT_TRUE(Active(game, "UICashOutPanel/@EmailOBJ")) << "the step opens the e-mail dialog";

    // Choose a method first: close the dialog, switch the method, request the first row again.
    ASSERT_TRUE(Ok(game.Cmd({{"cmd", "tap"}, {"path", "UICashOutPanel/@close"}})));
    game.Run(0.4);
    ASSERT_TRUE(Ok(game.Cmd({{"cmd", "tap"}, {"path", "UICashOutPanel/@CashMethodToggles/Method2"}})));
    ASSERT_TRUE(Ok(game.Cmd({{"cmd", "tap"}, {"path", std::string(kRow0) + "/CashState/CashOutBtn"}})));
    game.Run(0.4);
    const json typed = game.Cmd({{"cmd", "type"}, {"path", "UICashOutPanel/@emailField"}, {"text", "ann@mail.com"}});
    ASSERT_TRUE(Ok(typed)) << typed.dump();
    EXPECT_EQ(typed["text"], "ann@mail.com");
    ASSERT_TRUE(Ok(game.Cmd({{"cmd", "tap"}, {"path", "UICashOutPanel/@Submit"}})));
    (void)game.Cmd({{"cmd", "tap"}, {"path", "UICashOutPanel/@Submit"}});  // a second tap files nothing
    game.Run(0.5);
    state = game.State();
    EXPECT_DOUBLE_EQ(state["balances"]["dollar"].get<double>(), 0.0) << "$300 charged once";
    EXPECT_EQ(Store(game, "PlayerData_GameCashOutDatas_0_Email")["value"], "ann@mail.com");
    EXPECT_EQ(Store(game, "PlayerData_GameCashOutDatas_0_CashOutMethod")["value"], 2);
    EXPECT_FALSE(Store(game, "PlayerData_GameCashOutDatas_1_CashOutCount")["exists"].get<bool>());

    // The $1000 row is paid in coins: exactly its 3,000,000, not 1000.
    ASSERT_TRUE(Ok(game.Cmd({{"cmd", "tap"}, {"path", std::string(kRow3) + "/CashState/CashOutBtn"}})));
    game.Run(0.4);
    // The dialog still holds the address accepted before; Submit uses it.
    EXPECT_EQ(game.Cmd({{"cmd", "ui"}, {"path", "UICashOutPanel/@emailField/Text"}})["node"]["text"], "ann@mail.com");
    ASSERT_TRUE(Ok(game.Cmd({{"cmd", "tap"}, {"path", "UICashOutPanel/@Submit"}})));
    game.Run(0.5);
    state = game.State();
    EXPECT_EQ(state["balances"]["coin"], 0);
    EXPECT_EQ(Store(game, "PlayerData_GameCashOutDatas_1_CashOutCount")["value"], 1000);
    EXPECT_EQ(Store(game, "PlayerData_GameCashOutDatas_1_NeedNumber")["value"], 3000000);
    EXPECT_EQ(Store(game, "PlayerData_GameCashOutDatas_1_Email")["value"], "ann@mail.com");
    EXPECT_TRUE(Active(game, std::string(kRow0) + "/FirstState"));
    ASSERT_EQ(game.Quit(), 0);
  }

  // The first mission done (as reaching its cube would do): the row offers withdraw, the withdraw
  // puts it in the queue, and the queue empties as the wall clock runs.
  // The main screen's later steps are done, so only cash-out's own step shows.
  ASSERT_EQ(WriteStore(data, {{"PlayerData_GameCashOutDatas_0_State", "int", 1},
                              {"PlayerData_GuideData_Guide_ForceScartch", "int", 1},
                              {"PlayerData_GuideData_Guide_Balloon", "int", 1},
                              {"PlayerData_GuideData_Guide_Entity", "int", 1}}),
            "");
  GameSession game(data, admin.Url(), {"--attribution", "non-organic", "--clock", "12/24/2026 11:00:00"});
  ASSERT_TRUE(game.Started());
  ASSERT_TRUE(game.WaitForMainScreen());
  ASSERT_TRUE(game.WaitForWindow("UISigninPanel", 3.0, 0.1)) << "today is still not collected";
  game.Run(0.5);
  ASSERT_TRUE(Ok(game.Cmd({{"cmd", "tap"}, {"path", "UISigninPanel/@CloseBtn"}})));
  game.Run(0.5);
  ASSERT_TRUE(Ok(game.Cmd({{"cmd", "open"}, {"window", "UICashOutPanel"}})));
  ASSERT_TRUE(game.RunUntil([](const json& s) { return s["guide"].is_object(); }, 3.0, 0.05));
  EXPECT_EQ(game.State()["guide"]["step"], "Guide_Finish4096");
  game.Run(1.1);
  ASSERT_TRUE(Ok(game.Cmd({{"cmd", "tap"}, {"path", "UIGuidePanel/@maskBtn"}})));
  EXPECT_TRUE(Active(game, "UICashOutPanel/@CashOutConnectWeb"));
  game.Run(5.2);
  EXPECT_FALSE(Active(game, "UICashOutPanel/@CashOutConnectWeb"));
  EXPECT_EQ(Store(game, "PlayerData_GameCashOutDatas_0_State")["value"], 2);
  EXPECT_TRUE(Active(game, std::string(kRow0) + "/SecondState"));
  const int queue = Store(game, "PlayerData_GameCashOutDatas_0_AllTime")["value"].get<int>() * 24 * 60;
  ASSERT_TRUE(Ok(game.Cmd({{"cmd", "clock"}, {"advance", queue + 60}})));
  ASSERT_TRUE(Ok(game.Cmd({{"cmd", "tap"}, {"path", "UICashOutPanel/@ReturnBtn"}})));
  game.Run(1.0);
  ASSERT_TRUE(Ok(game.Cmd({{"cmd", "open"}, {"window", "UICashOutPanel"}})));
  game.Run(1.0);
  EXPECT_EQ(Store(game, "PlayerData_GameCashOutDatas_0_State")["value"], 3);
  EXPECT_TRUE(Active(game, std::string(kRow0) + "/ThirdState"));
  EXPECT_EQ(Store(game, "PlayerData_CashOutRecordDatas_0_State")["value"], 3);
  ASSERT_EQ(game.Quit(), 0);
}

TEST(E2eCashOut, AKillRightAfterSubmitLeavesTheChargeAndTheRequestTogetherOrNeither) {
  AdminProcess admin;
  ASSERT_TRUE(admin.Start(DemoData(), kAccessKey)) << AdminProcess::BinaryPath();
  std::mt19937 random(std::random_device{}());
  int filed = 0, untouched = 0;
  for (int run = 0; run < 20; ++run) {
    SCOPED_TRACE(run);
    TempFolder tmp;
    const std::string data = tmp.Sub("data");
    ASSERT_EQ(WriteStore(data, {{"PlayerData_DollarsNum", "float", 300.0},
                                {"PlayerData_GuideData_Guide_Paypal", "int", 1},
                                {"PlayerData_GuideData_Guide_ForcePaypal", "int", 1}}),
              "");
    {
      GameSession game(data, admin.Url(), {"--attribution", "non-organic", "--clock", "12/24/2026 10:00:00"});
      ASSERT_TRUE(game.Started());
      ASSERT_TRUE(game.WaitForMainScreen());
      ASSERT_TRUE(Ok(game.Cmd({{"cmd", "open"}, {"window", "UICashOutPanel"}})));
      game.Run(0.8);
      ASSERT_TRUE(Ok(game.Cmd({{"cmd", "tap"}, {"path", std::string(kRow0) + "/CashState/CashOutBtn"}})));
      game.Run(0.4);
      ASSERT_TRUE(Ok(game.Cmd({{"cmd", "type"}, {"path", "UICashOutPanel/@emailField"}, {"text", "ann@mail.com"}})));
      ASSERT_TRUE(game.Process().SendOnly({{"cmd", "tap"}, {"path", "UICashOutPanel/@Submit"}}));
      std::this_thread::sleep_for(std::chrono::microseconds(std::uniform_int_distribution<int>(0, 3000)(random)));
      game.Process().Kill();
    }
    const std::string dollars = FileValue(data, "PlayerData_DollarsNum");
    const std::string count = FileValue(data, "PlayerData_GameCashOutDatas_0_CashOutCount");
    const std::string email = FileValue(data, "PlayerData_GameCashOutDatas_0_Email");
    const std::string line = FileValue(data, "PlayerData_CashOutRecordDatas_0_DollarCount");
    if (count.empty()) {
      EXPECT_EQ(dollars, "300.0") << "no request, so no charge";
      EXPECT_EQ(email, "");
      EXPECT_EQ(line, "");
      ++untouched;
    } else {
      EXPECT_EQ(dollars, "0.0") << "a request, so its charge";
      EXPECT_EQ(count, "300");
      EXPECT_EQ(email, "ann@mail.com");
      EXPECT_EQ(line, "300");
      ++filed;
    }
  }
  std::cerr << "filed " << filed << ", untouched " << untouched << " of 20\n";
}
