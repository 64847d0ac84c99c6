#include "game/core/GameMain.h"

#include <algorithm>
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

namespace {
// The key of the pause made outside a window (a tap that opens a window a moment later).
constexpr char kLoosePause = 0;
}  // namespace

void GameMain::PostState() {
  EventMessageArgs args;
  args.AddOrReplaceMessage("GameState", State);
  EventManager::PostEvent(EventKey::ChangeState, args, true);
}

void GameMain::HoldPause(const void* holder) {
  if (!holder) return;
  if (!HoldsPause(holder)) m_pauseHolders.push_back(holder);
  State = GameState::Pause;
  PostState();
}

void GameMain::ReleasePause(const void* holder) {
  auto it = std::find(m_pauseHolders.begin(), m_pauseHolders.end(), holder);
  if (it == m_pauseHolders.end()) return;
  m_pauseHolders.erase(it);
  if (!m_pauseHolders.empty()) return;
  if (auto* tweens = engine::TweenSystem::Of(GetScene())) tweens->PlayAll();
  State = lastState;
  PostState();
}

bool GameMain::HoldsPause(const void* holder) const {
  return std::find(m_pauseHolders.begin(), m_pauseHolders.end(), holder) != m_pauseHolders.end();
}

bool GameMain::TakeOverLoosePause(const void* holder) {
  if (!holder || holder == &kLoosePause) return false;
  auto it = std::find(m_pauseHolders.begin(), m_pauseHolders.end(), static_cast<const void*>(&kLoosePause));
  if (it == m_pauseHolders.end()) return false;
  if (HoldsPause(holder))
    m_pauseHolders.erase(it);  // already a holder: the count drops by the loose one
  else
    *it = holder;
  return true;
}

void GameMain::ChangeState(GameState state) {
  if (state == GameState::Pause)
    HoldPause(&kLoosePause);
  else
    ReleasePause(&kLoosePause);
}

void GameMain::RecoverState() { ReleasePause(&kLoosePause); }
