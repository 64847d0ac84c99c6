#pragma once
// The game's sounds, addressed by their asset keys (MusicPath). Sounds load once and stay cached
// while a player is bound to them; players are reused; one volume per audio type. Whether a sound
// plays at all is the caller's decision (the sound and music switches of the settings).
#include <memory>
#include <string>

#include "engine/audio/SoundPlayer.h"
#include "engine/scene/Component.h"

namespace engine {
class AssetLoader;
class AudioSystem;
}  // namespace engine

enum class PlayType { OnlyOne = 0, NoLimit = 1, OnShot = 2 };
using AudioType = engine::AudioType;  // back, effect, guide

class AudioMgr : public engine::Component {
 public:
  // Creates the scene object "AudioMgr" with the manager, playing through `device`.
  static AudioMgr* Create(engine::AssetLoader* assets, engine::AudioSystem& device);
  static AudioMgr* Instance();

  void Play(const std::string& name, bool loop, PlayType type, AudioType aType);
  // Fades out and stops every playing player of that sound; 0 stops at once.
  void Stop(const std::string& name, float Fadeout);
  void SetVoice(AudioType type, float v);
  float GetVoice(AudioType type);

  engine::SoundPlayer* GetPlayer() { return m_player.get(); }

 protected:
  void Update() override;
  void OnDestroy() override;

 private:
  engine::AssetLoader* m_assets = nullptr;
  engine::AudioSystem* m_device = nullptr;
  std::unique_ptr<engine::SoundPlayer> m_player;
};
