#include "game/services/AudioMgr.h"

#include <gtest/gtest.h>

#include <chrono>
#include <thread>

#include "engine/audio/AudioSystem.h"
#include "engine/scene/Log.h"
#include "engine/scene/Scene.h"
#include "game/core/MusicPath.h"

namespace {

class AudioMgrTest : public ::testing::Test {
 protected:
  void SetUp() override {
    engine::SetLogLevel(engine::LogLevel::Error);
    engine::AudioSystemDesc desc;
    desc.driver = "dummy";
    if (!device.Open(desc)) GTEST_SKIP() << "no audio device, not even the dummy one";
    scene.MakeCurrent();
    audio = AudioMgr::Create(nullptr, device);
    ASSERT_NE(audio, nullptr);
  }
  // Frames until the tune has started (or a generous cap of frames has passed).
  void StepUntilLogged() {
    for (int i = 0; i < 1000 && device.PendingLogSize() == 0; ++i) {
      scene.Step(0.02f);
      std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
  }
  engine::AudioSystem device;
  engine::Scene scene;
  AudioMgr* audio = nullptr;
};

// With a device the tune renders on its own thread: asking for it returns at once, and it starts,
// looping, with its real samples, once rendered; an effect asked for meanwhile plays at once.
TEST_F(AudioMgrTest, TheTuneStartsWhenRenderedWithoutHoldingUpAFrame) {
  audio->Play(MusicPath::HallBgAudio, true, PlayType::OnlyOne, AudioType::Back);
  audio->Play(MusicPath::TwoToOne, false, PlayType::OnShot, AudioType::Effect);
  StepUntilLogged();
  std::vector<engine::SoundEvent> log = device.DrainLog();
  for (int i = 0; i < 1000 && log.size() < 2; ++i) {
    scene.Step(0.02f);
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
    for (auto& e : device.DrainLog()) log.push_back(e);
  }
  ASSERT_EQ(log.size(), 2u);
  bool tune = false;
  for (const auto& e : log)
    if (e.key == MusicPath::HallBgAudio) tune = e.loop && e.type == AudioType::Back;
  EXPECT_TRUE(tune);
  const auto players = audio->GetPlayer()->PlayersOf(MusicPath::HallBgAudio);
  ASSERT_EQ(players.size(), 1u);
  EXPECT_GT(players[0]->GetClip()->Peak(), 0.1f) << "the real tune, not a silent stand-in";
  EXPECT_TRUE(players[0]->IsPlaying());
}

TEST_F(AudioMgrTest, StoppingTheTuneBeforeItIsRenderedCancelsIt) {
  audio->Play(MusicPath::HallBgAudio, true, PlayType::OnlyOne, AudioType::Back);
  audio->Stop(MusicPath::HallBgAudio, 0.0f);
  for (int i = 0; i < 200; ++i) {
    scene.Step(0.02f);
    std::this_thread::sleep_for(std::chrono::milliseconds(2));
  }
  for (const engine::AudioSource* p : audio->GetPlayer()->PlayersOf(MusicPath::HallBgAudio))
    EXPECT_FALSE(p->IsPlaying()) << "the tune stays stopped once it is rendered";
}

}  // namespace
