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

  // Play is paused while anything holds the pause: an open window that paused it, the board
  // being restored or dropped in, a pause made outside a window. Each holder is counted once,
  // however often it asks, and only its own release counts; play resumes (tweens resumed,
  // "ChangeState" posted with Normal) when the last holder lets go. Every new hold posts
  // "ChangeState" with Pause, so cubes made since the last one freeze too.
  // Windows hold through UIBase::HoldPause, which ends with the window; the rest of the game
  // holds with its own key (any address that stays its own while it holds).
  void HoldPause(const void* holder);
  void ReleasePause(const void* holder);
  bool HoldsPause(const void* holder) const;
  int PauseCount() const { return static_cast<int>(m_pauseHolders.size()); }
  // The hold of a pause made outside a window (ChangeState(Pause)) passes to `holder`, the window
  // that opens right after it; false when there is none.
  bool TakeOverLoosePause(const void* holder);

  // A pause made outside a window: Pause adds the one "outside a window" hold, Normal ends it.
  void ChangeState(GameState state);
  // Ends the hold of a pause made outside a window; play resumes when nothing else holds it.
  // A window's own hold is not touched: a window that did not pause cannot resume play.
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

 private:
  void PostState();
  std::vector<const void*> m_pauseHolders;  // in the order they took the pause
};
