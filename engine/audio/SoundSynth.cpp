#include "engine/audio/SoundSynth.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <memory>

namespace engine::synth {

namespace {
constexpr float kTwoPi = 6.28318530718f;
}  // namespace

Buffer::Buffer(float seconds) : s(size_t(std::max(0.0f, seconds) * kRate), 0.0f) {}

size_t Buffer::Index(float t) const { return std::min(s.size(), size_t(std::max(0.0f, t) * kRate)); }

float Noise::Next() {
  state = state * 1664525u + 1013904223u;
  return float(int32_t(state)) / 2147483648.0f;
}

float MidiHz(float note) { return 440.0f * std::pow(2.0f, (note - 69.0f) / 12.0f); }

// A sine with an exponential pitch glide and an attack / exponential decay envelope.
// Everything advances by a per-sample factor instead of calling pow / exp / sin per sample: the
// background tune alone is seconds of audio, rendered while the game starts.
void Tone(Buffer& b, float t0, float dur, float f0, float f1, float amp, float attack, float decay, float harmonic2) {
  const size_t i0 = b.Index(t0), i1 = b.Index(t0 + dur);
  if (i1 <= i0) return;
  const bool glides = f1 != f0 && f0 > 0.0f && dur > 0.0f;
  const double glideStep = glides ? std::pow(double(f1) / double(f0), 1.0 / (double(dur) * kRate)) : 1.0;
  const double decayStep = std::exp(-double(decay) / kRate);
  // The phasor (cos, sin) of the running phase; sin(2 phase) = 2 sin cos gives the octave.
  double c = 1.0, sn = 0.0, f = f0, env = 1.0;
  double stepC = std::cos(kTwoPi * f / kRate), stepS = std::sin(kTwoPi * f / kRate);
  for (size_t i = i0; i < i1; ++i) {
    const float t = float(i - i0) / kRate;
    if (glides) {
      stepC = std::cos(kTwoPi * f / kRate);
      stepS = std::sin(kTwoPi * f / kRate);
    }
    const double nc = c * stepC - sn * stepS;
    sn = sn * stepC + c * stepS;
    c = nc;
    if (((i - i0) & 1023u) == 1023u) {  // keep the phasor on the unit circle
      const double r = 1.0 / std::sqrt(c * c + sn * sn);
      c *= r, sn *= r;
    }
    const float attackGain = t < attack ? t / attack : 1.0f;
    const float tail = std::min(1.0f, (dur - t) / 0.004f);  // no click at the cut
    b.s[i] += amp * attackGain * float(env) * tail * float(sn + harmonic2 * 2.0 * sn * c);
    f *= glideStep;
    env *= decayStep;
  }
}

// A soft bell: fundamental plus the inharmonic partials of a small chime.
void Bell(Buffer& b, float t0, float f, float amp, float dur, float decay) {
  Tone(b, t0, dur, f, f, amp, 0.003f, decay);
  Tone(b, t0, dur * 0.6f, f * 2.76f, f * 2.76f, amp * 0.28f, 0.002f, decay * 1.8f);
  Tone(b, t0, dur * 0.4f, f * 5.4f, f * 5.4f, amp * 0.1f, 0.001f, decay * 3.0f);
}

// Band-limited noise burst (one-pole high- and low-pass).
void NoiseBurst(Buffer& b, Noise& n, float t0, float dur, float amp, float lowpass, float highpass, float decay) {
  size_t i0 = b.Index(t0), i1 = b.Index(t0 + dur);
  float lp = 0.0f, hpPrev = 0.0f, hpOut = 0.0f;
  const float a = std::exp(-kTwoPi * lowpass / kRate);
  const float h = std::exp(-kTwoPi * highpass / kRate);
  for (size_t i = i0; i < i1; ++i) {
    float t = float(i - i0) / kRate;
    lp = (1.0f - a) * n.Next() + a * lp;
    hpOut = h * (hpOut + lp - hpPrev);
    hpPrev = lp;
    float env = std::min(1.0f, t / 0.002f) * std::exp(-t * decay) * std::min(1.0f, (dur - t) / 0.004f);
    b.s[i] += amp * env * hpOut;
  }
}

std::shared_ptr<AudioClip> Finish(const Buffer& b, std::string key, float peak) {
  float m = 0.0f;
  for (float v : b.s) m = std::max(m, std::fabs(v));
  const float gain = m > 0.0f ? peak / m : 0.0f;
  auto clip = std::make_shared<AudioClip>();
  clip->key = std::move(key);
  clip->sampleRate = kRate;
  clip->samples.resize(b.s.size());
  for (size_t i = 0; i < b.s.size(); ++i)
    clip->samples[i] = int16_t(std::lround(std::clamp(b.s[i] * gain, -1.0f, 1.0f) * 32767.0f));
  return clip;
}

std::shared_ptr<AudioClip> SilentClip(std::string key, float seconds) {
  auto clip = std::make_shared<AudioClip>();
  clip->key = std::move(key);
  clip->sampleRate = kRate;
  clip->silentSeconds = float(size_t(std::max(0.0f, seconds) * kRate)) / float(kRate);
  return clip;
}

}  // namespace engine::synth

namespace engine {

float AudioClip::Peak() const {
  int m = 0;
  for (int16_t s : samples) m = std::max(m, std::abs(int(s)));
  return float(m) / 32767.0f;
}

}  // namespace engine
