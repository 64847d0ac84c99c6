// The prize centre end to end: the merge that reaches the balloon threshold sends the lucky box,
// its balloon box's ad pays the fragments it shows once they land on the prize button; the
// wheel's ad pays the slot it stops on, once; a full bar is redeemed into a stored and shown
// request; and kills during the spin and the redeem book fragments and requests once or not at all.
#include <gtest/gtest.h>

#include <chrono>
#include <fstream>
#include <iostream>
#include <random>
#include <thread>

#include "e2e/GameSession.h"
#include "game/analytics/AdminProcess.h"

using nlohmann::json;

namespace {
constexpr const char* kAccessKey = "Qm4TzR8wLp2VxN6cHs0JdYk3Fa7GbU1e";

json DemoData() {
  std::ifstream in(std::string(CUBEMERGE_SOURCE_DIR) + "/apps/cubemerge-admin/demo.json");
  return json::parse(in, nullptr, false);
}

bool Ok(const json& answer) { return answer.value("ok", false); }

bool Active(GameSession& game, const std::string& path) {
  const json a = game.Cmd({{"cmd", "ui"}, {"path", path}});
  return Ok(a) && a["node"].value("activeInHierarchy", false);
}

// The object's own switch, whatever its parents show (the prize button hides in the restricted mode).
bool SelfActive(GameSession& game, const std::string& path) {
  const json a = game.Cmd({{"cmd", "ui"}, {"path", path}});
  return Ok(a) && a["node"].value("active", false);
}

std::string TextOf(GameSession& game, const std::string& path) {
  const json a = game.Cmd({{"cmd", "ui"}, {"path", path}});
  return Ok(a) ? a["node"].value("text", "") : "";
}

double Fragments(const json& state, int type) {
  for (const json& e : state["balances"]["entity"])
    if (e.value("type", -1) == type) return e.value("count", -1.0);
  return -1.0;
}

double AllFragments(const json& state) {
  double sum = 0.0;
  for (const json& e : state["balances"]["entity"]) sum += e.value("count", 0.0);
  return sum;
}

// "x3" -> 3
double Amount(const std::string& text) { return text.size() > 1 && text[0] == 'x' ? std::stod(text.substr(1)) : -1.0; }

const json* Child(const json& node, const std::string& name) {
  for (const auto& c : node["children"])
    if (c.is_object() && c.value("name", "") == name) return &c;
  return nullptr;
}

// The prize type a picture shows ("Prize_7" -> 7).
int TypeOfSprite(const std::string& sprite) {
  return sprite.rfind("Prize_", 0) == 0 ? std::stoi(sprite.substr(6)) : -1;
}

struct Slot {
  int type = -1;
  bool claimed = false;
};

std::vector<Slot> Wheel(GameSession& game) {
  std::vector<Slot> slots;
  const json tree = game.Cmd({{"cmd", "tree"}, {"path", "UIEntityReddemPanel/@Wheel"}});
  if (!Ok(tree)) return slots;
  for (int i = 0; i < 6; ++i) {
    const json* slot = Child(tree["node"], "Slot" + std::to_string(i));
    const json* img = slot ? Child(*slot, "EntityImg") : nullptr;
    const json* claim = slot ? Child(*slot, "Claim") : nullptr;
    if (!img || !claim) return {};
    slots.push_back({TypeOfSprite(img->value("sprite", "")), claim->value("active", false)});
  }
  return slots;
}

std::string FileValue(const std::string& dataDir, const std::string& key) {
  GameProcess::Finished run = GameProcess::RunToExit(
      {"sqlite3", "-bail", dataDir + "/prefs.sqlite", "SELECT value FROM prefs WHERE key='" + key + "';"});
  std::string out = run.out;
  while (!out.empty() && (out.back() == '\n' || out.back() == '\r')) out.pop_back();
  return out;
}

// Tutorial steps done, so no guide window gets in the way.
std::vector<StoreRow> Veteran() {
  return {{"PlayerData_GuideData_Guide_Paypal", "int", 1},     {"PlayerData_GuideData_Guide_ForcePaypal", "int", 1},
          {"PlayerData_GuideData_Guide_ForceScartch", "int", 1}, {"PlayerData_GuideData_Guide_Balloon", "int", 1},
          {"PlayerData_GuideData_Guide_Entity", "int", 1},       {"PlayerData_GuideData_Guide_Play", "int", 1},
          {"PlayerData_GuideData_Guide_SelectAward", "int", 1},
          // Signed in today, so the main screen does not open the day's sign-in over the test.
          {"PlayerData_SignInData_SignInTime", "string", "12/24/2026 09:00:00"}};
}

// The twelve prize bars as the store keeps its list (linked elements), with `full` holding `count`.
std::vector<StoreRow> Bars(int full, double count) {
  const std::string key = "PlayerData_EntityDatas";
  std::vector<StoreRow> rows = {{key + "_MaxId", "int", 12}, {key + "_Origin", "string", key + "_0"}};
  for (int type = 0; type < 12; ++type) {
    const std::string e = key + "_" + std::to_string(type);
    rows.push_back({e + "_EntityType", "int", type});
    rows.push_back({e + "_Count", "float", type == full ? count : 0.0});
    if (type > 0) rows.push_back({e + "_p", "string", key + "_" + std::to_string(type - 1)});
    if (type < 11) rows.push_back({e + "_n", "string", key + "_" + std::to_string(type + 1)});
  }
  return rows;
}

std::vector<std::string> Flags() { return {"--attribution", "non-organic", "--clock", "12/24/2026 10:00:00"}; }

bool WatchAd(GameSession& game, const std::string& button) {
  if (!Ok(game.Cmd({{"cmd", "ads"}, {"rewarded", "reward"}}))) return false;
  if (!Ok(game.Cmd({{"cmd", "tap"}, {"path", button}}))) return false;
  return game.RunUntil([](const json& s) { return !GameSession::HasWindow(s, "UITestAdPanel"); }, 30.0, 0.1);
}
}  // namespace

TEST(E2ePrizeCentre, LuckyBoxBalloonAdWheelSpinAndRedeemPayOnce) {
  AdminProcess admin;
  ASSERT_TRUE(admin.Start(DemoData(), kAccessKey)) << AdminProcess::BinaryPath();
  TempFolder tmp;
  const std::string data = tmp.Sub("data");
  std::vector<StoreRow> rows = Veteran();
  rows.push_back({"PlayerData_CurPassNumber", "int", 7});
  // A 7 waits on the launch spot in front of another 7: the launch makes the first 8, the
  // balloon threshold.
  rows.push_back({"CubeDatas", "string", BoardSaveText({{0.0, 0.5, 3.0, 7}, {0.0, 0.5, -2.6, 7, true}})});
  ASSERT_EQ(WriteStore(data, rows), "");
  GameSession game(data, admin.Url(), Flags());
  ASSERT_TRUE(game.Started());
  ASSERT_TRUE(game.WaitForMainScreen());
  ASSERT_TRUE(game.RunUntil([](const json& s) { return !s.value("isChina", true); }, 20.0, 0.25));
  EXPECT_FALSE(Active(game, "UIMainPanel/@LuckyChanceBoxBtn"));
  ASSERT_TRUE(Ok(game.Cmd({{"cmd", "launch"}, {"dx", 0}})));
  ASSERT_TRUE(game.RunUntil([](const json& s) { return s.value("curPassNumber", 0) == 8; }, 10.0, 0.05));
  game.Run(0.1);
  ASSERT_TRUE(Active(game, "UIMainPanel/@LuckyChanceBoxBtn")) << "the threshold record sends the lucky box";

  // The box opens the balloon box; its ad pays what it shows, when the icons land on the button.
  // It drifts in from the side of the screen; tapped once it is in reach.
  json tap;
  ASSERT_TRUE(game.RunUntil([&](const json&) {
    tap = game.Cmd({{"cmd", "tap"}, {"path", "UIMainPanel/@LuckyChanceBoxBtn"}});
    return Ok(tap);
  }, 6.0, 0.1)) << tap.dump();
  ASSERT_TRUE(game.WaitForWindow("UIBalloonBoxPanel", 3.0, 0.05));
  game.Run(0.4);
  EXPECT_GE(game.State().value("pauseCount", 0), 1);
  const double offered = Amount(TextOf(game, "UIBalloonBoxPanel/@EntityNumber"));
  ASSERT_GE(offered, 1.0);
  const double before = AllFragments(game.State());
  ASSERT_TRUE(WatchAd(game, "UIBalloonBoxPanel/@ADBtn"));
  EXPECT_DOUBLE_EQ(AllFragments(game.State()), before) << "paid before the icons landed";
  EXPECT_EQ(game.State()["pending"].size(), 1u);
  game.Run(4.0);
  json state = game.State();
  EXPECT_NEAR(AllFragments(state), before + offered, 1e-4);
  EXPECT_TRUE(state["pending"].empty());
  EXPECT_FALSE(GameSession::HasWindow(state, "UIBalloonBoxPanel"));

  // The wheel: its ad runs the highlight onto one slot, which pays its pop-up's amount once.
  ASSERT_TRUE(Ok(game.Cmd({{"cmd", "open"}, {"window", "UIEntityReddemPanel"}})));
  game.Run(0.8);
  EXPECT_GE(game.State().value("pauseCount", 0), 1) << "the prize centre holds the pause";
  const std::vector<Slot> wheel = Wheel(game);
  ASSERT_EQ(wheel.size(), 6u);
  const double held = AllFragments(game.State());
  ASSERT_TRUE(WatchAd(game, "UIEntityReddemPanel/@ADBtn"));
  game.Run(1.0);
  EXPECT_TRUE(Active(game, "UIEntityReddemPanel/@SelectTrans")) << "the highlight runs";
  EXPECT_FALSE(Active(game, "UIEntityReddemPanel/@GetRewardPanel"));
  ASSERT_TRUE(game.RunUntil([&](const json&) { return Active(game, "UIEntityReddemPanel/@GetRewardPanel"); }, 15.0, 0.1));
  const std::vector<Slot> after = Wheel(game);
  ASSERT_EQ(after.size(), 6u);
  int won = -1;
  for (int i = 0; i < 6; ++i)
    if (after[i].claimed && !wheel[i].claimed) {
      EXPECT_EQ(won, -1) << "one slot is won";
      won = i;
    }
  ASSERT_GE(won, 0);
  const json popup = game.Cmd({{"cmd", "tree"}, {"path", "UIEntityReddemPanel/@GetRewardPanel"}});
  const json* board = Child(popup["node"], "Board");
  ASSERT_TRUE(board);
  const json* img = Child(*board, "GetEntityImg");
  ASSERT_TRUE(img);
  EXPECT_EQ(TypeOfSprite(img->value("sprite", "")), after[won].type) << "the pop-up shows the slot it stopped on";
  const double paid = Amount(TextOf(game, "UIEntityReddemPanel/@EntityCount"));
  ASSERT_GE(paid, 1.0);
  ASSERT_TRUE(Ok(game.Cmd({{"cmd", "tap"}, {"path", "UIEntityReddemPanel/@ContinueBtn"}})));
  game.Cmd({{"cmd", "tap"}, {"path", "UIEntityReddemPanel/@ContinueBtn"}});
  game.Run(4.0);
  state = game.State();
  EXPECT_NEAR(AllFragments(state), held + paid, 1e-4) << "the won slot pays once";
  EXPECT_TRUE(state["pending"].empty());
  EXPECT_EQ(game.Quit(), 0);
}

TEST(E2ePrizeCentre, AFullBarIsRedeemedIntoAStoredRequestThatIsShown) {
  TempFolder tmp;
  const std::string data = tmp.Sub("data");
  std::vector<StoreRow> rows = Veteran();
  for (const StoreRow& r : Bars(5, 200.0)) rows.push_back(r);
  ASSERT_EQ(WriteStore(data, rows), "");
  {
    GameSession game(data, UnusedLoopbackUrl());
    ASSERT_TRUE(game.Started());
    ASSERT_TRUE(game.WaitForMainScreen());
    ASSERT_DOUBLE_EQ(Fragments(game.State(), 5), 200.0);
    EXPECT_TRUE(SelfActive(game, "UIMainPanel/@EntityBadge")) << "a full bar shows the prize button's badge";
    ASSERT_TRUE(Ok(game.Cmd({{"cmd", "open"}, {"window", "UIEntityReddemPanel"}})));
    game.Run(0.8);
    const std::string row = "UIEntityReddemPanel/@Content/Entity5";
    EXPECT_FALSE(Active(game, "UIEntityReddemPanel/@Content/Entity4/@RedeemBtn"));
    ASSERT_TRUE(Active(game, row + "/@RedeemBtn"));
    ASSERT_TRUE(Ok(game.Cmd({{"cmd", "tap"}, {"path", row + "/@RedeemBtn"}})));
    game.Run(0.5);
    json state = game.State();
    EXPECT_DOUBLE_EQ(Fragments(state, 5), 0.0) << "the bar empties";
    ASSERT_TRUE(GameSession::HasWindow(state, "UIEntityRecord")) << "the request is shown";
    EXPECT_TRUE(Active(game, "UIEntityRecord/@Content/Request0"));
    EXPECT_FALSE(Active(game, "UIEntityRecord/@Empty"));
    EXPECT_FALSE(SelfActive(game, "UIMainPanel/@EntityBadge"));
    EXPECT_EQ(game.Quit(), 0);
  }
  EXPECT_EQ(FileValue(data, "PlayerData_CashEntityDatas_0_EntityType"), "5");
  EXPECT_FALSE(FileValue(data, "PlayerData_CashEntityDatas_0_FirstTime").empty());
  EXPECT_EQ(FileValue(data, "PlayerData_EntityDatas_5_Count"), "0.0");
}

TEST(E2ePrizeCentre, KillsDuringTheSpinAndTheRedeemBookOnceOrNotAtAll) {
  std::mt19937 random(std::random_device{}());
  int spinBooked = 0, spinNone = 0, redeemed = 0, untouched = 0;
  // Twenty kills around the spin (even runs) and twenty around the redeem (odd runs).
  for (int run = 0; run < 40; ++run) {
    SCOPED_TRACE(run);
    TempFolder tmp;
    const std::string data = tmp.Sub("data");
    // The power bank's bar (the first row, on screen when the window opens) is full.
    std::vector<StoreRow> rows = Veteran();
    for (const StoreRow& r : Bars(1, 80.0)) rows.push_back(r);
    ASSERT_EQ(WriteStore(data, rows), "");
    {
      GameSession game(data, UnusedLoopbackUrl());
      ASSERT_TRUE(game.Started());
      ASSERT_TRUE(game.WaitForMainScreen());
      ASSERT_TRUE(Ok(game.Cmd({{"cmd", "open"}, {"window", "UIEntityReddemPanel"}})));
      game.Run(0.8);
      if (run % 2 == 0) {
        // Killed somewhere between the ad's reward and the fragments' landing.
        ASSERT_TRUE(Ok(game.Cmd({{"cmd", "ads"}, {"rewarded", "reward"}, {"seconds", 0.2}})));
        ASSERT_TRUE(Ok(game.Cmd({{"cmd", "tap"}, {"path", "UIEntityReddemPanel/@ADBtn"}})));
        ASSERT_TRUE(game.Process().SendOnly({{"cmd", "run"}, {"seconds", 10.0}}));
      } else {
        ASSERT_TRUE(game.Process().SendOnly({{"cmd", "tap"}, {"path", "UIEntityReddemPanel/@Content/Entity1/@RedeemBtn"}}));
      }
      // The redeem is one frame's work, the spin's reward comes a few frames into the run: the kill
      // lands within a few milliseconds of real time, before, inside or after them.
      const int spread = run % 2 == 0 ? 3000 : 1500;
      std::this_thread::sleep_for(std::chrono::microseconds(std::uniform_int_distribution<int>(0, spread)(random)));
      game.Process().Kill();
    }
    // The next start settles what was decided; then the store holds the whole of it or none.
    {
      GameSession game(data, UnusedLoopbackUrl());
      ASSERT_TRUE(game.Started());
      ASSERT_TRUE(game.WaitForMainScreen());
      const json state = game.State();
      EXPECT_TRUE(state["pending"].empty());
      const double others = AllFragments(state) - Fragments(state, 1);
      if (run % 2 == 0) {
        int claimed = 0;
        for (int i = 0; i < 6; ++i)
          if (FileValue(data, "PlayerData_UILuckySkinDatas_" + std::to_string(i) + "_State") == "1") ++claimed;
        EXPECT_LE(claimed, 1);
        if (claimed == 1) {
          EXPECT_GE(AllFragments(state) - 80.0, 1.0) << "a won slot is paid";
          ++spinBooked;
        } else {
          EXPECT_DOUBLE_EQ(AllFragments(state), 80.0) << "no slot won, nothing paid";
          ++spinNone;
        }
      } else {
        const std::string request = FileValue(data, "PlayerData_CashEntityDatas_0_EntityType");
        EXPECT_EQ(FileValue(data, "PlayerData_CashEntityDatas_1_EntityType"), "") << "never two requests";
        EXPECT_DOUBLE_EQ(others, 0.0);
        if (request.empty()) {
          EXPECT_DOUBLE_EQ(Fragments(state, 1), 80.0) << "no request, so the bar is whole";
          ++untouched;
        } else {
          EXPECT_EQ(request, "1");
          EXPECT_DOUBLE_EQ(Fragments(state, 1), 0.0) << "a request, so the bar is empty";
          ++redeemed;
        }
      }
      EXPECT_EQ(game.Quit(), 0);
    }
  }
  std::cerr << "spin: booked " << spinBooked << ", none " << spinNone << "; redeem: filed " << redeemed
            << ", untouched " << untouched << "\n";
}
