/*
 * Tests the sounds that the game synthesizes in code and serves under asset keys. A key is first
 * matched to a recipe, the recipe is rendered into a clip, and the asset loader reaches the same
 * clips once RegisterGameSounds has been called on it. The tests bound length, peak and edge
 * samples rather than comparing whole waveforms, so a recipe can be retuned within those limits.
 */
#include "game/services/SoundRecipes.h"

#include <gtest/gtest.h>

#include <cmath>

#include "engine/platform/AssetLoader.h"
#include "engine/scene/Log.h"

using namespace SoundRecipes;
using engine::AudioClip;

namespace {

// Every sound key the game plays, as the game spells it.
const char* const kGameKeys[] = {
    "Assets/Resources/Music/BGM/BGM.mp3",
    "Assets/Resources/Music/UI/CommonBtnClick.mp3",
    "Assets/Resources/Music/UI/toast.mp3",
    "Assets/Resources/Music/UI/TwoToOne.mp3",
    "Assets/Resources/Music/UI/SkinFragment.mp3",
    "Assets/Resources/Music/UI/CoinOrDiaPanel.mp3",
    "Assets/Resources/Music/UI/FlyCoin.mp3",
    "Assets/Resources/Music/UI/DiamondFly_01.mp3",
    "Assets/Resources/Music/UI/FlyStar_01.mp3",
    "Assets/Resources/Music/UI/Card.mp3",
    "Assets/Resources/Music/UI/CoinIncrease_audio.mp3",
    "Assets/Resources/Music/UI/FlipCardReward_01.mp3",
    "Assets/Resources/Music/UI/PrizeWheelSpin_01.mp3",
    "Assets/Resources/Music/UI/PrizeWheelSpin_02.mp3",
    "Assets/Resources/Music/UI/CubeCrash_01.mp3",
    "Assets/Resources/Music/UI/NoReward.mp3",
};

TEST(SoundRecipesTest, EveryGameKeyHasASoftSoundThatNeverClips) {
  for (const char* key : kGameKeys) {
    auto clip = SynthesizeForKey(key);
    ASSERT_NE(clip, nullptr) << key;
    EXPECT_EQ(clip->key, key);
    EXPECT_GT(clip->Duration(), 0.04f) << key;
    EXPECT_LT(clip->Duration(), 20.0f) << key;
    // Effects peak at half scale, so a few overlapping stay under full scale.
    EXPECT_LE(clip->Peak(), 0.51f) << key;
    // The lower bound catches a recipe that renders silence or something too faint to hear.
    EXPECT_GT(clip->Peak(), 0.2f) << key;
    // No click at the end: the last samples are near silence.
    EXPECT_LT(std::abs(clip->samples.back()), 600) << key;
  }
  // Every key above was found, so equal counts mean that neither list has entries the other lacks.
  EXPECT_EQ(KnownSoundKeys().size(), std::size(kGameKeys));
}

TEST(SoundRecipesTest, KeysMatchWithOrWithoutPrefixAndExtensionButNotOthers) {
  SynthSound a, b;
  ASSERT_TRUE(SynthSoundForKey("Assets/Resources/Music/UI/TwoToOne.mp3", a));
  ASSERT_TRUE(SynthSoundForKey("Music/UI/TwoToOne", b));
  EXPECT_EQ(a, b);
  // Comparing a with b alone would also pass if both were matched to the same wrong recipe.
  EXPECT_EQ(a, SynthSound::Pop);
  EXPECT_FALSE(SynthSoundForKey("Assets/Resources/Music/UI/Missing.mp3", a));
  EXPECT_FALSE(SynthSoundForKey("", a));
  EXPECT_EQ(SynthesizeForKey("Music/UI/Nope"), nullptr);
}

TEST(SoundRecipesTest, MusicLoopsWithoutASeamAndIsDeterministic) {
  auto m1 = Synthesize(SynthSound::Music, "m");
  auto m2 = Synthesize(SynthSound::Music, "m");
  // Compared sample by sample, which rules out a random seed or leftover state that changes
  // between calls.
  ASSERT_EQ(m1->samples, m2->samples);
  EXPECT_GT(m1->Duration(), 8.0f);
  // The join: the first and last samples are both near zero.
  EXPECT_LT(std::abs(m1->samples.front()), 400);
  // Looping jumps from the last sample to the first. With both under 400 in size, that jump stays
  // below 800.
  EXPECT_LT(std::abs(m1->samples.back()), 400);
  // Lower than the limit for effects: 0.33 for the tune plus 0.51 for one effect makes 0.84, still
  // under full scale.
  EXPECT_LE(m1->Peak(), 0.33f);
}

TEST(SoundRecipesTest, TheAssetLoaderServesSynthesizedSoundsByTheirKeys) {
  engine::AssetLoader loader;
  RegisterGameSounds(loader);
  auto clip = loader.Load<engine::AudioClip>("Assets/Resources/Music/UI/FlyCoin.mp3");
  ASSERT_NE(clip, nullptr);
  EXPECT_GT(clip->samples.size(), 1000u);
  // A live clip is shared, not made again.
  EXPECT_EQ(loader.Load<engine::AudioClip>("Assets/Resources/Music/UI/FlyCoin.mp3"), clip);
  // The log level is shared by the process, so the previous one is kept and put back for the tests
  // that follow.
  const engine::LogLevel before = engine::GetLogLevel();
  engine::SetLogLevel(engine::LogLevel::Error);
  EXPECT_EQ(loader.Load<engine::AudioClip>("Assets/Resources/Music/UI/NotASound.mp3"), nullptr);
  engine::SetLogLevel(before);
}

TEST(SoundRecipesTest, TuneMadeWithoutSamplesKeepsItsLengthAndSilenceOnly) {
  const auto full = Synthesize(SynthSound::Music, "m");
  // The last argument turns rendering off: the clip then has a length but no samples, so Duration
  // cannot be worked out from the sample count.
  const auto silent = Synthesize(SynthSound::Music, "m", false);
  EXPECT_TRUE(silent->samples.empty());
  EXPECT_FLOAT_EQ(silent->Duration(), full->Duration());
  EXPECT_EQ(silent->Peak(), 0.0f);
  // Effects are short: they are always made in full.
  EXPECT_FALSE(Synthesize(SynthSound::Click, "c", false)->samples.empty());
}

}  // namespace
