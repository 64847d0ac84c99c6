/*
 * Checks the easing curves against a table of known values. One table holds a row for each curve
 * under test, with its name and five expected results, and a second array holds the five times
 * that belong to those results. The first test walks rows and times together and compares value
 * and name. The second reuses the same rows for the end points and for times outside 0 to 1, so a
 * row added to the table is covered by both.
 */
#include <gtest/gtest.h>

#include "engine/tween/Ease.h"

using namespace engine;

namespace {
// The position in values is the only link to a time: values[i] is the expected result at
// kTimes[i]. For InQuad, values[1] is 0.25 squared, 0.0625.
struct EaseRow {
  Ease ease;
  const char* name;
  float values[5];  // at t = 0.1, 0.25, 0.5, 0.75, 0.9
};

// Reference values of the standard easing curves (Back 1.70158, Elastic period 1/3, Bounce 7.5625).
const EaseRow kRows[] = {
    {Ease::Linear, "Linear", {0.1000000f, 0.2500000f, 0.5000000f, 0.7500000f, 0.9000000f}},
    {Ease::InQuad, "InQuad", {0.0100000f, 0.0625000f, 0.2500000f, 0.5625000f, 0.8100000f}},
    {Ease::OutQuad, "OutQuad", {0.1900000f, 0.4375000f, 0.7500000f, 0.9375000f, 0.9900000f}},
    {Ease::InOutQuad, "InOutQuad", {0.0200000f, 0.1250000f, 0.5000000f, 0.8750000f, 0.9800000f}},
    {Ease::InCubic, "InCubic", {0.0010000f, 0.0156250f, 0.1250000f, 0.4218750f, 0.7290000f}},
    {Ease::OutCubic, "OutCubic", {0.2710000f, 0.5781250f, 0.8750000f, 0.9843750f, 0.9990000f}},
    {Ease::InOutCubic, "InOutCubic", {0.0040000f, 0.0625000f, 0.5000000f, 0.9375000f, 0.9960000f}},
    {Ease::InQuart, "InQuart", {0.0001000f, 0.0039062f, 0.0625000f, 0.3164062f, 0.6561000f}},
    {Ease::OutQuart, "OutQuart", {0.3439000f, 0.6835938f, 0.9375000f, 0.9960938f, 0.9999000f}},
    {Ease::InOutQuart, "InOutQuart", {0.0008000f, 0.0312500f, 0.5000000f, 0.9687500f, 0.9992000f}},
    {Ease::InSine, "InSine", {0.0123117f, 0.0761205f, 0.2928932f, 0.6173166f, 0.8435655f}},
    {Ease::OutSine, "OutSine", {0.1564345f, 0.3826834f, 0.7071068f, 0.9238795f, 0.9876883f}},
    {Ease::InOutSine, "InOutSine", {0.0244717f, 0.1464466f, 0.5000000f, 0.8535534f, 0.9755283f}},
    {Ease::InExpo, "InExpo", {0.0019531f, 0.0055243f, 0.0312500f, 0.1767767f, 0.5000000f}},
    {Ease::OutExpo, "OutExpo", {0.5000000f, 0.8232233f, 0.9687500f, 0.9944757f, 0.9980469f}},
    {Ease::InOutExpo, "InOutExpo", {0.0019531f, 0.0156250f, 0.5000000f, 0.9843750f, 0.9980469f}},
    {Ease::InBack, "InBack", {-0.0143142f, -0.0641366f, -0.0876975f, 0.1825903f, 0.5911720f}},
    {Ease::OutBack, "OutBack", {0.4088280f, 0.8174097f, 1.0876975f, 1.0641366f, 1.0143142f}},
    {Ease::InOutBack, "InOutBack", {-0.0375186f, -0.0996818f, 0.5000000f, 1.0996818f, 1.0375186f}},
    {Ease::InElastic, "InElastic", {0.0019531f, -0.0055243f, -0.0156250f, 0.0883883f, -0.2500000f}},
    {Ease::OutElastic, "OutElastic", {1.2500000f, 0.9116117f, 1.0156250f, 1.0055243f, 0.9980469f}},
    {Ease::InOutElastic, "InOutElastic", {0.0003392f, 0.0119694f, 0.5000000f, 0.9880306f, 0.9996608f}},
    {Ease::InBounce, "InBounce", {0.0118750f, 0.0273438f, 0.2343750f, 0.5273438f, 0.9243750f}},
    {Ease::OutBounce, "OutBounce", {0.0756250f, 0.4726562f, 0.7656250f, 0.9726562f, 0.9881250f}},
    {Ease::InOutBounce, "InOutBounce", {0.0300000f, 0.1171875f, 0.5000000f, 0.8828125f, 0.9700000f}},
};
// Must keep the order and length of EaseRow::values. Swapping two times here would compare curves
// with results from another moment.
const float kTimes[5] = {0.1f, 0.25f, 0.5f, 0.75f, 0.9f};
}  // namespace

TEST(EaseTest, CurvesMatchTheStandardFormulasAtSampledTimes) {
  for (const EaseRow& row : kRows) {
    for (int i = 0; i < 5; ++i)
      EXPECT_NEAR(EaseValue(row.ease, kTimes[i]), row.values[i], 2e-5f) << row.name << " at t=" << kTimes[i];
    // Compares the characters, not the pointers, since the table's literal and the returned name
    // may be different arrays.
    EXPECT_STREQ(EaseName(row.ease), row.name);
  }
}

// The clamp applies to the time, not to the result: OutBack rightly gives 1.0876975 at t = 0.5,
// while t = 7 must give exactly the end value.
TEST(EaseTest, EveryCurveStartsAtZeroEndsAtOneAndClampsOutside) {
  for (const EaseRow& row : kRows) {
    EXPECT_FLOAT_EQ(EaseValue(row.ease, 0.0f), 0.0f) << row.name;
    EXPECT_FLOAT_EQ(EaseValue(row.ease, 1.0f), 1.0f) << row.name;
    EXPECT_FLOAT_EQ(EaseValue(row.ease, -0.5f), 0.0f) << row.name;
    EXPECT_FLOAT_EQ(EaseValue(row.ease, 7.0f), 1.0f) << row.name;
  }
  // Tests of tweens without SetEase depend on this default, for example when they expect 7.5 of 10
  // at half time.
  EXPECT_EQ(kDefaultEase, Ease::OutQuad);
}
