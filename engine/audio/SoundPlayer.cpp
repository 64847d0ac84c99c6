/*
 * Plays sounds by key on a growing set of reusable sources. Play finds or loads the clip, has
 * GetPlayer choose and bind a player, then sets clip, loop and volume before starting it. Volumes
 * are kept here per type and handed to a source as its own volume.
 */
#include "engine/audio/SoundPlayer.h"

#include "engine/scene/Log.h"

namespace engine {

SoundPlayer::SoundPlayer(AudioSystem& system, ClipLoader loader) : m_system(system), m_loader(std::move(loader)) {
  if (!m_loader) m_loader = [](std::string_view) { return std::shared_ptr<AudioClip>(); };
}

float SoundPlayer::GetVolume(AudioType type) {
  auto it = m_volumes.find(int(type));
  if (it == m_volumes.end()) it = m_volumes.emplace(int(type), 1.0f).first;
  return it->second;
}

void SoundPlayer::SetVolume(AudioType type, float volume) {
  m_volumes[int(type)] = volume;
  // Idle players are passed over because GetPlayer sets the volume when it next hands them out.
  for (Player& p : m_players)
    if (p.type == type && p.source->IsPlaying()) p.source->SetVolume(volume);
}

SoundPlayer::Player& SoundPlayer::GetPlayer(const std::string& key, PlayMode mode, AudioType type) {
  // A key with no player yet falls through to the idle search, as in the other modes.
  if (mode == PlayMode::OnlyOne)
    for (Player& p : m_players)
      if (p.key == key) {
        // A fade-out leaves the source at volume 0, so it is restored here; the player keeps the
        // type it was bound with.
        p.source->SetVolume(GetVolume(p.type));
        return p;
      }
  Player* chosen = nullptr;
  for (Player& p : m_players)
    if (!p.source->IsPlaying()) {
      chosen = &p;
      break;
    }
  if (!chosen) {
    // Growing the vector can move the Player entries, so references to them last only until the
    // next push; the AudioSource pointers stay valid.
    m_players.push_back(Player{&m_system.CreateSource(), {}, type});
    chosen = &m_players.back();
  }
  chosen->key = key;
  chosen->type = type;
  chosen->source->SetType(type);
  chosen->source->SetVolume(GetVolume(type));
  return *chosen;
}

AudioSource* SoundPlayer::Play(const std::string& key, bool loop, PlayMode mode, AudioType type) {
  std::shared_ptr<AudioClip> clip;
  if (auto it = m_clips.find(key); it != m_clips.end()) {
    clip = it->second;
  } else {
    clip = m_loader(key);
    if (!clip) {
      CM_LOG_WARN("AUDIO", "no audio:%s", key.c_str());
      // A failed load is not cached, so the next Play of the key asks the loader again.
      return nullptr;
    }
    clip->key = key;
    ++m_loads;
    m_clips.emplace(key, clip);
  }
  Player& p = GetPlayer(key, mode, type);
  p.source->SetClip(clip);
  p.source->SetLoop(loop);
  p.source->SetVolume(GetVolume(p.type));
  if (mode == PlayMode::OneShot) p.source->PlayOneShot(clip);
  else p.source->Play();
  return p.source;
}

void SoundPlayer::Stop(const std::string& key, float fadeSeconds) {
  for (Player& p : m_players)
    if (p.key == key && p.source->IsPlaying()) p.source->FadeOut(fadeSeconds);
}

std::vector<AudioSource*> SoundPlayer::PlayersOf(const std::string& key) const {
  std::vector<AudioSource*> out;
  for (const Player& p : m_players)
    if (p.key == key) out.push_back(p.source);
  return out;
}

}  // namespace engine
