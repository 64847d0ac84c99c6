#pragma once
// The game's sounds, synthesized into PCM when first played: short, bright and soft. Each sound
// key the game uses (the "Music/..." asset keys, with or without "Assets/Resources/" and an
// extension) maps to one recipe over the engine's synthesizer.
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/audio/AudioClip.h"

namespace engine {
class AssetLoader;
}

namespace SoundRecipes {

enum class SynthSound {
  Click,        // buttons
  Toast,        // toast blip
  Pop,          // merges
  Thud,         // bumps
  CoinChime,    // rising chime for coins
  CoinCount,    // counter ticking up
  GemSparkle,   // sparkle for gems
  StarSparkle,  // stars, skin fragments
  CardFlip,     // card flip
  CardReward,   // card flip with a reward chime
  WheelTick,    // ticking wheel
  WheelWin,     // wheel result
  RewardPanel,  // a reward window opening
  NoReward,     // a soft "aww"
  Music,        // the looping background tune
};

// The sound a key stands for; false for keys that are not the game's sounds.
bool SynthSoundForKey(std::string_view key, SynthSound& out);
// Renders a sound (deterministic: the same call gives the same samples). Without samples the
// background tune comes back empty with its full length (AudioClip::silentSeconds): what a run
// with no audio device needs (durations for playback state and the sound log) without seconds
// of synthesis at start-up.
std::shared_ptr<engine::AudioClip> Synthesize(SynthSound sound, std::string key, bool withSamples = true);
// The sound of a key, or null for an unknown key.
std::shared_ptr<engine::AudioClip> SynthesizeForKey(std::string_view key, bool withSamples = true);
// Every key that has a sound (canonical "Music/..." form without extension).
const std::vector<std::string>& KnownSoundKeys();
// Makes the sounds loadable through the asset loader by their keys, as engine::AudioClip assets.
// Keys under "Music/" without a sound load as nothing (the caller logs "no audio:").
void RegisterGameSounds(engine::AssetLoader& loader);

}  // namespace SoundRecipes
