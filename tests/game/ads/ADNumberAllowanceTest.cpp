/*
 * Drives the static Read and Write of ADNumberAllowance against an in-memory store and a hand-set
 * clock. The usual pattern is to read, take one off, write back, then move the clock and read
 * again. Read does more than fetch: when the stored date is from an earlier day or cannot be
 * parsed, it puts the count back to 50 and stores the current time. Write saves the count and
 * posts an event.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/scene/DateTime.h"
#include "engine/scene/Log.h"
#include "engine/scene/WallClock.h"
#include "game/ads/ADNumberAllowance.h"
#include "game/core/EventKey.h"
#include "game/core/EventManager.h"

namespace {

struct MemoryADData : ADNumberAllowance::Store {
  std::string timeData;
  int curADNum = 0;
  std::string GetTimeData() const override { return timeData; }
  void SetTimeData(const std::string& text) override { timeData = text; }
  int GetCurADNum() const override { return curADNum; }
  void SetCurADNum(int value) override { curADNum = value; }
};

int g_checkADNumPosts = 0;
void OnCheckADNum(EventMessageArgs&) { ++g_checkADNumPosts; }

// Dereferences the parse result directly, so the text must be a valid date in the month/day/year
// form used below.
engine::DateTime At(const char* text) { return *engine::DateTime::Parse(text); }

TEST(ADNumberAllowanceTest, FiftyADayRefilledOnTheFirstReadOfEachNewDay) {
  struct Case {
    const char* start;
    const char* later;  // same day
    const char* next;   // the next calendar day
  };
  // The rows cross an ordinary midnight, a month end and a year end. In the last two the day
  // number falls from 31 to 1, so comparing day numbers alone would miss the refill.
  const Case cases[] = {{"06/10/2026 08:00:00", "06/10/2026 23:59:59", "06/11/2026 00:00:01"},
                        {"01/31/2026 22:00:00", "01/31/2026 23:00:00", "02/01/2026 00:00:00"},
                        {"12/31/2026 23:30:00", "12/31/2026 23:59:00", "01/01/2027 00:10:00"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.start);
    engine::ManualWallClock clock(At(c.start));
    MemoryADData data;
    EXPECT_EQ(ADNumberAllowance::Read(data, clock.Now()), 50) << "fresh install";
    for (int i = 0; i < 3; ++i) ADNumberAllowance::Write(data, ADNumberAllowance::Read(data, clock.Now()) - 1);
    clock.Set(At(c.later));
    // Three writes took 50 down to 47, and a later hour of the same day must leave that alone.
    EXPECT_EQ(ADNumberAllowance::Read(data, clock.Now()), 47);
    clock.Set(At(c.next));
    EXPECT_EQ(ADNumberAllowance::Read(data, clock.Now()), 50);
    EXPECT_EQ(data.timeData, clock.Now().ToString());
  }
}

TEST(ADNumberAllowanceTest, RunsOutWithinADayAndSurvivesOddStoredDates) {
  engine::ManualWallClock clock(At("03/03/2026 10:00:00"));
  MemoryADData data;
  // Each round spends one, so fifty rounds end exactly at 0 with the stored date still on 03/03.
  for (int i = 0; i < 50; ++i) ADNumberAllowance::Write(data, ADNumberAllowance::Read(data, clock.Now()) - 1);
  clock.Advance(3600);
  EXPECT_EQ(ADNumberAllowance::Read(data, clock.Now()), 0) << "no ads left today";

  clock.Set(At("03/02/2026 10:00:00"));  // the clock went back a day
  EXPECT_EQ(ADNumberAllowance::Read(data, clock.Now()), 0) << "only a later day refills";

  engine::SetLogLevel(engine::LogLevel::Error);
  data.timeData = "not a date";
  EXPECT_EQ(ADNumberAllowance::Read(data, clock.Now()), 50) << "a damaged date starts the day afresh";
  EXPECT_EQ(data.timeData, clock.Now().ToString());
}

TEST(ADNumberAllowanceTest, WritingPostsCheckADNum) {
  g_checkADNumPosts = 0;
  EventManager::RegisterEvent(EventKey::CheckADNum, &OnCheckADNum);
  MemoryADData data;
  ADNumberAllowance::Write(data, 12);
  EventManager::UnregisterEvent(EventKey::CheckADNum, &OnCheckADNum);
  EXPECT_EQ(data.curADNum, 12);
  EXPECT_EQ(g_checkADNumPosts, 1);
}

}  // namespace
