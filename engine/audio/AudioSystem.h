#pragma once
// Sound output over SDL2_mixer. Sources (players) play clips once, looped or as overlapping
// one-shots; each source belongs to an audio type whose volume scales it. Playback state is kept
// by the system itself and advanced by Update(dt) with game time, so headless runs (the dummy
// driver, or no device at all) behave the same on every machine; the device only mirrors it.
//
// Without a device (Open failed, or silent mode asked for) everything works and is logged the
// same, only nothing is heard.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/audio/AudioClip.h"

namespace engine {

enum class AudioType : uint8_t { Back = 0, Effect = 1, Guide = 2 };
const char* AudioTypeName(AudioType type);  // "back", "effect", "guide"

// One started sound, as the automation `sounds` command reports it.
struct SoundEvent {
  std::string key;
  AudioType type = AudioType::Effect;
  bool loop = false;
};

class AudioSystem;

// A player. Owned by the AudioSystem and never destroyed while it lives (pointers stay valid).
class AudioSource {
 public:
  void SetClip(std::shared_ptr<AudioClip> clip) { m_clip = std::move(clip); }
  const std::shared_ptr<AudioClip>& GetClip() const { return m_clip; }
  void SetLoop(bool loop) { m_loop = loop; }
  bool GetLoop() const { return m_loop; }
  void SetType(AudioType type);
  AudioType GetType() const { return m_type; }
  // 0..1, multiplied by the type's volume on output.
  void SetVolume(float volume);
  float GetVolume() const { return m_volume; }

  // Starts the clip from the beginning (restarts it when playing).
  void Play();
  // Fires a clip that overlaps whatever the source plays; the source counts as playing until
  // its longest one-shot has ended.
  void PlayOneShot(const std::shared_ptr<AudioClip>& clip, float volumeScale = 1.0f);
  void Stop();
  // Lowers the volume to 0 over `seconds` of Update time, then stops; 0 stops now. The volume
  // stays 0 until set again.
  void FadeOut(float seconds);
  bool IsPlaying() const { return m_playing || m_oneShotLeft > 0.0f; }
  bool IsFading() const { return m_fadeTime > 0.0f; }
  int GetChannel() const { return m_channel; }

 private:
  friend class AudioSystem;
  AudioSource(AudioSystem& system, int channel) : m_system(system), m_channel(channel) {}
  void Advance(float dt);
  void ApplyVolume();

  AudioSystem& m_system;
  int m_channel;
  std::shared_ptr<AudioClip> m_clip;
  AudioType m_type = AudioType::Effect;
  bool m_loop = false;
  bool m_playing = false;
  float m_volume = 1.0f;
  float m_position = 0.0f;  // seconds into the clip
  float m_oneShotLeft = 0.0f;
  float m_fadeTime = 0.0f, m_fadeLeft = 0.0f, m_fadeFrom = 0.0f;
};

struct AudioSystemDesc {
  bool silent = false;  // never open a device
  // SDL audio driver to use ("dummy" headless) unless SDL_AUDIODRIVER names one; empty: SDL's choice.
  std::string driver;
  int frequency = 44100;
  int maxOneShots = 16;  // overlapping one-shots on the device
};

class AudioSystem {
 public:
  AudioSystem() = default;
  ~AudioSystem();
  AudioSystem(const AudioSystem&) = delete;
  AudioSystem& operator=(const AudioSystem&) = delete;

  // Opens the audio device (SDL_AUDIODRIVER=dummy works headless). Returns false and stays in
  // silent mode when no device opens; the system is usable either way.
  bool Open(const AudioSystemDesc& desc = {});
  void Close();
  bool HasDevice() const { return m_device; }

  // A new source (channel); sources live as long as the system.
  AudioSource& CreateSource();
  size_t SourceCount() const { return m_sources.size(); }
  AudioSource& GetSource(size_t i) { return *m_sources[i]; }

  void SetTypeVolume(AudioType type, float volume);
  float GetTypeVolume(AudioType type) const { return m_typeVolume[size_t(type)]; }

  // Advances playback and fades by dt seconds (call once per frame with the frame time).
  void Update(float dt);

  // Sounds started since the last call, in order.
  std::vector<SoundEvent> DrainLog();
  size_t PendingLogSize() const { return m_log.size(); }

 private:
  friend class AudioSource;
  void* ChunkFor(const std::shared_ptr<AudioClip>& clip);
  void Record(const AudioClip& clip, AudioType type, bool loop);
  void DeviceVolume(int channel, float v);

  bool m_device = false;
  bool m_ownsAudioSubsystem = false;
  int m_maxOneShots = 16;
  std::vector<std::unique_ptr<AudioSource>> m_sources;
  std::vector<std::shared_ptr<AudioClip>> m_clipsWithChunks;
  float m_typeVolume[3] = {1.0f, 1.0f, 1.0f};
  std::vector<SoundEvent> m_log;
};

}  // namespace engine
