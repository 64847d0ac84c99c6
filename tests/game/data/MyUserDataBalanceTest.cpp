// Balance changes: the stored balance, the event each posts, earnings and milestones.
#include <cfloat>
#include <climits>
#include <cmath>

#include "MyUserDataTestFixture.h"

namespace {

using MyUserDataBalanceTest = MyUserDataFixture;

TEST_F(MyUserDataBalanceTest, EachChangePostsItsEventWithTheChange) {
  struct Case {
    const char* name;
    std::function<void(MyUserData&)> change;
    std::function<float(PlayerData&)> balance;
    const char* event;  // nullptr: no event
    bool isFloat;
    float count;
  };
  // The balances start at 0 and each row's change is applied twice, so a coin change of 40 must
  // end at 80 and a gem change of -3 at -6. Whole-number balances are cast to float so that one
  // comparison serves all rows.
  const Case cases[] = {
      {"coin", [](MyUserData& u) { u.ChangeCoin(40); }, [](PlayerData& p) { return float(p.CoinNum.Value()); },
       "UpdateCoin", false, 40},
      {"gem", [](MyUserData& u) { u.ChangeDia(-3); }, [](PlayerData& p) { return float(p.DiaNum.Value()); },
       "UpdateDia", false, -3},
      {"star", [](MyUserData& u) { u.ChangeStar(9); }, [](PlayerData& p) { return float(p.StarNum.Value()); }, nullptr,
       false, 9},
      {"dollar", [](MyUserData& u) { u.ChangeDollar(0.75f); }, [](PlayerData& p) { return p.DollarsNum.Value(); },
       "UpdateDollar", true, 0.75f},
      {"ticket", [](MyUserData& u) { u.ChangeTicket(2); }, [](PlayerData& p) { return float(p.TicketNum.Value()); },
       "UpdateTicket", false, 2},
      {"gift card", [](MyUserData& u) { u.ChangeAmazon(-1.5f); }, [](PlayerData& p) { return p.AmazonNum.Value(); },
       "UpdateAmazon", true, -1.5f},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Posted().clear();
    // The second change is what separates the two readings of the payload: by then the coin
    // balance is 80 while the event must still carry 40.
    c.change(User());
    c.change(User());
    EXPECT_FLOAT_EQ(c.balance(Pd()), 2 * c.count);
    if (c.event == nullptr) {
      EXPECT_TRUE(Posted().empty());
      continue;
    }
    ASSERT_EQ(Posted().size(), 2u);
    EXPECT_EQ(Posted()[0].name, c.event);
    // The payload holds the change, not the balance, with the type the handlers read.
    if (c.isFloat) {
      EXPECT_FLOAT_EQ(std::any_cast<float>(Posted()[1].count), c.count);
    } else {
      // std::any_cast needs the exact stored type, so a count posted as a float would throw here
      // instead of being converted.
      EXPECT_EQ(std::any_cast<int32_t>(Posted()[1].count), static_cast<int32_t>(c.count));
    }
  }
  // Reads the balances back after a restart, which shows that the changes were stored and not just
  // held in memory.
  Restart();
  EXPECT_EQ(Pd().CoinNum.Value(), 80);
  EXPECT_EQ(Pd().DiaNum.Value(), -6);
  EXPECT_EQ(Pd().StarNum.Value(), 18);
  EXPECT_FLOAT_EQ(Pd().DollarsNum.Value(), 1.5f);
  EXPECT_EQ(Pd().TicketNum.Value(), 4);
  EXPECT_FLOAT_EQ(Pd().AmazonNum.Value(), -3.0f);
}

TEST_F(MyUserDataBalanceTest, ChargeBeyondTheBalanceGoesNegativeWithoutEarningOrMission) {
  User().ChangeCoin(300);
  // A coin mission that any balance completes, so that only whether the check runs matters.
  GameCashOutData* request = Pd().GameCashOutDatas.AddLast();
  request->CashOutCount = 300;
  request->Task1Type = 2;
  // The target is lowered to -1000, so the -200 left after the charge would complete the mission
  // if the check ran.
  GameConfigMgr::BaseConfig->CashOutDatas[0].task1 = -1000;
  // Reading the analytics also empties them, so what follows sees nothing of the 300 earned during
  // setup.
  Analytics();
  Posted().clear();

  User().ChangeCoin(-500);
  EXPECT_EQ(Pd().CoinNum.Value(), -200);
  ASSERT_EQ(Posted().size(), 1u);
  EXPECT_EQ(Posted()[0].name, "UpdateCoin");
  EXPECT_EQ(std::any_cast<int32_t>(Posted()[0].count), -500);
  EXPECT_TRUE(Analytics().empty());
  EXPECT_EQ(request->State.Value(), 0);  // a charge checks no mission

  // The balance is now -199, still above the target of -1000. A positive change runs the check and
  // the mission completes, which shows that the charge was what held it back.
  User().ChangeCoin(1);
  EXPECT_EQ(request->State.Value(), 1);
}

// Windows that show the balance on "UpdateCoin" see the finished change: balance, mission and
// milestone flags.
TEST_F(MyUserDataBalanceTest, UpdateCoinComesAfterTheMissionAndMilestones) {
  User().AddGameCashOutData(0, Row(10, 4));  // a coin mission of 3,000,000
  // Static because a lambda that is to become a function pointer cannot capture locals. The values
  // would survive a second run in the same process, so they are set again before use.
  static int seenCoins, seenState, seenFlag;
  seenCoins = seenState = seenFlag = -1;
  // The unary plus turns the lambda into a plain function pointer, so registering and
  // unregistering pass the same value and the probe is found again.
  EventManager::Function probe = +[](EventMessageArgs&) {
    PlayerData& pd = *MyUserData::Instance().playerData;
    seenCoins = pd.CoinNum.Value();
    seenState = pd.GameCashOutDatas.ToList()[0]->State.Value();
    seenFlag = pd.AnalysisInfoData.play_GoldBalance180m.Value();
  };
  EventManager::RegisterEvent(EventKey::UpdateCoin, probe);
  User().ChangeCoin(3000000);
  EventManager::UnregisterEvent(EventKey::UpdateCoin, probe);
  EXPECT_EQ(seenCoins, 3000000);
  EXPECT_EQ(seenState, 1);
  EXPECT_EQ(seenFlag, 1);
  EXPECT_EQ(Analytics().front(), "play_new_WinGold=3000000");  // the earning before the milestones
}

TEST_F(MyUserDataBalanceTest, EarningsAreReportedAsNewOrOldPlayer) {
  User().ChangeCoin(250);
  User().ChangeDia(12);
  // A charge is no earning, so it leaves no entry between the two reports.
  User().ChangeDia(-2);
  EXPECT_EQ(Analytics(), (std::vector<std::string>{"play_new_WinGold=250", "play_new_WinGem=12"}));
  Pd().UserDistinctionData.days = 3;  // not more than UserDistinction (3): still new
  User().ChangeCoin(5);
  Pd().UserDistinctionData.days = 4;
  User().ChangeCoin(6);
  User().ChangeDia(7);
  EXPECT_EQ(Analytics(), (std::vector<std::string>{"play_new_WinGold=5", "play_old_WinGold=6", "play_old_WinGem=7"}));
}

TEST_F(MyUserDataBalanceTest, CoinMilestonesGoOutOnceInOrderAfterTheEarning) {
  User().ChangeCoin(1000000);
  Analytics();
  // One change can pass several milestones: 2,600,000 is over 1,200,000, 1,800,000 and 2,550,000,
  // which go out lowest first, but short of 2,850,000.
  User().ChangeCoin(1600000);  // to 2,600,000
  EXPECT_EQ(Analytics(), (std::vector<std::string>{"play_new_WinGold=1600000", "play_GoldBalance120m",
                                                    "play_GoldBalance180m", "play_GoldBalance255m"}));
  // "285m" is 2,850,000, as "120m" is 1,200,000.
  EXPECT_EQ(Pd().AnalysisInfoData.play_GoldBalance285m.Value(), 0);
  User().ChangeCoin(-2000000);
  // From 600,000 up to exactly 2,850,000, so reaching a milestone is enough. The three lower ones
  // are passed a second time and stay silent.
  User().ChangeCoin(2250000);  // to 2,850,000
  EXPECT_EQ(Analytics(), (std::vector<std::string>{"play_new_WinGold=2250000", "play_GoldBalance285m"}));

  Restart();  // once in the player's life, restarts included
  // Down to -150,000 and back to 2,850,000, which passes all four milestones again. Their stored
  // flags survived the restart, so just the earning is reported.
  User().ChangeCoin(-3000000);
  User().ChangeCoin(3000000);
  EXPECT_EQ(Analytics(), (std::vector<std::string>{"play_new_WinGold=3000000"}));
  EXPECT_EQ(Pd().AnalysisInfoData.play_GoldBalance120m.Value(), 1);
  EXPECT_EQ(Pd().AnalysisInfoData.play_CashOut_SkinPieces100.Value(), 0);
}

TEST_F(MyUserDataBalanceTest, GemMilestones) {
  struct Case {
    int change;
    std::vector<std::string> sent;
  };
  // The rows build on one another and cannot be reordered: the balance runs 3999, 4000, 3900,
  // 9400, 8400, 9400 and then 9500.
  const Case cases[] = {
      {3999, {"play_new_WinGem=3999"}},
      {1, {"play_new_WinGem=1", "play_GemBalance4000"}},
      {-100, {}},
      {5500, {"play_new_WinGem=5500", "play_GemBalance6000", "play_GemBalance8500"}},  // to 9400
      {-1000, {}},
      {1000, {"play_new_WinGem=1000"}},  // 9400 again: over 8500, already sent
      {0, {"play_GemBalance9500"}},      // not an earning, but the milestone check still runs
  };
  for (const Case& c : cases) {
    // Sets the balance directly, which checks no milestone, so the change of 0 that follows is
    // what finds 9500 reached.
    if (c.change == 0) Pd().DiaNum = 9500;
    User().ChangeDia(c.change);
    EXPECT_EQ(Analytics(), c.sent) << "after " << c.change;
  }
}

TEST_F(MyUserDataBalanceTest, MilestoneWaitsWhenThereIsNoAnalyticsHub) {
  // With the hub's object gone, ICMgr::Instance gives null and a report has nowhere to go.
  scene.Destroy(scene.Find("ICMgr"));
  scene.Step(0.016f);
  ASSERT_EQ(ICMgr::Instance(), nullptr);
  User().ChangeDia(4000);
  // The flag stays 0 as nothing was sent, so the milestone is still due and goes out with the next
  // change, at a balance of 4001. The earning of 4000 is not made up for: just the later 1 is
  // reported.
  EXPECT_EQ(Pd().AnalysisInfoData.play_GemBalance4000.Value(), 0);
  ICMgr::Creat(scene)->SetSink(&sink);
  User().ChangeDia(1);
  EXPECT_EQ(Analytics(), (std::vector<std::string>{"play_new_WinGem=1", "play_GemBalance4000"}));
  EXPECT_EQ(Pd().AnalysisInfoData.play_GemBalance4000.Value(), 1);
}

TEST_F(MyUserDataBalanceTest, BalancesStopAtTheIntegerLimits) {
  User().ChangeCoin(INT_MAX);
  // Plain int addition would overflow here, which is undefined behaviour in C++; the balance has
  // to stop at the limit instead.
  User().ChangeCoin(10);
  EXPECT_EQ(Pd().CoinNum.Value(), INT_MAX);
  User().ChangeTicket(INT_MIN);
  User().ChangeTicket(-1);
  EXPECT_EQ(Pd().TicketNum.Value(), INT_MIN);
  // Fractional balances stop at the largest float and never become infinite or not-a-number.
  User().ChangeDollar(FLT_MAX);
  // The plain sum of two FLT_MAX values would be infinity.
  User().ChangeDollar(FLT_MAX);
  EXPECT_EQ(Pd().DollarsNum.Value(), FLT_MAX);
  User().ChangeAmazon(2.5f);
  // A change that is not a finite number is ignored, so the balance keeps its 2.5. Added in, a NaN
  // would stick, as any later sum with it is NaN too.
  User().ChangeAmazon(NAN);
  User().ChangeAmazon(-INFINITY);
  EXPECT_EQ(Pd().AmazonNum.Value(), 2.5f);
}

}  // namespace
