// The sign-in's bookkeeping on a real store: which days are open, one collection per calendar
// day whatever taps or restarts come, the wrap to the second week's list, the skin reward with
// and without skin sets, and a collection whose store write fails leaving nothing behind.
#include <sqlite3.h>

#include "game/data/MyUserDataTestFixture.h"
#include "game/config/BaseConfig.h"
#include "game/data/PaymentLedger.h"
#include "game/ui/panels/signin/SigninBook.h"

namespace {

class SigninBookTest : public MyUserDataFixture {
 protected:
  void SetUp() override {
    MyUserDataFixture::SetUp();
    auto week = [](std::vector<std::pair<int, int>> rows) {
      ::WeekData w;
      for (auto [type, count] : rows) {
        ::SignInData d;
        d.Type = type;
        d.Count = count;
        w.AAA.push_back(d);
      }
      return w;
    };
    GameConfigMgr::BaseConfig->WeekDatas = {week({{0, 2000}, {1, 50}, {3, 20}, {0, 5000}, {4, 5}, {2, 5}, {2, 8}}),
                                            week({{0, 1000}, {1, 30}, {3, 10}, {0, 3000}, {4, 2}, {2, 3}, {4, 10}})};
  }
  SigninBook::Collected Collect() { return SigninBook::Collect(scene.GetRandom()); }
  std::vector<Payment> Pending() { return User().Ledger().Pending(); }
  void NextDay() { Clock().Set(Clock().Now().AddSeconds(86400)); }
};

TEST_F(SigninBookTest, ADayIsOpenUntilItsCollectionAndAgainOnTheNextCalendarDay) {
  struct Case {
    const char* last;  // the stored last collection
    const char* now;
    bool open;
  };
  const Case cases[] = {
      {"", "12/23/2026 10:00:00", true},                     // never collected
      {"12/23/2026 00:00:01", "12/23/2026 23:59:59", false},  // earlier the same day
      {"12/22/2026 23:59:59", "12/23/2026 00:00:00", true},   // yesterday, a second before midnight
      {"12/31/2026 20:00:00", "01/01/2027 08:00:00", true},   // over the new year
      {"12/25/2026 09:00:00", "12/23/2026 10:00:00", false},  // the clock was set back: stays closed
      {"not a date", "12/23/2026 10:00:00", true},            // a damaged entry does not lock the sign-in
  };
  for (const Case& c : cases) {
    Pd().SignInData.SignInTime = c.last;
    Clock().Set(Date(c.now));
    EXPECT_EQ(SigninBook::CanSign(), c.open) << c.last << " at " << c.now;
  }
}

TEST_F(SigninBookTest, ASecondCollectTheSameDayPaysNothingEvenAfterARestart) {
  const SigninBook::Collected first = Collect();
  ASSERT_TRUE(first.collected);
  EXPECT_EQ(first.day, 0);
  EXPECT_NE(first.paymentId, 0);
  // A second tap before the icons have landed: the day is already marked.
  EXPECT_FALSE(Collect().collected);
  ASSERT_EQ(Pending().size(), 1u);
  EXPECT_EQ(Pending()[0].kind, PaymentKind::Coin);
  EXPECT_DOUBLE_EQ(Pending()[0].amount, 2000.0);

  // Killed before the icons landed: the restart settles the payment, and the day stays taken.
  Restart();
  EXPECT_EQ(User().Ledger().SettleAll().size(), 1u);
  EXPECT_EQ(Pd().CoinNum.Value(), 2000);
  EXPECT_FALSE(Collect().collected);
  EXPECT_TRUE(Pending().empty());
  EXPECT_EQ(Pd().SignInData.DayCount.Value(), 1);

  NextDay();
  const SigninBook::Collected second = Collect();
  ASSERT_TRUE(second.collected);
  EXPECT_EQ(second.day, 1);
  ASSERT_EQ(Pending().size(), 1u);
  EXPECT_EQ(Pending()[0].kind, PaymentKind::Dia);
}

TEST_F(SigninBookTest, TheSeventhDayWrapsToTheSecondListAndASkinRewardNeedsASkinSet) {
  std::vector<SigninBook::Collected> got;
  for (int d = 0; d < 7; ++d) {
    got.push_back(Collect());
    ASSERT_TRUE(got.back().collected) << d;
    User().Ledger().SettleAll();
    NextDay();
  }
  // Days 6 and 7 give skin fragments; without any skin set they pay nothing and say so.
  for (int d : {5, 6}) {
    EXPECT_TRUE(got[static_cast<size_t>(d)].noSkin);
    EXPECT_EQ(got[static_cast<size_t>(d)].paymentId, 0);
  }
  EXPECT_EQ(Pd().StarNum.Value(), 20);
  EXPECT_EQ(Pd().SignInData.WeekCount.Value(), 1);
  EXPECT_EQ(Pd().SignInData.DayCount.Value(), 0);
  ASSERT_NE(SigninBook::Week(), nullptr);
  EXPECT_EQ(SigninBook::Week()->AAA[0].Count, 1000) << "later weeks repeat the second list";

  // With a skin set chosen, the second week's skin day pays fragments of one of its skins.
  User().SetAwardData(1);
  for (int d = 0; d < 5; ++d) {
    ASSERT_TRUE(Collect().collected);
    User().Ledger().SettleAll();
    NextDay();
  }
  const SigninBook::Collected skin = Collect();
  ASSERT_TRUE(skin.collected);
  EXPECT_FALSE(skin.noSkin);
  ASSERT_EQ(Pending().size(), 1u);
  const Payment p = Pending()[0];
  EXPECT_EQ(p.kind, PaymentKind::SkinFragment);
  EXPECT_DOUBLE_EQ(p.amount, 3.0);
  EXPECT_EQ(p.target, 1);
  EXPECT_TRUE(p.name == "Knight" || p.name == "Archer" || p.name == "Mage") << p.name;
  EXPECT_EQ(p.name, skin.skinName);
}

// Another program holds the store's write lock: the collection is refused, the day stays open
// and no payment waits.
TEST_F(SigninBookTest, ACollectionThatCannotBeStoredLeavesTheDayOpenAndNothingPending) {
  sqlite3* other = nullptr;
  ASSERT_EQ(sqlite3_open((dir / engine::PrefStore::kFileName).string().c_str(), &other), SQLITE_OK);
  ASSERT_EQ(sqlite3_exec(other, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr), SQLITE_OK);
  EXPECT_FALSE(Collect().collected);
  sqlite3_exec(other, "ROLLBACK", nullptr, nullptr, nullptr);
  sqlite3_close(other);
  EXPECT_TRUE(SigninBook::CanSign());
  EXPECT_EQ(Pd().SignInData.DayCount.Value(), 0);
  EXPECT_TRUE(Pending().empty());
  EXPECT_TRUE(Collect().collected) << "the next try goes through";
}

}  // namespace
