#pragma once
// Sounds by key: each clip is made once and cached, players are reused, one volume per audio
// type. This is the behaviour the game's audio manager is built on:
// - Play with PlayMode::OnlyOne reuses (and restarts) the player already bound to the key;
//   NoLimit and OneShot take the first idle player, or a new one when all are busy.
// - Clips stay cached for the session: a player taken over by another key keeps nothing from
//   being made again when the old key plays next (the game has a handful of short sounds).
// - A key with no sound logs "no audio:" + key and plays nothing.
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "engine/audio/AudioSystem.h"

namespace engine {

enum class PlayMode : uint8_t { OnlyOne = 0, NoLimit = 1, OneShot = 2 };

// Makes the clip of a key; null when the key has no sound. The game gives its recipes; without a
// loader no key has a sound.
using ClipLoader = std::function<std::shared_ptr<AudioClip>(std::string_view key)>;

class SoundPlayer {
 public:
  explicit SoundPlayer(AudioSystem& system, ClipLoader loader = {});

  // Returns the player used, or null when the key has no sound.
  AudioSource* Play(const std::string& key, bool loop, PlayMode mode, AudioType type);
  // Fades out and stops every playing player of the key over `fadeSeconds` (0: at once).
  void Stop(const std::string& key, float fadeSeconds);
  // Sets a type's volume, also on its players that are playing now.
  void SetVolume(AudioType type, float volume);
  // The type's volume; 1 when never set.
  float GetVolume(AudioType type);

  bool IsLoaded(const std::string& key) const { return m_clips.count(key) != 0; }
  size_t PlayerCount() const { return m_players.size(); }
  // Players bound to a key now.
  std::vector<AudioSource*> PlayersOf(const std::string& key) const;
  // How many clips the loader has made (cache hits do not count).
  int LoadCount() const { return m_loads; }
  AudioSystem& GetSystem() { return m_system; }

 private:
  struct Player {
    AudioSource* source = nullptr;
    std::string key;
    AudioType type = AudioType::Effect;
  };
  Player& GetPlayer(const std::string& key, PlayMode mode, AudioType type);

  AudioSystem& m_system;
  ClipLoader m_loader;
  std::vector<Player> m_players;  // creation order
  std::unordered_map<std::string, std::shared_ptr<AudioClip>> m_clips;
  std::unordered_map<int, float> m_volumes;
  int m_loads = 0;
};

}  // namespace engine
