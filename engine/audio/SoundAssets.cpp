/*
 * Connects the synthesizer to the asset loader: "Music/" keys are synthesized on request, and a
 * key without a sound gives an empty asset.
 */
#include "engine/audio/SoundAssets.h"

#include "engine/audio/SoundSynth.h"
#include "engine/platform/AssetLoader.h"

namespace engine {

void RegisterSynthesizedSounds(AssetLoader& loader) {
  loader.RegisterGenerator("Music/", [](std::string_view key) -> AnyAsset {
    std::shared_ptr<AudioClip> clip = SynthesizeForKey(key);
    if (!clip) return AnyAsset{};
    return MakeAsset(std::move(clip));
  });
}

}  // namespace engine
