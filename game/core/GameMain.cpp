#include "game/core/GameMain.h"

#include <clocale>

#include "engine/scene/Scene.h"
#include "engine/tween/TweenSystem.h"
#include "game/core/EventKey.h"
#include "game/core/EventManager.h"

GameMain* GameMain::Ins = nullptr;
GameServices GameMain::Services;
std::string GameMain::SystemLanguage = "English";

void GameMain::Awake() {
  // Every number and date the game formats or parses uses "." and invariant names.
  std::setlocale(LC_NUMERIC, "C");
  Ins = this;
  targetFrameRate = 80;
  multiTouch = true;
  Assets = Services.assets;
  layouts = Services.layouts;
  SystemLanguage = Services.systemLanguage;
}

void GameMain::OnDestroy() {
  if (Ins != this) return;
  Ins = nullptr;
}

void GameMain::ChangeState(GameState state) {
  State = state;
  EventMessageArgs args;
  args.AddOrReplaceMessage("GameState", state);
  EventManager::PostEvent(EventKey::ChangeState, args, true);
}

void GameMain::RecoverState() {
  if (auto* tweens = engine::TweenSystem::Of(GetScene())) tweens->PlayAll();
  State = lastState;
  EventMessageArgs args;
  args.AddOrReplaceMessage("GameState", State);
  EventManager::PostEvent(EventKey::ChangeState, args, true);
}
