#pragma once
// The sound synthesizer: mono float buffers that sines, bells and noise bursts are mixed into,
// then scaled and turned into a 16-bit clip. Deterministic (no std distributions, no clocks), so
// every platform renders the same samples. The game's own sounds are recipes on top of it.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/audio/AudioClip.h"

namespace engine::synth {

constexpr int kRate = 44100;

struct Buffer {
  std::vector<float> s;
  explicit Buffer(float seconds);
  // The sample at `t` seconds, clamped to the buffer.
  size_t Index(float t) const;
};

// Deterministic white noise in -1..1.
struct Noise {
  uint32_t state = 0x12345678u;
  float Next();
};

float MidiHz(float note);

// A sine from f0 to f1 Hz (exponential glide) with an attack and an exponential decay per second;
// `harmonic2` mixes in the octave.
void Tone(Buffer& b, float t0, float dur, float f0, float f1, float amp, float attack, float decay,
          float harmonic2 = 0.0f);
// A soft bell: the fundamental plus the inharmonic partials of a small chime.
void Bell(Buffer& b, float t0, float f, float amp, float dur = 0.6f, float decay = 7.0f);
// A noise burst through a one-pole low-pass and high-pass.
void NoiseBurst(Buffer& b, Noise& n, float t0, float dur, float amp, float lowpass, float highpass, float decay);

// Scales the buffer so its loudest sample reaches `peak` (0..1) and makes it a clip.
std::shared_ptr<AudioClip> Finish(const Buffer& b, std::string key, float peak);
// A clip of that length without samples (AudioClip::silentSeconds), for a run nobody hears.
std::shared_ptr<AudioClip> SilentClip(std::string key, float seconds);

}  // namespace engine::synth
