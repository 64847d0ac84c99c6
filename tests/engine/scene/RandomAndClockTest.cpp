/*
 * Checks the random generator, date handling and clocks that game code builds on. The generator
 * must repeat its sequence for a given seed, dates must survive parsing and formatting, and the
 * manual clock must move only through its own calls, which is what makes time-dependent tests
 * repeatable.
 */
#include <gtest/gtest.h>

#include "engine/scene/DateTime.h"
#include "engine/scene/Random.h"
#include "engine/scene/WallClock.h"

using namespace engine;

TEST(RandomTest, SameSeedSameSequenceAndRangesHold) {
  Random a(42), b(42), c(43);
  bool differs = false;
  for (int i = 0; i < 1000; ++i) {
    const uint32_t va = a.NextU32();
    EXPECT_EQ(va, b.NextU32());
    differs |= va != c.NextU32();
  }
  EXPECT_TRUE(differs);
  int seen[5] = {};
  for (int i = 0; i < 5000; ++i) {
    const int v = a.Range(0, 5);
    ASSERT_GE(v, 0);
    ASSERT_LT(v, 5);
    ++seen[v];
    const float f = a.Range(-1.0f, 1.0f);
    ASSERT_GE(f, -1.0f);
    ASSERT_LE(f, 1.0f);
  }
  // Five equally likely values over 5000 draws give about 1000 each, so 800 leaves ample room for
  // chance.
  for (int count : seen) EXPECT_GT(count, 800);
  // An empty range returns its lower bound.
  EXPECT_EQ(a.Range(3, 3), 3);
}

TEST(DateTimeTest, ParsesFormatsAndCountsDays) {
  struct Case {
    const char* text;
    bool valid;
    // Output is padded to two digits even where the input was not. It is compared only for texts
    // that parse.
    const char* formatted;
  };
  const Case cases[] = {
      {"12/23/2026 13:05:09", true, "12/23/2026 13:05:09"},
      {"1/2/2027 3:04:05", true, "01/02/2027 03:04:05"},
      {"02/29/2024 00:00:00", true, "02/29/2024 00:00:00"},
      {"02/29/2023 00:00:00", false, ""},
      {"13/01/2026 00:00:00", false, ""},
      {"garbage", false, ""},
      {"12/23/2026 13:05:09x", false, ""},
  };
  for (const Case& c : cases) {
    auto parsed = DateTime::Parse(c.text);
    EXPECT_EQ(parsed.has_value(), c.valid) << c.text;
    if (parsed) {
      EXPECT_EQ(parsed->ToString(), c.formatted);
    }
  }
  const DateTime late = *DateTime::Parse("12/31/2026 23:59:59");
  const DateTime next = late.AddSeconds(1);
  EXPECT_EQ(next.ToString(), "01/01/2027 00:00:00");
  // Days are counted by calendar date, not by elapsed time: one second across midnight is a day,
  // while almost 24 hours within one date is none.
  EXPECT_EQ(next.DaysSince(late), 1);
  EXPECT_EQ(late.DaysSince(*DateTime::Parse("12/31/2026 00:00:01")), 0);
  EXPECT_EQ(DateTime::Parse("12/27/2026 10:00:00")->DayOfWeek(), 0);  // a Sunday
}

TEST(WallClockTest, ManualClockSetsAndAdvances) {
  ManualWallClock clock(*DateTime::Parse("06/01/2026 08:00:00"));
  // The half second does not show in the text, which has whole seconds only.
  clock.Advance(90.5);
  EXPECT_EQ(clock.Now().ToString(), "06/01/2026 08:01:30");
  clock.Set(*DateTime::Parse("01/01/2030 00:00:00"));
  EXPECT_EQ(clock.Now().Year(), 2030);
  SystemWallClock system;
  EXPECT_GE(system.Now().Year(), 2024);
}
