#pragma once
// A sound in memory: 16-bit mono PCM made by the synthesizer (no audio files ship with the game).
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace engine {

struct AudioClip {
  std::string key;
  int sampleRate = 44100;
  std::vector<int16_t> samples;  // mono
  float silentSeconds = 0.0f;    // the length of a clip made without its samples (nobody hears it)
  void* chunk = nullptr;         // Mix_Chunk, created when a device is open; owned by AudioSystem

  float Duration() const {
    if (samples.empty()) return silentSeconds;
    return sampleRate > 0 ? float(samples.size()) / float(sampleRate) : 0.0f;
  }
  // Largest absolute sample as a fraction of full scale (effects stay well below 1).
  float Peak() const;
};

}  // namespace engine
