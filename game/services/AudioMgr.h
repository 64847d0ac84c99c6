#pragma once
// The game's sounds, addressed by their asset keys (MusicPath). Sounds are made once and stay
// cached for the session; players are reused; one volume per audio type. Whether a sound plays at
// all is the caller's decision (the sound and music switches of the settings).
// With an audio device the background tune (seconds of audio) is rendered on a worker thread from
// start-up on, so it never holds up a frame: asked for before it is ready, it starts when it is.
#include <future>
#include <memory>
#include <optional>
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

  struct PendingPlay {
    std::string name;
    bool loop = false;
    PlayType type = PlayType::OnlyOne;
    AudioType audioType = AudioType::Back;
  };
  bool IsTune(const std::string& name) const;
  bool TuneReady() const;
  std::shared_future<std::shared_ptr<engine::AudioClip>> m_tune;  // valid while rendering or rendered
  std::optional<PendingPlay> m_pendingTune;                        // asked for before it was ready
};
