#include "game/services/AudioMgr.h"

#include "engine/audio/AudioSystem.h"
#include "game/services/SoundRecipes.h"
#include "engine/scene/Scene.h"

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
  mgr->m_player = std::make_unique<engine::SoundPlayer>(device, [&device](std::string_view key) {
    return SoundRecipes::SynthesizeForKey(key, device.HasDevice());
  });
  g_instance = mgr;
  return mgr;
}

AudioMgr* AudioMgr::Instance() { return g_instance.Get(); }

void AudioMgr::Play(const std::string& name, bool loop, PlayType type, AudioType aType) {
  if (m_player) m_player->Play(name, loop, ToMode(type), aType);
}

void AudioMgr::Stop(const std::string& name, float Fadeout) {
  if (m_player) m_player->Stop(name, Fadeout);
}

void AudioMgr::SetVoice(AudioType type, float v) {
  if (m_player) m_player->SetVolume(type, v);
}

float AudioMgr::GetVoice(AudioType type) { return m_player ? m_player->GetVolume(type) : 1.0f; }

void AudioMgr::Update() {
  if (m_device) m_device->Update(GetScene().GetTime().unscaledDeltaTime);
}

void AudioMgr::OnDestroy() {
  m_player.reset();
}
