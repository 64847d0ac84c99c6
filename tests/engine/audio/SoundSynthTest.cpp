/*
 * Renders short sounds into a buffer and checks what Finish makes of them: level, length, key and
 * silence. Each test builds its own Buffer and Noise, so no state passes from one test to another.
 */
#include "engine/audio/SoundSynth.h"

#include <gtest/gtest.h>

#include <cmath>

namespace engine::synth {
namespace {

TEST(SoundSynthTest, FinishScalesTheLoudestSampleToThePeakAndKeepsTheLength) {
  Buffer b(0.5f);
  ASSERT_EQ(b.s.size(), size_t(0.5f * kRate));
  Tone(b, 0.1f, 0.2f, 440.0f, 440.0f, 3.0f, 0.001f, 2.0f);  // far over full scale before Finish
  Noise n;
  NoiseBurst(b, n, 0.0f, 0.05f, 0.2f, 6000.0f, 800.0f, 50.0f);
  // Half a second of buffer stays half a second of clip, and the loudest sample lands on 0.5
  // however loud the mix was.
  const auto clip = Finish(b, "k", 0.5f);
  EXPECT_EQ(clip->key, "k");
  EXPECT_EQ(clip->samples.size(), b.s.size());
  EXPECT_NEAR(clip->Peak(), 0.5f, 1e-3f);
  EXPECT_NEAR(clip->Duration(), 0.5f, 1e-4f);
  // Before the tone and after it, only the noise burst (first 50 ms) sounds.
  EXPECT_EQ(clip->samples[b.Index(0.08f)], 0);
  EXPECT_EQ(clip->samples[b.Index(0.45f)], 0);
}

TEST(SoundSynthTest, SameCallsGiveTheSameSamplesAndASilentBufferStaysSilent) {
  auto render = [] {
    Buffer b(0.3f);
    Noise n;
    Bell(b, 0.0f, MidiHz(84.0f), 0.3f, 0.25f, 9.0f);
    NoiseBurst(b, n, 0.05f, 0.1f, 0.2f, 9000.0f, 4000.0f, 60.0f);
    return Finish(b, "b", 0.5f);
  };
  // Both calls start from a new Noise, so equal samples show that the noise restarts from the same
  // state.
  EXPECT_EQ(render()->samples, render()->samples);
  EXPECT_FLOAT_EQ(MidiHz(69.0f), 440.0f);
  EXPECT_EQ(Finish(Buffer(0.1f), "quiet", 0.5f)->Peak(), 0.0f);
}

TEST(SoundSynthTest, SilentClipHasItsLengthAndNoSamples) {
  const auto clip = SilentClip("tune", 19.2f);
  EXPECT_TRUE(clip->samples.empty());
  // The length cannot come from the sample count here, which is zero.
  EXPECT_NEAR(clip->Duration(), 19.2f, 1e-4f);
  EXPECT_EQ(clip->key, "tune");
}

}  // namespace
}  // namespace engine::synth
