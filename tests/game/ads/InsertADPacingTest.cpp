/*
 * Tests the pacing of interstitials, which takes two steps. A timer first has to reach the
 * interval of the player's group, which makes an ad due and stops the timer. A close then shows
 * the ad if a roll falls below the probability for the player's group and play time. Both steps
 * work from twelve numbers, taken from a server answer or, when that answer is unusable, from the
 * game's own table, and the timer stands still until they are set.
 */
#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "engine/scene/Log.h"
#include "engine/scene/Random.h"
#include "game/ads/InsertADPacing.h"
#include "game/config/BaseConfig.h"

namespace {

// Order of the twelve: interval for new and old players, two play-time limits for new and two for
// old, then three probabilities for new and three for old. kTable differs at every position, so a
// mixture of the two would show up.
const InsertADPacing::Config kServer = {30, 60, 100, 200, 100, 200, 0.5f, 0.6f, 0.7f, 0.8f, 0.9f, 1.0f};
const InsertADPacing::Config kTable = {11, 22, 33, 44, 55, 66, 0.1f, 0.2f, 0.3f, 0.4f, 0.5f, 0.6f};

// Fills in the numbers and the flag directly, which gives a configured object without going
// through SetInsertADCfg.
InsertADPacing Ready(const InsertADPacing::Config& config = kServer) {
  InsertADPacing p;
  p.insertADCfg.assign(config.begin(), config.end());
  p.BIInsertADReturn = true;
  return p;
}

TEST(InsertADPacingTest, TimerRunsOnlyOnceConfiguredAndStopsWhenDue) {
  InsertADPacing p;
  for (int i = 0; i < 100; ++i) p.UpdateRefreshInsertAD(1.0f, false);
  EXPECT_EQ(p.TadTimer, 0.0f) << "no configuration yet";
  // A roll of 0 would pass any probability above zero, so the refusal comes from the missing
  // configuration. The next line uses 0.99 for the opposite reason.
  EXPECT_FALSE(p.CheckPlayInsertAD(false, false, 0, 0.0f));
  EXPECT_TRUE(p.CheckPlayInsertAD(true, false, 0, 0.99f)) << "the restricted mode always shows";

  p = Ready();
  for (int i = 0; i < 29; ++i) p.UpdateRefreshInsertAD(1.0f, false);
  EXPECT_FALSE(p.HasInsertAD);
  p.UpdateRefreshInsertAD(1.0f, false);
  EXPECT_TRUE(p.HasInsertAD) << "new player: 30 s";
  p.UpdateRefreshInsertAD(5.0f, false);
  EXPECT_FLOAT_EQ(p.TadTimer, 30.0f) << "the timer stops while one is due";

  InsertADPacing old = Ready();
  // One step of 59 s counts like 59 steps of 1 s. At 59 s a new player's ad would have been due
  // long ago.
  old.UpdateRefreshInsertAD(59.0f, true);
  EXPECT_FALSE(old.HasInsertAD);
  old.UpdateRefreshInsertAD(1.0f, true);
  EXPECT_TRUE(old.HasInsertAD) << "old player: 60 s";
  old.ResetInsertAD();
  EXPECT_FALSE(old.HasInsertAD);
  EXPECT_EQ(old.TadTimer, 0.0f);
}

TEST(InsertADPacingTest, ProbabilityFollowsPlayTimeBandsPerGroup) {
  InsertADPacing p = Ready();
  p.HasInsertAD = true;
  struct Case {
    bool old;
    int played;
    float threshold;  // the probability of that band
  };
  // A limit belongs to the band above it: 99 s still gives 0.5, 100 s gives 0.6 and 200 s gives
  // 0.7.
  const Case cases[] = {{false, 0, 0.5f},  {false, 99, 0.5f},  {false, 100, 0.6f}, {false, 150, 0.6f},
                        {false, 200, 0.7f}, {true, 99, 0.8f},  {true, 150, 0.9f},  {true, 5000, 1.0f}};
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "old=" << c.old << " played=" << c.played);
    EXPECT_TRUE(p.CheckPlayInsertAD(false, c.old, c.played, c.threshold - 0.01f));
    // The roll must be strictly below the probability. With 0.6, a roll of 0.59 shows an ad and
    // 0.6 does not.
    EXPECT_FALSE(p.CheckPlayInsertAD(false, c.old, c.played, c.threshold));
  }
}

TEST(InsertADPacingTest, NewPlayerAt150SecondsGetsOneInAbout60PercentOfCloses) {
  InsertADPacing p = Ready();
  for (int i = 0; i < 30; ++i) p.UpdateRefreshInsertAD(1.0f, false);
  ASSERT_TRUE(p.HasInsertAD);
  engine::Random random(7);
  int shown = 0;
  const int closes = 20000;
  for (int i = 0; i < closes; ++i) shown += p.CheckPlayInsertAD(false, false, 150, random) ? 1 : 0;
  // Over 20000 rolls the standard deviation of the share is about 0.0035, so 0.02 is a wide
  // margin, and the fixed seed makes the result repeatable.
  EXPECT_NEAR(shown / static_cast<double>(closes), 0.6, 0.02);
  EXPECT_TRUE(p.HasInsertAD) << "showing one does not reset the timer";
}

TEST(InsertADPacingTest, AnswerIsTakenWholeOrNotAtAll) {
  struct Case {
    std::optional<std::string> answer;
    bool serverTaken;
  };
  const Case cases[] = {
      {"30|60|100|200|100|200|0.5|0.6|0.7|0.8|0.9|1", true},
      {"30|60|100|200|100|200|0.5|0.6|0.7|0.8|0.9|1|7", true},  // extra numbers are ignored
      {"30|60|100|200|100|200|0.5|0.6|0.7|0.8|0.9", false},     // eleven
      {"30|60|100|200|100|x|0.5|0.6|0.7|0.8|0.9|1", false},     // a bad piece in the middle
      {"30|60|100|200|100|200|0.5|0.6|0.7|0.8|0.9|", false},    // an empty piece
      {"30|60|100|200|100|200|0.5|0.6|0.7|0.8|nan|1", false},
      {"30|60|100|200|100|200|0.5|0.6|0.7|0.8|1e-1|1", false},
      {"30|60|100|200|100|200|0,5|0.6|0.7|0.8|0.9|1", false},
      {"", false},
      {std::nullopt, false},  // no answer at all
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.answer.value_or("<none>"));
    engine::SetLogLevel(engine::LogLevel::Error);
    InsertADPacing p;
    EXPECT_EQ(p.SetInsertADCfg(c.answer, kTable), c.serverTaken);
    // Set even when the table was used, so the timer can start without a server answer.
    EXPECT_TRUE(p.BIInsertADReturn);
    const InsertADPacing::Config& expected = c.serverTaken ? kServer : kTable;
    ASSERT_EQ(p.insertADCfg.size(), InsertADPacing::kConfigSize);
    for (size_t i = 0; i < InsertADPacing::kConfigSize; ++i) EXPECT_FLOAT_EQ(p.insertADCfg[i], expected[i]) << i;
  }
}

TEST(InsertADPacingTest, FallbackReadsTheTableFieldsInOrder) {
  BaseConfig b;
  b.UserAdTimeBase = {1, 2};
  b.NewUserGameTime = {3, 4};
  b.OldUserGameTime = {5, 6};
  b.NewUserADRate = {0.7f, 0.8f, 0.9f};
  b.oldUserADRate = {0.1f, 0.2f, 0.3f};
  // All twelve values differ, so two swapped fields cannot go unnoticed.
  const InsertADPacing::Config expected = {1, 2, 3, 4, 5, 6, 0.7f, 0.8f, 0.9f, 0.1f, 0.2f, 0.3f};
  EXPECT_EQ(InsertADPacing::FallbackFrom(b), expected);
}

}  // namespace
