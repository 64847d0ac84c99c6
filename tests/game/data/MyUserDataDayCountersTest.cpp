// The start-of-day bookkeeping: which stored days count as today, and the counters each start
// renews.
#include "MyUserDataTestFixture.h"
#include "game/analytics/ICPlayerGroup.h"
#include "game/data/PlayerTime.h"

namespace {

using MyUserDataDayCountersTest = MyUserDataFixture;

// Days are compared by calendar date, not by elapsed time: with the clock at 00:00:05, noon of the
// day before is little more than twelve hours back and still not today. December 31 has the higher
// month and day but loses on the year.
TEST_F(MyUserDataDayCountersTest, CheckIsCurDay) {
  Clock().Set(Date("01/02/2027 00:00:05"));
  struct Case {
    const char* stored;
    bool today;
  };
  const Case cases[] = {
      {"", false},
      {"12/31/2026 23:59:59", false},  // last year
      {"01/01/2027 12:00:00", false},
      {"01/02/2027 00:00:00", true},
      {"01/02/2027 23:59:59", true},
      {"01/03/2027 08:00:00", true},  // a later day counts as today
      {"1/2/2027 1:02:03", true},
      {"not a date", false},  // a damaged entry is renewed rather than stopping the start
      {"0", false},
  };
  for (const Case& c : cases) EXPECT_EQ(PlayerTime::CheckIsCurDay(c.stored), c.today) << c.stored;
}

TEST_F(MyUserDataDayCountersTest, FirstStartSetsTodayAndZeroCounts) {
  // The first Pd() call starts the session on an empty store, so these stamps are the manual
  // clock's starting time.
  PlayerData& pd = Pd();
  EXPECT_EQ(pd.UserDistinctionData.time.Value(), "12/23/2026 10:00:00");
  EXPECT_EQ(pd.UserDistinctionData.days.Value(), 0);
  EXPECT_EQ(pd.PlayADCountData.time.Value(), "12/23/2026 10:00:00");
  EXPECT_EQ(pd.PlayADCountData.Count.Value(), 0);
  EXPECT_EQ(pd.PlayGameData.Time.Value(), "12/23/2026 10:00:00");
  EXPECT_EQ(pd.PlayGameData.lenght.Value(), 0);
  EXPECT_FALSE(User().IsOldUser());
}

TEST_F(MyUserDataDayCountersTest, ANewDayRenewsTheCountersAndTheSameDayKeepsThem) {
  // Each call adds 5 to the length, so two calls give the 10 expected after the restart on the
  // same day.
  User().AddPlayGameTimeLenght();
  User().AddPlayGameTimeLenght();
  // Differs from the configured 4, so a kept count can be told from a renewed one.
  Pd().BubbleCount.Count = 1;
  Pd().PlayADCountData.Count = 0;

  Clock().Set(Date("12/23/2026 22:00:00"));
  Restart();
  EXPECT_EQ(Pd().PlayGameData.lenght.Value(), 10);
  EXPECT_EQ(Pd().BubbleCount.Count.Value(), 1);
  EXPECT_EQ(Pd().UserDistinctionData.days.Value(), 0);
  EXPECT_EQ(Pd().PlayADCountData.Count.Value(), 0);

  // Several days later: each counter moves on by one start, not by the days in between.
  Clock().Set(Date("12/27/2026 09:30:00"));
  Restart();
  // The date is four days on, yet days and the ad count go only from 0 to 1. The play length drops
  // to 0 and the bubble count is refilled to the configured 4.
  EXPECT_EQ(Pd().PlayGameData.lenght.Value(), 0);
  EXPECT_EQ(Pd().PlayGameData.Time.Value(), "12/27/2026 09:30:00");
  EXPECT_EQ(Pd().BubbleCount.Count.Value(), 4);
  EXPECT_EQ(Pd().BubbleCount.time.Value(), "12/27/2026 09:30:00");
  EXPECT_EQ(Pd().UserDistinctionData.days.Value(), 1);
  EXPECT_EQ(Pd().UserDistinctionData.time.Value(), "12/27/2026 09:30:00");
  EXPECT_EQ(Pd().PlayADCountData.Count.Value(), 1);
}

TEST_F(MyUserDataDayCountersTest, ARunPastMidnightKeepsYesterdaysCountsUntilTheNextStart) {
  Clock().Set(Date("12/23/2026 23:59:00"));
  Restart();
  Pd().BubbleCount.Count = 2;
  // 23:59:00 plus 120 seconds is 00:01:00 on the next date. The session still adds to the old
  // length, 0 + 5, because stored days are compared at a start and not when a counter changes.
  Clock().Advance(120.0);
  User().AddPlayGameTimeLenght();
  EXPECT_EQ(Pd().PlayGameData.lenght.Value(), 5);
  EXPECT_EQ(Pd().BubbleCount.Count.Value(), 2);
  Restart();
  EXPECT_EQ(Pd().PlayGameData.lenght.Value(), 0);
  EXPECT_EQ(Pd().BubbleCount.Count.Value(), 4);
}

TEST_F(MyUserDataDayCountersTest, DamagedStoredTimesAreRenewedAtStart) {
  // Creates the record first, then ends the session while the store stays open, so the damaged
  // texts are written with no live record around. Restart() makes the next session load them.
  Pd();
  MyUserData::ResetInstance();
  store->SetString("PlayerData_UserDistinctionData_time", "garbage");
  // Has the shape of a date but no valid month, day or hour, so checking the layout alone would
  // let it through.
  store->SetString("PlayerData_PlayGameData_Time", "99/99/9999 99:99:99");
  store->SetString("PlayerData_BubbleCount_time", "x");
  // A length other than zero, so the 0 read below shows that the damaged time caused a renewal.
  store->SetInt("PlayerData_PlayGameData_lenght", 40);
  Restart();
  EXPECT_EQ(Pd().UserDistinctionData.time.Value(), Now());
  EXPECT_EQ(Pd().PlayGameData.Time.Value(), Now());
  EXPECT_EQ(Pd().PlayGameData.lenght.Value(), 0);
  EXPECT_EQ(Pd().BubbleCount.time.Value(), Now());
}

// The fixture sets the constant to 3 and the comparison is strict: three new days still count as
// new, and the fourth makes the player old.
TEST_F(MyUserDataDayCountersTest, OldPlayerAfterMoreNewDaysThanTheConstant) {
  EXPECT_FALSE(User().IsOldUser());  // the first start
  for (int day = 1; day <= 4; ++day) {
    Clock().Advance(86400.0);
    Restart();
    EXPECT_EQ(Pd().UserDistinctionData.days.Value(), day);
    EXPECT_EQ(User().IsOldUser(), day > 3) << day;
    EXPECT_EQ(ICPlayerGroup::IsOldPlayer(), day > 3) << day;
  }
  MyUserData::ResetInstance();
  EXPECT_FALSE(ICPlayerGroup::IsOldPlayer());  // no player record: counted as new
}

TEST_F(MyUserDataDayCountersTest, SignInCountsWeeks) {
  // Sign-ins are counted by call, not by date: the clock stands still through these six. The
  // seventh wraps DayCount to 0 and raises WeekCount to 1, so DayCount stays within 0 to 6.
  for (int i = 1; i <= 6; ++i) User().SignIn();
  EXPECT_EQ(Pd().SignInData.DayCount.Value(), 6);
  EXPECT_EQ(Pd().SignInData.WeekCount.Value(), 0);
  Clock().Advance(3600.0);
  User().SignIn();  // the seventh day
  EXPECT_EQ(Pd().SignInData.DayCount.Value(), 0);
  EXPECT_EQ(Pd().SignInData.WeekCount.Value(), 1);
  EXPECT_EQ(Pd().SignInData.SignInTime.Value(), "12/23/2026 11:00:00");
  User().SignIn();
  EXPECT_EQ(Pd().SignInData.DayCount.Value(), 1);
}

// State 2 gets a new time stamp and a run time of 0 at each start, here 80 back to 0 at 10:10:00.
// State 1 is left as it was, so its 5 seconds survive the restart.
TEST_F(MyUserDataDayCountersTest, RatingLaterIsRestampedAtEachStart) {
  User().AppriseState(2);
  Pd().AppraiseData.runTime = 80.0f;
  Clock().Advance(600.0);
  Restart();
  EXPECT_EQ(Pd().AppraiseData.Time.Value(), "12/23/2026 10:10:00");
  EXPECT_EQ(Pd().AppraiseData.runTime.Value(), 0.0f);
  User().AppriseState(1);
  Pd().AppraiseData.runTime = 5.0f;
  Restart();
  EXPECT_EQ(Pd().AppraiseData.runTime.Value(), 5.0f);
  EXPECT_EQ(Pd().AppraiseData.ClickState.Value(), 1);
}

TEST_F(MyUserDataDayCountersTest, LanguageLookupsReadTheStoredLanguage) {
  GameConfigMgr::languageConfig = std::make_shared<::LanguageConfig>();
  Pd().Language = "Indonesian";
  EXPECT_EQ(GameConfigMgr::languageConfig->CurrentLanguage(), "Indonesian");
  MyUserData::ResetInstance();
  EXPECT_EQ(GameConfigMgr::languageConfig->CurrentLanguage(), "");  // back to the table's own first language
  Restart();
  // Restart() only reopens the store. The record is loaded on first access, so without this call
  // the lookup would still find no session and return an empty name.
  Pd();
  EXPECT_EQ(GameConfigMgr::languageConfig->CurrentLanguage(), "Indonesian");
}

}  // namespace
