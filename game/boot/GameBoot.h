#pragma once
// The start-up of the game scene, above every other layer: a component on the GameMain object,
// added right after GameMain (which sets the process state and holds the game state). When it
// wakes it creates the long-lived services in a fixed order (window manager, configuration
// loader and game tables, the start-up checks of tables and layouts (StartupChecks), timer service, audio, analytics hub, ad hub), starts the background
// music, applies the player's sound and vibration settings and checks that every hook is
// assigned. At shutdown it releases what it made and clears every hook.
#include "engine/scene/Component.h"

class AudioMgr;
class ConfigMgr;
class UIMgr;

class GameBoot : public engine::Component {
 public:
  // The one instance while the game scene runs, else null.
  static GameBoot* Ins;

  ConfigMgr* configMgr = nullptr;
  UIMgr* uiMgr = nullptr;
  AudioMgr* audioMgr = nullptr;  // null without an audio device

  // Plays the music when the music switch is on, otherwise stops it at once.
  void PlayBgMusic();
  // Applies the sound switch to the effect volume.
  void PlaySoundEffect();
  // Applies all three stored settings: music volume 1, effect volume, haptics switch.
  void InitSet();

 protected:
  void Awake() override;
  void OnDestroy() override;
};
