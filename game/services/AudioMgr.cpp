#include "game/services/AudioMgr.h"

#include <chrono>

#include "engine/audio/AudioSystem.h"
#include "engine/scene/Scene.h"
#include "game/services/SoundRecipes.h"

namespace {
engine::WeakRef<AudioMgr> g_instance;

engine::PlayMode ToMode(PlayType type) {
  switch (type) {
    case PlayType::OnlyOne: return engine::PlayMode::OnlyOne;
    case PlayType::NoLimit: return engine::PlayMode::NoLimit;
    default: return engine::PlayMode::OneShot;
  }
}
}  // namespace

AudioMgr* AudioMgr::Create(engine::AssetLoader* assets, engine::AudioSystem& device) {
  engine::Scene* scene = engine::Scene::Current();
  if (!scene) return nullptr;
  auto* mgr = scene->CreateObject("AudioMgr")->AddComponent<AudioMgr>();
  mgr->m_assets = assets;
  mgr->m_device = &device;
  // The game's sounds are synthesised from their keys, so no audio files ship with it. With no
  // device nobody hears them: the tune is made at its length only, and start-up skips rendering it.
  // With one, the tune renders on its own thread while the game starts.
  if (device.HasDevice())
    mgr->m_tune = std::async(std::launch::async, [] {
                    return SoundRecipes::Synthesize(SoundRecipes::SynthSound::Music, "tune");
                  }).share();
  mgr->m_player = std::make_unique<engine::SoundPlayer>(device, [mgr, &device](std::string_view key) {
    SoundRecipes::SynthSound sound;
    if (mgr->m_tune.valid() && SoundRecipes::SynthSoundForKey(key, sound) && sound == SoundRecipes::SynthSound::Music)
      return mgr->m_tune.get();  // rendered by now: Play waits for it (see AudioMgr::Play)
    return SoundRecipes::SynthesizeForKey(key, device.HasDevice());
  });
  g_instance = mgr;
  return mgr;
}

AudioMgr* AudioMgr::Instance() { return g_instance.Get(); }

bool AudioMgr::IsTune(const std::string& name) const {
  SoundRecipes::SynthSound sound;
  return SoundRecipes::SynthSoundForKey(name, sound) && sound == SoundRecipes::SynthSound::Music;
}

bool AudioMgr::TuneReady() const {
  return !m_tune.valid() || m_tune.wait_for(std::chrono::seconds(0)) == std::future_status::ready;
}

void AudioMgr::Play(const std::string& name, bool loop, PlayType type, AudioType aType) {
  if (!m_player) return;
  if (IsTune(name) && !m_player->IsLoaded(name) && !TuneReady()) {
    m_pendingTune = PendingPlay{name, loop, type, aType};  // Update starts it once rendered
    return;
  }
  m_player->Play(name, loop, ToMode(type), aType);
}

void AudioMgr::Stop(const std::string& name, float Fadeout) {
  if (m_pendingTune && m_pendingTune->name == name) m_pendingTune.reset();
  if (m_player) m_player->Stop(name, Fadeout);
}

void AudioMgr::SetVoice(AudioType type, float v) {
  if (m_player) m_player->SetVolume(type, v);
}

float AudioMgr::GetVoice(AudioType type) { return m_player ? m_player->GetVolume(type) : 1.0f; }

void AudioMgr::Update() {
  if (m_pendingTune && TuneReady()) {
    const PendingPlay play = *m_pendingTune;
    m_pendingTune.reset();
    Play(play.name, play.loop, play.type, play.audioType);
  }
  if (m_device) m_device->Update(GetScene().GetTime().unscaledDeltaTime);
}

void AudioMgr::OnDestroy() {
  m_pendingTune.reset();
  m_player.reset();
  if (m_tune.valid()) m_tune.wait();  // the worker holds nothing of ours, but ends before we do
}
