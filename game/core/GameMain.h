#pragma once
// The start-up component of the game scene: puts the process into a known state, creates the
// long-lived services in a fixed order, and owns the global game state that every window and
// every cube consults (while it is Pause, cubes are frozen and the launcher ignores input).
#include <functional>
#include <memory>
#include <string>

#include "engine/scene/Component.h"
#include "game/core/GameState.h"

namespace engine {
class AssetLoader;
class Input;
class SceneObject;
class PerspectiveCamera;
}  // namespace engine
namespace engine::ui {
class LayoutLibrary;
}
class ConfigMgr;

class GameMain : public engine::Component {
 public:
  // The one instance, set first thing at start-up.
  static GameMain* Ins;

  engine::AssetLoader* Assets = nullptr;
  engine::Input* input = nullptr;  // touches of this frame, fed by the app
  engine::ui::LayoutLibrary* layouts = nullptr;  // window and widget layouts by key
  ConfigMgr* configMgr = nullptr;
  engine::SceneObject* mainCanvas = nullptr;
  engine::SceneObject* eveiroment = nullptr;
  GameState State = GameState::Normal;
  GameState lastState = GameState::Normal;

  // Sets State and posts "ChangeState" with "GameState" = state, disposing the payload.
  void ChangeState(GameState state);
  // Resumes paused tweens, returns to lastState (always Normal) and posts "ChangeState".
  void RecoverState();

  // The system language by name ("English", "Indonesian", ...), chosen by the app.
  static std::string SystemLanguage;

 protected:
  void Awake() override;
  void OnDestroy() override;
};
