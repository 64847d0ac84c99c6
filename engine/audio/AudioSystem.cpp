/*
 * Keeps playback state in plain fields that Update moves on, and mirrors it to SDL_mixer while a
 * device is open. Each source plays on the mixer channel equal to its index; those channels are
 * reserved, and one-shots share the free ones above them. Starting a sound logs it, then turns the
 * clip into a mixer chunk on first use, which stays on the clip until Close. Sources may be
 * created before or after Open, as both resize the channel set.
 */
#include "engine/audio/AudioSystem.h"

#include <SDL2/SDL.h>
#include <SDL2/SDL_mixer.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>

#include "engine/scene/Log.h"

namespace engine {

namespace {
// Shifts out the lowest byte first, the order WAV headers use, whatever the machine's own byte
// order.
void Put32(std::vector<uint8_t>& b, uint32_t v) {
  for (int i = 0; i < 4; ++i) b.push_back(uint8_t(v >> (8 * i)));
}
void Put16(std::vector<uint8_t>& b, uint16_t v) {
  b.push_back(uint8_t(v));
  b.push_back(uint8_t(v >> 8));
}
// A mono 16-bit WAV in memory; the mixer converts it to the device format on load.
std::vector<uint8_t> WavBytes(const AudioClip& clip) {
  std::vector<uint8_t> b;
  // Two bytes a sample. 100 samples give data = 200, a RIFF size of 236 (all that follows that
  // field) and 244 bytes in total.
  const uint32_t data = uint32_t(clip.samples.size() * 2);
  b.reserve(44 + data);
  b.insert(b.end(), {'R', 'I', 'F', 'F'});
  Put32(b, 36 + data);
  b.insert(b.end(), {'W', 'A', 'V', 'E', 'f', 'm', 't', ' '});
  Put32(b, 16);
  // Format 1 is plain PCM; the next 1 is the channel count.
  Put16(b, 1);
  Put16(b, 1);
  Put32(b, uint32_t(clip.sampleRate));
  // Bytes per second for one 16-bit channel: 88200 at 44100 Hz.
  Put32(b, uint32_t(clip.sampleRate * 2));
  Put16(b, 2);
  Put16(b, 16);
  b.insert(b.end(), {'d', 'a', 't', 'a'});
  Put32(b, data);
  const size_t at = b.size();
  b.resize(at + data);
  std::memcpy(b.data() + at, clip.samples.data(), data);
  return b;
}
}  // namespace

const char* AudioTypeName(AudioType type) {
  switch (type) {
    case AudioType::Back: return "back";
    case AudioType::Effect: return "effect";
    case AudioType::Guide: return "guide";
  }
  return "effect";
}

void AudioSource::SetType(AudioType type) {
  m_type = type;
  ApplyVolume();
}

void AudioSource::SetVolume(float volume) {
  m_volume = std::clamp(volume, 0.0f, 1.0f);
  // Drops a running fade, or the next Advance would overwrite the new volume with the fade's own.
  m_fadeTime = m_fadeLeft = 0.0f;
  ApplyVolume();
}

void AudioSource::ApplyVolume() { m_system.DeviceVolume(m_channel, m_volume * m_system.GetTypeVolume(m_type)); }

void AudioSource::Play() {
  if (!m_clip) return;
  // State and log are updated before the device is looked at, so a silent run reports the same as
  // an audible one.
  m_playing = true;
  m_position = 0.0f;
  m_fadeTime = m_fadeLeft = 0.0f;
  m_system.Record(*m_clip, m_type, m_loop);
  if (m_system.m_device) {
    if (void* chunk = m_system.ChunkFor(m_clip)) {
      // Volumes set while no device was open never reached the channel, so it is sent again before
      // the sound starts.
      ApplyVolume();
      Mix_PlayChannel(m_channel, static_cast<Mix_Chunk*>(chunk), m_loop ? -1 : 0);
    }
  }
}

void AudioSource::PlayOneShot(const std::shared_ptr<AudioClip>& clip, float volumeScale) {
  if (!clip) return;
  // The longest one-shot decides: with 0.5 s left, a new 0.2 s clip leaves it at 0.5.
  m_oneShotLeft = std::max(m_oneShotLeft, clip->Duration());
  m_system.Record(*clip, m_type, false);
  if (!m_system.m_device) return;
  if (void* chunk = m_system.ChunkFor(clip)) {
    // -1 asks for the first free unreserved channel. When all are busy the result is negative and
    // the device skips the sound, though it is already logged and timed.
    int ch = Mix_PlayChannel(-1, static_cast<Mix_Chunk*>(chunk), 0);
    // The channel is known only after the start, and may still carry the volume of an earlier
    // one-shot.
    if (ch >= 0)
      Mix_Volume(ch, int(std::clamp(m_volume * volumeScale * m_system.GetTypeVolume(m_type), 0.0f, 1.0f) *
                         MIX_MAX_VOLUME));
  }
}

void AudioSource::Stop() {
  m_playing = false;
  m_oneShotLeft = 0.0f;
  m_position = 0.0f;
  m_fadeTime = m_fadeLeft = 0.0f;
  if (m_system.m_device) Mix_HaltChannel(m_channel);
}

void AudioSource::FadeOut(float seconds) {
  if (!IsPlaying()) return;
  if (seconds <= 0.0f) {
    m_volume = 0.0f;
    ApplyVolume();
    Stop();
    return;
  }
  m_fadeTime = m_fadeLeft = seconds;
  m_fadeFrom = m_volume;
}

void AudioSource::Advance(float dt) {
  // Counted down first, so a one-shot that ends in this step already makes IsPlaying false below.
  if (m_oneShotLeft > 0.0f) m_oneShotLeft = std::max(0.0f, m_oneShotLeft - dt);
  if (!IsPlaying()) return;
  if (m_fadeTime > 0.0f) {
    m_fadeLeft -= dt;
    if (m_fadeLeft <= 0.0f) {
      m_volume = 0.0f;
      ApplyVolume();
      Stop();
      return;
    }
    // Linear in the time left: from 0.8 over 2 s, after 0.5 s it is 0.8 * (1.5 / 2) = 0.6.
    m_volume = m_fadeFrom * (m_fadeLeft / m_fadeTime);
    ApplyVolume();
  }
  // Only a one-shot is sounding; the clip position has nothing to follow.
  if (!m_playing) return;
  m_position += dt;
  const float duration = m_clip ? m_clip->Duration() : 0.0f;
  // No clip counts as 0 seconds and ends at once. A loop keeps its overshoot (5 s into a 2 s clip
  // becomes 1 s), and the duration check below stops a zero length from looping forever.
  if (!m_loop && m_position >= duration) {
    m_playing = false;
    m_position = 0.0f;
  } else if (m_loop && duration > 0.0f) {
    while (m_position >= duration) m_position -= duration;
  }
}

AudioSystem::~AudioSystem() { Close(); }

bool AudioSystem::Open(const AudioSystemDesc& desc) {
  Close();
  m_maxOneShots = std::max(0, desc.maxOneShots);
  if (desc.silent) return false;
  if (!desc.driver.empty() && !std::getenv("SDL_AUDIODRIVER")) SDL_SetHint(SDL_HINT_AUDIODRIVER, desc.driver.c_str());
  if (!SDL_WasInit(SDL_INIT_AUDIO)) {
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
      CM_LOG_WARN("AUDIO", "no audio driver (%s); sounds are silent", SDL_GetError());
      return false;
    }
    // Remembers that the subsystem was started here, so Close leaves one started elsewhere
    // running.
    m_ownsAudioSubsystem = true;
  }
  if (Mix_OpenAudio(desc.frequency, MIX_DEFAULT_FORMAT, 2, 1024) != 0) {
    CM_LOG_WARN("AUDIO", "cannot open the audio device (%s); sounds are silent", Mix_GetError());
    if (m_ownsAudioSubsystem) SDL_QuitSubSystem(SDL_INIT_AUDIO);
    m_ownsAudioSubsystem = false;
    return false;
  }
  m_device = true;
  // Allocation comes before the reservation, which cannot exceed the channels that exist. Three
  // sources and 16 one-shots make 19 channels, with 0 to 2 reserved.
  Mix_AllocateChannels(int(m_sources.size()) + m_maxOneShots);
  Mix_ReserveChannels(int(m_sources.size()));
  CM_LOG_INFO("AUDIO", "audio device open (%s)", SDL_GetCurrentAudioDriver() ? SDL_GetCurrentAudioDriver() : "?");
  return true;
}

void AudioSystem::Close() {
  if (m_device) {
    // Playback halts and chunks are freed before the mixer closes. Clearing each chunk pointer
    // lets ChunkFor build a new one after the next Open.
    Mix_HaltChannel(-1);
    for (auto& clip : m_clipsWithChunks) {
      Mix_FreeChunk(static_cast<Mix_Chunk*>(clip->chunk));
      clip->chunk = nullptr;
    }
    m_clipsWithChunks.clear();
    Mix_CloseAudio();
    m_device = false;
  }
  if (m_ownsAudioSubsystem) SDL_QuitSubSystem(SDL_INIT_AUDIO);
  m_ownsAudioSubsystem = false;
}

AudioSource& AudioSystem::CreateSource() {
  // The size before the push is the new source's index and channel. Holding sources by pointer
  // keeps returned references valid when the vector grows.
  m_sources.push_back(std::unique_ptr<AudioSource>(new AudioSource(*this, int(m_sources.size()))));
  if (m_device) {
    Mix_AllocateChannels(int(m_sources.size()) + m_maxOneShots);
    Mix_ReserveChannels(int(m_sources.size()));
    // This channel was open to one-shots until now and may have kept the volume of one.
    Mix_Volume(m_sources.back()->m_channel, MIX_MAX_VOLUME);
  }
  return *m_sources.back();
}

void AudioSystem::SetTypeVolume(AudioType type, float volume) {
  m_typeVolume[size_t(type)] = std::clamp(volume, 0.0f, 1.0f);
  for (auto& s : m_sources)
    if (s->m_type == type) s->ApplyVolume();
}

void AudioSystem::Update(float dt) {
  if (dt <= 0.0f) return;
  for (auto& s : m_sources) s->Advance(dt);
}

std::vector<SoundEvent> AudioSystem::DrainLog() {
  std::vector<SoundEvent> out;
  out.swap(m_log);
  return out;
}

// At 4096 entries the oldest 1024 are dropped, which leaves 3073 after the push.
void AudioSystem::Record(const AudioClip& clip, AudioType type, bool loop) {
  // Bounded so a run that never drains the log does not grow without end.
  if (m_log.size() >= 4096) m_log.erase(m_log.begin(), m_log.begin() + 1024);
  m_log.push_back(SoundEvent{clip.key, type, loop});
}

void* AudioSystem::ChunkFor(const std::shared_ptr<AudioClip>& clipPtr) {
  AudioClip& clip = *clipPtr;
  if (clip.chunk) return clip.chunk;
  if (!m_device || clip.samples.empty()) return nullptr;
  std::vector<uint8_t> wav = WavBytes(clip);
  // Reads wav in place without a copy, so wav must outlive the load; the second argument of
  // Mix_LoadWAV_RW closes rw.
  SDL_RWops* rw = SDL_RWFromConstMem(wav.data(), int(wav.size()));
  Mix_Chunk* chunk = rw ? Mix_LoadWAV_RW(rw, 1) : nullptr;
  if (!chunk) {
    CM_LOG_WARN("AUDIO", "[%s] cannot load the sound into the mixer: %s", clip.key.c_str(), Mix_GetError());
    return nullptr;
  }
  clip.chunk = chunk;
  // The clip stays alive while the mixer holds its chunk.
  m_clipsWithChunks.push_back(clipPtr);
  return chunk;
}

void AudioSystem::DeviceVolume(int channel, float v) {
  // Adding 0.5 rounds to the nearest step: 0.7 * 128 = 89.6 becomes 90.
  if (m_device) Mix_Volume(channel, int(std::clamp(v, 0.0f, 1.0f) * MIX_MAX_VOLUME + 0.5f));
}

}  // namespace engine
