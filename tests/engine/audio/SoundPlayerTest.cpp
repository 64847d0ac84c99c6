/*
 * Tests how SoundPlayer picks, reuses and stops its players on top of an AudioSystem, with short
 * synthesized tones in place of sound files. Time moves only through system.Update, so a test
 * steps past a sound's length to make its player idle. Play asks the loader for a clip the first
 * time a key is used and leaves an event in the system's log, which DrainLog hands over and
 * empties. The fixture's tests run twice, with and without a device requested.
 */
#include "engine/audio/SoundPlayer.h"

#include <gtest/gtest.h>

#include "engine/audio/SoundSynth.h"
#include "engine/scene/Log.h"

namespace engine {
namespace {

const std::string kMusic = "Assets/Resources/Music/BGM/BGM.mp3";
const std::string kClick = "Assets/Resources/Music/UI/CommonBtnClick.mp3";
const std::string kPop = "Assets/Resources/Music/UI/TwoToOne.mp3";

// Three sounds of the lengths a game's are: a click and a pop well under a second, a tune of
// several seconds; anything else has no sound.
std::shared_ptr<AudioClip> TestSound(std::string_view key) {
  // The lengths matter to the tests: an Update of 1.0 outlasts the click (0.07) and the pop (0.22)
  // but not the tune (9).
  float seconds = 0.0f, hz = 0.0f;
  if (key == kClick) seconds = 0.07f, hz = 1800.0f;
  else if (key == kPop) seconds = 0.22f, hz = 600.0f;
  else if (key == kMusic) seconds = 9.0f, hz = 220.0f;
  else return nullptr;
  synth::Buffer b(seconds);
  synth::Tone(b, 0.0f, seconds, hz, hz, 0.5f, 0.002f, 4.0f);
  return synth::Finish(b, std::string(key), 0.5f);
}

// Runs on the dummy driver when it opens, silent otherwise: the behaviour must be the same.
class SoundPlayerTest : public ::testing::TestWithParam<bool> {
 protected:
  // Open's result is not checked, so the tests go on even when no device opens.
  void SetUp() override {
    AudioSystemDesc desc;
    desc.silent = !GetParam();
    system.Open(desc);
  }
  // Lives in the fixture, so it outlasts the SoundPlayer each test builds on it.
  AudioSystem system;
};

TEST_P(SoundPlayerTest, SoundsLoadOnceAndAreLogged) {
  SoundPlayer player(system, TestSound);
  ASSERT_NE(player.Play(kClick, false, PlayMode::NoLimit, AudioType::Effect), nullptr);
  system.Update(1.0f);  // the click is over
  ASSERT_NE(player.Play(kClick, false, PlayMode::NoLimit, AudioType::Effect), nullptr);
  EXPECT_EQ(player.LoadCount(), 1);
  EXPECT_EQ(player.PlayerCount(), 1u);  // the idle player was reused
  player.Play(kMusic, true, PlayMode::OnlyOne, AudioType::Back);
  std::vector<SoundEvent> log = system.DrainLog();
  // Two clicks and the music: a play from an already loaded clip is logged too.
  ASSERT_EQ(log.size(), 3u);
  EXPECT_EQ(log[0].key, kClick);
  EXPECT_EQ(log[0].type, AudioType::Effect);
  EXPECT_FALSE(log[0].loop);
  EXPECT_EQ(log[2].key, kMusic);
  EXPECT_EQ(log[2].type, AudioType::Back);
  EXPECT_TRUE(log[2].loop);
  EXPECT_STREQ(AudioTypeName(log[2].type), "back");
  EXPECT_TRUE(system.DrainLog().empty());
}

// A repeated OnlyOne play returns the same source, while NoLimit and OneShot take another one as
// long as the earlier ones still sound.
TEST_P(SoundPlayerTest, OnlyOneRestartsItsPlayerAndNoLimitOverlaps) {
  SoundPlayer player(system, TestSound);
  AudioSource* a = player.Play(kMusic, true, PlayMode::OnlyOne, AudioType::Back);
  AudioSource* b = player.Play(kMusic, true, PlayMode::OnlyOne, AudioType::Back);
  EXPECT_EQ(a, b);
  EXPECT_EQ(player.PlayersOf(kMusic).size(), 1u);
  // More than three lengths of the 9 second tune, so only looping can keep it playing.
  system.Update(30.0f);  // loops keep playing
  EXPECT_TRUE(a->IsPlaying());
  AudioSource* c = player.Play(kPop, false, PlayMode::NoLimit, AudioType::Effect);
  AudioSource* d = player.Play(kPop, false, PlayMode::NoLimit, AudioType::Effect);
  EXPECT_NE(c, d);
  EXPECT_TRUE(c->IsPlaying());
  EXPECT_TRUE(d->IsPlaying());
  // One-shots also hold their player while they sound.
  AudioSource* e = player.Play(kPop, false, PlayMode::OneShot, AudioType::Effect);
  EXPECT_NE(e, c);
  EXPECT_NE(e, d);
  EXPECT_TRUE(e->IsPlaying());
  system.Update(1.0f);
  EXPECT_FALSE(c->IsPlaying());
  EXPECT_FALSE(e->IsPlaying());
}

TEST_P(SoundPlayerTest, TypeVolumesReachNewAndPlayingPlayers) {
  SoundPlayer player(system, TestSound);
  EXPECT_EQ(player.GetVolume(AudioType::Effect), 1.0f);
  player.SetVolume(AudioType::Effect, 0.0f);
  AudioSource* s = player.Play(kPop, false, PlayMode::NoLimit, AudioType::Effect);
  EXPECT_EQ(s->GetVolume(), 0.0f);
  player.SetVolume(AudioType::Effect, 1.0f);
  // The change reaches a source that is already playing, without another Play.
  EXPECT_EQ(s->GetVolume(), 1.0f);
  AudioSource* m = player.Play(kMusic, true, PlayMode::OnlyOne, AudioType::Back);
  player.SetVolume(AudioType::Effect, 0.5f);
  EXPECT_EQ(m->GetVolume(), 1.0f);  // another type is untouched
}

// The fade advances with Update, not with real time.
TEST_P(SoundPlayerTest, StopFadesOverGameTimeAndLeavesVolumeAtZero) {
  SoundPlayer player(system, TestSound);
  AudioSource* m = player.Play(kMusic, true, PlayMode::OnlyOne, AudioType::Back);
  player.Stop(kMusic, 1.0f);
  system.Update(0.5f);
  EXPECT_TRUE(m->IsPlaying());
  // Half of the one second fade has passed, so the volume is 1 - 0.5 = 0.5.
  EXPECT_NEAR(m->GetVolume(), 0.5f, 1e-4f);
  // Brings the total to 1.1 seconds, just past the end of the fade.
  system.Update(0.6f);
  EXPECT_FALSE(m->IsPlaying());
  EXPECT_EQ(m->GetVolume(), 0.0f);
  // Playing again restores the type's volume.
  player.Play(kMusic, true, PlayMode::OnlyOne, AudioType::Back);
  EXPECT_EQ(m->GetVolume(), 1.0f);
  player.Stop(kMusic, 0.0f);
  // With a fade of zero the stop takes effect at once, with no Update in between.
  EXPECT_FALSE(m->IsPlaying());
  player.Stop(kClick, 0.0f);  // never played: nothing happens
}

TEST_P(SoundPlayerTest, ClipsStayCachedWhenTheirPlayersAreTakenOver) {
  SoundPlayer player(system, TestSound);
  player.Play(kPop, false, PlayMode::NoLimit, AudioType::Effect);
  player.Play(kPop, false, PlayMode::NoLimit, AudioType::Effect);
  system.Update(1.0f);  // both idle
  player.Play(kClick, false, PlayMode::NoLimit, AudioType::Effect);  // takes the first
  // The first click is still sounding, so this one cannot share its player and takes the other
  // idle one.
  player.Play(kClick, false, PlayMode::NoLimit, AudioType::Effect);  // takes the second
  EXPECT_TRUE(player.IsLoaded(kPop)) << "no player holds the pop, yet it is kept";
  EXPECT_TRUE(player.IsLoaded(kClick));
  EXPECT_EQ(player.PlayerCount(), 2u);
  system.Update(1.0f);
  player.Play(kPop, false, PlayMode::NoLimit, AudioType::Effect);
  EXPECT_EQ(player.LoadCount(), 2) << "the pop and the click were each made once";
}

TEST_P(SoundPlayerTest, AMissingKeyPlaysNothing) {
  SoundPlayer player(system, TestSound);
  const LogLevel before = GetLogLevel();
  SetLogLevel(LogLevel::Error);
  // An EXPECT rather than an ASSERT, so a failure still reaches the line that restores the log
  // level.
  EXPECT_EQ(player.Play("Assets/Resources/Music/UI/Nothing.mp3", false, PlayMode::NoLimit, AudioType::Effect), nullptr);
  SetLogLevel(before);
  EXPECT_EQ(player.PlayerCount(), 0u);
  EXPECT_TRUE(system.DrainLog().empty());
}

// The parameter asks for a device: true runs as Dummy, false as Silent.
INSTANTIATE_TEST_SUITE_P(Device, SoundPlayerTest, ::testing::Values(true, false),
                         [](const auto& info) { return info.param ? std::string("Dummy") : std::string("Silent"); });

TEST(AudioSystemTest, SilentModeWorksWithoutADevice) {
  AudioSystem system;
  AudioSystemDesc desc;
  desc.silent = true;
  // False here means that no device was opened, not that the system is unusable: sources still
  // play and run out by Update, as the click does below.
  EXPECT_FALSE(system.Open(desc));
  EXPECT_FALSE(system.HasDevice());
  AudioSource& s = system.CreateSource();
  s.SetClip(TestSound(kClick));
  s.Play();
  EXPECT_TRUE(s.IsPlaying());
  system.Update(0.5f);
  EXPECT_FALSE(s.IsPlaying());
}

}  // namespace
}  // namespace engine
