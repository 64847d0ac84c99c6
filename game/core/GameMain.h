#pragma once
// The game holder of the game scene: puts the process into a known state at start-up and owns the
// global game state that every window and every cube consults (while it is Pause, cubes are
// frozen and the launcher ignores input). The services are created by the boot unit
// (game/boot/GameBoot), a component on the same object added right after this one.
#include <string>
#include <vector>

#include "engine/scene/Component.h"
#include "game/core/GameState.h"

namespace engine {
class AudioSystem;
class AssetLoader;
class Input;
class SceneObject;
}  // namespace engine
namespace engine::ui {
class LayoutLibrary;
}

// What the platform hands the game before the scene starts: the asset loader, the audio device,
// and the device's system language by name ("English", "Indonesian", ...).
struct GameServices {
  engine::AssetLoader* assets = nullptr;
  engine::AudioSystem* audio = nullptr;
  engine::ui::LayoutLibrary* layouts = nullptr;
  std::string systemLanguage = "English";
};

class GameMain : public engine::Component {
 public:
  // The one instance, set first thing at start-up.
  static GameMain* Ins;

  engine::AssetLoader* Assets = nullptr;
  engine::Input* input = nullptr;  // touches of this frame, fed by the app
  engine::ui::LayoutLibrary* layouts = nullptr;  // window and widget layouts by key
  engine::SceneObject* mainCanvas = nullptr;
  // The play field (lane, lights), inactive until start-up ends.
  // Kept as spelt (docs/names.md): the name the game's code uses for the play environment.
  engine::SceneObject* eveiroment = nullptr;
  GameState State = GameState::Normal;
  GameState lastState = GameState::Normal;

  // Sets State and posts "ChangeState" with "GameState" = state, disposing the payload.
  void ChangeState(GameState state);
  // Resumes paused tweens, returns to lastState (always Normal) and posts "ChangeState".
  void RecoverState();

  // Set by the app before the component is created; start-up (Awake) reads them.
  static GameServices Services;
  static std::string SystemLanguage;
  // Problems that stop start-up (bad or missing tables), "file:line: reason" each.
  std::vector<std::string> startupErrors;
  int targetFrameRate = 0;
  bool multiTouch = false;

 protected:
  void Awake() override;
  void OnDestroy() override;
};
