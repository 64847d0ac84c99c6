/*
 * Builds the game's sounds in code, from tones, noise bursts and bells. A key is normalised by
 * CanonicalKey and looked up in kKeys; Render draws the sound found there into a buffer, and
 * Synthesize has that buffer turned into a clip at a chosen peak. SynthSoundForKey does the lookup
 * alone, which is how AudioMgr recognises the tune. RegisterGameSounds offers the same path to the
 * asset loader.
 */
#include "game/services/SoundRecipes.h"

#include <memory>

#include "engine/audio/SoundSynth.h"
#include "engine/platform/AssetLoader.h"

namespace SoundRecipes {

namespace {

using engine::AudioClip;
using engine::synth::Bell;
using engine::synth::Buffer;
using engine::synth::MidiHz;
using engine::synth::Noise;
using engine::synth::NoiseBurst;
using engine::synth::Tone;
constexpr int kRate = engine::synth::kRate;

// The background tune: eight bars of a soft I-vi-IV-V in C with a plucked pentatonic melody;
// every note dies out before the loop point so the loop joins without a seam.
void Music(Buffer& b) {
  // A beat is 0.6 s, so a bar lasts 2.4 s and the eight bars 19.2 s. kMusicSeconds repeats this
  // sum, so a change of tempo has to be made in both places.
  const float beat = 60.0f / 100.0f;
  // MIDI note numbers, one triad per bar, the four played twice. The root stands first because the
  // bass below is taken from c[0].
  const int chords[4][3] = {{60, 64, 67}, {57, 60, 64}, {53, 57, 60}, {55, 59, 62}};
  // One entry per beat, 0 being a rest: entry 28, the last note, sounds at 16.8 s and the three
  // beats after it have no melody.
  const int melody[32] = {76, 0, 79, 76, 74, 0, 72, 0, 72, 0, 76, 74, 72, 0, 69, 0,
                          69, 0, 72, 74, 76, 0, 74, 72, 74, 0, 71, 0, 67, 0, 0, 0};
  Noise n;
  for (int bar = 0; bar < 8; ++bar) {
    const int* c = chords[bar % 4];
    const float t = float(bar) * 4.0f * beat;
    for (int k = 0; k < 3; ++k) {
      // Pad: slow attack, long soft release inside the bar.
      Tone(b, t, 4.0f * beat - 0.02f, MidiHz(float(c[k])), MidiHz(float(c[k])), 0.10f, 0.35f, 0.55f, 0.15f);
    }
    // The bass plays the root two octaves down for half the bar, then the note seven semitones
    // above that: a root of 60 gives 36, then 43.
    Tone(b, t, 2.0f * beat, MidiHz(float(c[0] - 24)), MidiHz(float(c[0] - 24)), 0.22f, 0.01f, 2.0f, 0.3f);
    // Ending 0.02 s short of the bar line, as the pad does, puts the end of the last bar's note at
    // 19.18 s, before the loop point.
    Tone(b, t + 2.0f * beat, 2.0f * beat - 0.02f, MidiHz(float(c[0] - 17)), MidiHz(float(c[0] - 17)), 0.16f, 0.01f,
         2.2f, 0.3f);
    // Soft shaker on the off-beats.
    for (int q = 0; q < 4; ++q) NoiseBurst(b, n, t + (float(q) + 0.5f) * beat, 0.06f, 0.04f, 9000.0f, 4000.0f, 60.0f);
  }
  for (int i = 0; i < 32; ++i) {
    const int note = melody[i];
    if (note == 0) continue;
    const float t = float(i) * beat;
    // A note needs 0.9 s of room before the buffer ends. At the present length none is skipped, as
    // the last one is over at 17.7 s; a shorter buffer would lose its late notes.
    if (t + 0.9f > float(b.s.size()) / kRate) continue;
    Bell(b, t, MidiHz(float(note)), 0.16f, 0.9f, 4.5f);
  }
}

// Render and the silent clip both take their length from here, so the tune lasts equally long with
// or without samples.
constexpr float kMusicSeconds = 8.0f * 4.0f * 60.0f / 100.0f;  // eight bars of four beats at 100 bpm

// Each case first sizes its own buffer in seconds, then mixes sounds into it at their start times.
// A new sound needs a case here: without one the result is null, and Synthesize dereferences it.
std::unique_ptr<Buffer> Render(SynthSound sound) {
  std::unique_ptr<Buffer> out;
  // Made per call, so a render on AudioMgr's worker thread shares no generator with one on the
  // main thread.
  Noise n;
  switch (sound) {
    case SynthSound::Click: {
      out = std::make_unique<Buffer>(0.07f);
      Tone(*out, 0, 0.06f, 1800.0f, 1200.0f, 0.6f, 0.0015f, 70.0f);
      NoiseBurst(*out, n, 0, 0.02f, 0.3f, 6000.0f, 1500.0f, 200.0f);
      break;
    }
    case SynthSound::Toast: {
      out = std::make_unique<Buffer>(0.16f);
      Tone(*out, 0, 0.07f, 880.0f, 990.0f, 0.5f, 0.004f, 30.0f);
      Tone(*out, 0.06f, 0.1f, 1318.5f, 1318.5f, 0.4f, 0.004f, 30.0f);
      break;
    }
    case SynthSound::Pop: {
      out = std::make_unique<Buffer>(0.22f);
      Tone(*out, 0, 0.2f, 320.0f, 980.0f, 0.8f, 0.002f, 22.0f, 0.25f);
      NoiseBurst(*out, n, 0, 0.03f, 0.25f, 5000.0f, 800.0f, 120.0f);
      Bell(*out, 0.03f, 1568.0f, 0.18f, 0.18f, 18.0f);
      break;
    }
    case SynthSound::Thud: {
      out = std::make_unique<Buffer>(0.2f);
      Tone(*out, 0, 0.18f, 110.0f, 55.0f, 0.9f, 0.002f, 24.0f);
      NoiseBurst(*out, n, 0, 0.05f, 0.35f, 900.0f, 60.0f, 70.0f);
      break;
    }
    case SynthSound::CoinChime: {
      out = std::make_unique<Buffer>(0.55f);
      const float notes[3] = {88, 91, 96};  // E6 G6 C7
      for (int i = 0; i < 3; ++i) Bell(*out, float(i) * 0.07f, MidiHz(notes[i]), 0.35f, 0.4f, 9.0f);
      break;
    }
    case SynthSound::CoinCount: {
      out = std::make_unique<Buffer>(0.5f);
      // Six semitone steps, 84 to 89, spaced 0.07 s apart; the last starts at 0.35 s and is over
      // at 0.47 s, inside the 0.5 s buffer.
      for (int i = 0; i < 6; ++i) Bell(*out, float(i) * 0.07f, MidiHz(84.0f + float(i)), 0.25f, 0.12f, 25.0f);
      break;
    }
    case SynthSound::GemSparkle: {
      out = std::make_unique<Buffer>(0.6f);
      const float notes[6] = {91, 95, 98, 103, 100, 107};
      for (int i = 0; i < 6; ++i) Bell(*out, float(i) * 0.045f, MidiHz(notes[i]), 0.22f, 0.35f, 10.0f);
      NoiseBurst(*out, n, 0, 0.35f, 0.05f, 14000.0f, 7000.0f, 9.0f);
      break;
    }
    case SynthSound::StarSparkle: {
      out = std::make_unique<Buffer>(0.5f);
      const float notes[4] = {96, 100, 103, 108};
      for (int i = 0; i < 4; ++i) Bell(*out, float(i) * 0.05f, MidiHz(notes[i]), 0.25f, 0.3f, 11.0f);
      break;
    }
    case SynthSound::CardFlip: {
      out = std::make_unique<Buffer>(0.18f);
      NoiseBurst(*out, n, 0, 0.12f, 0.6f, 4000.0f, 700.0f, 25.0f);
      Tone(*out, 0.1f, 0.05f, 900.0f, 700.0f, 0.3f, 0.001f, 60.0f);
      break;
    }
    case SynthSound::CardReward: {
      out = std::make_unique<Buffer>(0.7f);
      NoiseBurst(*out, n, 0, 0.12f, 0.5f, 4000.0f, 700.0f, 25.0f);
      const float notes[3] = {79, 83, 86};
      for (int i = 0; i < 3; ++i) Bell(*out, 0.12f + float(i) * 0.08f, MidiHz(notes[i]), 0.3f, 0.45f, 7.0f);
      break;
    }
    case SynthSound::WheelTick: {
      // Ticks that slow down like a wheel coming to rest.
      out = std::make_unique<Buffer>(3.0f);
      // Each gap is 4.5 percent longer than the one before, growing from 0.045 s to about 0.16 s,
      // which makes 31 ticks with the last near 2.75 s. The 2.85 s limit leaves room for a whole
      // 0.03 s tick in the 3 s buffer.
      float t = 0.0f, gap = 0.045f;
      while (t < 2.85f) {
        Tone(*out, t, 0.03f, 2400.0f, 1800.0f, 0.35f, 0.0008f, 140.0f);
        NoiseBurst(*out, n, t, 0.015f, 0.15f, 8000.0f, 2000.0f, 300.0f);
        t += gap;
        gap *= 1.045f;
      }
      break;
    }
    case SynthSound::WheelWin: {
      out = std::make_unique<Buffer>(1.0f);
      const float notes[4] = {72, 76, 79, 84};
      for (int i = 0; i < 4; ++i) Bell(*out, float(i) * 0.09f, MidiHz(notes[i]), 0.3f, 0.6f, 5.0f);
      break;
    }
    case SynthSound::RewardPanel: {
      out = std::make_unique<Buffer>(0.9f);
      const float notes[4] = {72, 76, 79, 84};
      for (int i = 0; i < 4; ++i) Tone(*out, float(i) * 0.08f, 0.5f, MidiHz(notes[i]), MidiHz(notes[i]), 0.3f, 0.005f, 6.0f, 0.2f);
      // Comes in one 0.08 s step after the fourth tone, which starts at 0.24 s, and so finishes
      // the run.
      Bell(*out, 0.32f, MidiHz(96), 0.2f, 0.5f, 6.0f);
      break;
    }
    case SynthSound::NoReward: {
      out = std::make_unique<Buffer>(0.55f);
      Tone(*out, 0, 0.25f, MidiHz(67), MidiHz(66), 0.4f, 0.01f, 6.0f, 0.2f);
      // Starts 0.03 s before the first tone ends, so the two overlap instead of leaving a gap.
      Tone(*out, 0.22f, 0.32f, MidiHz(64), MidiHz(62), 0.4f, 0.01f, 5.0f, 0.2f);
      break;
    }
    case SynthSound::Music: {
      out = std::make_unique<Buffer>(kMusicSeconds);
      Music(*out);
      break;
    }
  }
  return out;
}

struct KeyEntry {
  const char* key;
  SynthSound sound;
};
// Keys must be written in the form CanonicalKey returns, without the folder prefix or an
// extension, and in the right case, or they never match. Keys may share a sound, as SkinFragment
// and FlyStar_01 do.
const KeyEntry kKeys[] = {
    {"Music/BGM/BGM", SynthSound::Music},
    {"Music/UI/CommonBtnClick", SynthSound::Click},
    {"Music/UI/toast", SynthSound::Toast},
    {"Music/UI/TwoToOne", SynthSound::Pop},
    {"Music/UI/SkinFragment", SynthSound::StarSparkle},
    {"Music/UI/CoinOrDiaPanel", SynthSound::RewardPanel},
    {"Music/UI/FlyCoin", SynthSound::CoinChime},
    {"Music/UI/DiamondFly_01", SynthSound::GemSparkle},
    {"Music/UI/FlyStar_01", SynthSound::StarSparkle},
    {"Music/UI/Card", SynthSound::CardFlip},
    {"Music/UI/CoinIncrease_audio", SynthSound::CoinCount},
    {"Music/UI/FlipCardReward_01", SynthSound::CardReward},
    {"Music/UI/PrizeWheelSpin_01", SynthSound::WheelTick},
    {"Music/UI/PrizeWheelSpin_02", SynthSound::WheelWin},
    {"Music/UI/CubeCrash_01", SynthSound::Thud},
    {"Music/UI/NoReward", SynthSound::NoReward},
};

// Cuts a key down to its table form: "Assets/Resources/Music/UI/Card.wav" becomes "Music/UI/Card".
// The result is a view into the caller's text and must not outlive it.
std::string_view CanonicalKey(std::string_view key) {
  constexpr std::string_view kPrefix = "Assets/Resources/";
  if (key.substr(0, kPrefix.size()) == kPrefix) key.remove_prefix(kPrefix.size());
  size_t slash = key.rfind('/');
  size_t dot = key.rfind('.');
  // Only a dot after the last slash starts an extension, so a dot in a folder name cuts nothing
  // off.
  if (dot != std::string_view::npos && (slash == std::string_view::npos || dot > slash)) key = key.substr(0, dot);
  return key;
}
}  // namespace

// Writes out only on a match, so callers check the result before reading it.
bool SynthSoundForKey(std::string_view key, SynthSound& out) {
  std::string_view k = CanonicalKey(key);
  for (const KeyEntry& e : kKeys)
    if (k == e.key) {
      out = e.sound;
      return true;
    }
  return false;
}

std::shared_ptr<AudioClip> Synthesize(SynthSound sound, std::string key, bool withSamples) {
  // Only the tune is left silent when samples are not wanted; effects are rendered in full either
  // way.
  if (!withSamples && sound == SynthSound::Music) return engine::synth::SilentClip(std::move(key), kMusicSeconds);
  std::unique_ptr<Buffer> owned = Render(sound);
  // Effects peak at half scale so a few can overlap without clipping; the tune sits lower still.
  return engine::synth::Finish(*owned, std::move(key), sound == SynthSound::Music ? 0.32f : 0.5f);
}

// The clip is given the key as the caller spelled it, not its table form; an unknown key gives
// null.
std::shared_ptr<AudioClip> SynthesizeForKey(std::string_view key, bool withSamples) {
  SynthSound s;
  if (!SynthSoundForKey(key, s)) return nullptr;
  return Synthesize(s, std::string(key), withSamples);
}

const std::vector<std::string>& KnownSoundKeys() {
  // Built from kKeys on the first call and then kept, so the returned reference stays valid
  // between calls.
  static const std::vector<std::string> keys = [] {
    std::vector<std::string> k;
    for (const KeyEntry& e : kKeys) k.emplace_back(e.key);
    return k;
  }();
  return keys;
}

void RegisterGameSounds(engine::AssetLoader& loader) {
  loader.RegisterGenerator("Music/", [](std::string_view key) -> engine::AnyAsset {
    std::shared_ptr<AudioClip> clip = SynthesizeForKey(key);
    // An unknown key under "Music/" yields an empty asset rather than one wrapped around a null
    // clip.
    if (!clip) return engine::AnyAsset{};
    return engine::MakeAsset(std::move(clip));
  });
}

}  // namespace SoundRecipes
