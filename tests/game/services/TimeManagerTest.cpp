/*
 * Tests the time texts and differences of TimeManager against a clock that is set by hand, so
 * results do not depend on the day or the machine. Saved times are month/day/year texts. Elapsed
 * seconds are unsigned and drop fractions, day counts are signed and compare dates, and countdowns
 * and time stamps round halves to even.
 */
#include <gtest/gtest.h>

#include <memory>

#include "engine/scene/Log.h"
#include "engine/scene/Scene.h"
#include "engine/scene/WallClock.h"
#include "game/services/TimeManager.h"

namespace {
class TimeManagerTest : public ::testing::Test {
 protected:
  void SetUp() override {
    auto start = engine::DateTime::FromParts(2024, 1, 2, 10, 30, 0, 400);
    auto manual = std::make_unique<engine::ManualWallClock>(*start);
    // The scene takes ownership of the clock on the next line, so the pointer for moving it is
    // fetched before the move.
    clock = manual.get();
    scene.SetClock(std::move(manual));
    // Instance takes no scene argument, so this scene has to be the current one before it is
    // called.
    scene.MakeCurrent();
    time = TimeManager::Instance();
  }
  engine::Scene scene;
  engine::ManualWallClock* clock = nullptr;
  TimeManager* time = nullptr;
};
}  // namespace

TEST_F(TimeManagerTest, ElapsedSecondsCountEitherWayAndIgnoreFractions) {
  ASSERT_NE(time, nullptr);
  EXPECT_EQ(time->GetObject().GetName(), "TimeManager");
  EXPECT_EQ(time->GetRunTimeSecent("0"), 0);
  EXPECT_EQ(time->GetRunTimeSecent(""), 0);
  EXPECT_EQ(time->GetRunTimeSecent("01/02/2024 09:30:00"), 3600);
  // The gap is 3599.6 s and the fraction is cut off, not rounded.
  EXPECT_EQ(time->GetRunTimeSecent("01/02/2024 11:30:00"), 3599) << "the clock is 0.4 s past the half hour";
  EXPECT_EQ(time->GetRunTimeSecent("12/31/2023 10:30:00"), 2 * 86400);
  engine::SetLogLevel(engine::LogLevel::None);
  EXPECT_EQ(time->GetRunTimeSecent("yesterday"), 0);
  engine::SetLogLevel(engine::LogLevel::Info);
  clock->Advance(90.0);
  EXPECT_EQ(time->GetRunTimeSecent("01/02/2024 10:30:00"), 90);
  // 124 years are about 3.9 billion seconds, more than a 32-bit int holds.
  EXPECT_EQ(time->GetRunTimeSecent("01/01/1900 00:00:00"), 2147483647) << "capped, not wrapped";
  EXPECT_EQ(time->GetNowTime(), "01/02/2024 10:31:30");
}

TEST_F(TimeManagerTest, DayCountsFollowTheCalendar) {
  EXPECT_EQ(time->GetRunDays("01/02/2024 23:59:59"), 0);
  // Ten and a half hours earlier, yet one day, because dates are compared and not spans of 24
  // hours.
  EXPECT_EQ(time->GetRunDays("01/01/2024 23:59:59"), 1);
  EXPECT_EQ(time->GetRunDays("12/31/2023 00:00:00"), 2) << "across the new year";
  EXPECT_EQ(time->GetRunDays("01/03/2024 00:00:00"), -1);
  EXPECT_EQ(time->GetRunDays("0"), 0);
  clock->Set(*engine::DateTime::FromParts(2024, 3, 1));
  EXPECT_EQ(time->GetRunDays("02/28/2024 12:00:00"), 2) << "2024 is a leap year";
}

TEST_F(TimeManagerTest, CountdownTexts) {
  // Halves go to the even second: 0.5 gives 0, 1.5 gives 2. Hours do not roll over into days:
  // 97509 is 27 * 3600 + 5 * 60 + 9.
  const std::pair<float, const char*> cases[] = {
      {0.0f, "00:00"},     {0.5f, "00:00"},        {1.5f, "00:02"},       {9.0f, "00:09"},
      {59.5f, "01:00"},    {307.0f, "05:07"},      {3599.0f, "59:59"},    {3600.0f, "01:00:00"},
      {86400.0f, "24:00:00"}, {97509.0f, "27:05:09"}, {-5.0f, "00:-05"}, {-60.0f, ""},
      {-3600.0f, ""},
  };
  for (const auto& [seconds, text] : cases) EXPECT_EQ(TimeManager::FormatTime(seconds), text) << seconds;
}

TEST_F(TimeManagerTest, TimeStampIsLocalSecondsSince1970) {
  clock->Set(*engine::DateTime::FromParts(1970, 1, 2, 0, 0, 1, 500));
  EXPECT_EQ(time->GetTimeStamp(), "86402") << "86401.5 rounds to even";
  clock->Set(*engine::DateTime::FromParts(2024, 1, 2, 10, 30, 0, 499));
  EXPECT_EQ(time->GetTimeStamp(), "1704191400");
}
