#include "game/core/GameMain.h"

#include "engine/scene/Scene.h"
#include "engine/tween/TweenSystem.h"
#include "game/core/EventKey.h"
#include "game/core/EventManager.h"

GameMain* GameMain::Ins = nullptr;
std::string GameMain::SystemLanguage = "English";

void GameMain::Awake() { Ins = this; }

void GameMain::OnDestroy() {
  if (Ins == this) Ins = nullptr;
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
