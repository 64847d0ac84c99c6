#pragma once
// Makes the synthesized sounds loadable through the asset loader by their keys
// ("Assets/Resources/Music/UI/CommonBtnClick.mp3" and the like), as engine::AudioClip assets.
// Keys under "Music/" without a sound load as nothing (the caller logs "no audio:").
namespace engine {

class AssetLoader;

void RegisterSynthesizedSounds(AssetLoader& loader);

}  // namespace engine
