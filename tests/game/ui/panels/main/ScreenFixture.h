#pragma once
// A headless game screen for the loading screen, the main screen, the flying reward icons and the
// ad windows: the game-over scene (game state, play controller, analytics sink, noting ad hub)
// plus the shipped tables and the screen windows registered as at start-up, with the play
// controller counting the window manager's open windows.
#include <algorithm>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "engine/ui/Text.h"
#include "game/config/ConfigMgr.h"
#include "game/config/GameConfigMgr.h"
#include "game/play/PlayHooks.h"
#include "game/ui/framework/UIResourcePath.h"
#include "game/ui/panels/fly/UIFlyEffectItem.h"
#include "game/ui/panels/fly/UIFlyEffectPool.h"
#include "game/ui/panels/main/ScreenWindows.h"
#include "game/ui/panels/main/UIMainPanel.h"
#include "game/ui/panels/rewards/RewardHooks.h"
#include "tests/game/ui/panels/GameOverFixture.h"

class ScreenFixture : public GameOverFixture {
 protected:
  void SetUp() override {
    GameOverFixture::SetUp();
    configs = std::make_unique<ConfigMgr>(assets);
    const ConfigErrors errors = GameConfigMgr::LoadConfig(*configs, "English", scene.GetRandom());
    ASSERT_TRUE(errors.empty()) << errors.front().ToString();
    RegisterScreenWindows();
    DiceCtrlCenter::PanelCountSource = [this] { return mgr->PanelCount(); };
  }

  void TearDown() override {
    GameOverFixture::TearDown();
    GameConfigMgr::Clear();
  }

  // The main screen with its flying-icon layer, as the loading screen leaves it.
  UIMainPanel* OpenMainScreen() {
    UIMainPanel* main = UIMainPanel::OpenPanel();
    EXPECT_NE(main, nullptr);
    center->UIMain = main;
    Frames(1);  // the screen's first frame wires its buttons and events
    return main;
  }

  std::vector<UIFlyEffectItem*> Bursts() {
    std::vector<UIFlyEffectItem*> out;
    if (UIFlyEffectPool* pool = UIFlyEffectPool::Instance()) pool->GetObject().GetComponentsInChildren(out, true);
    return out;
  }
  bool AnyInFlight() {
    for (UIFlyEffectItem* b : Bursts())
      if (b->IsFlying()) return true;
    return false;
  }

  // Steps until `done` holds, at most maxSeconds of game time; whether it came.
  bool RunUntil(const std::function<bool()>& done, float maxSeconds) {
    for (float t = 0.0f; t < maxSeconds; t += kFrame) {
      if (done()) return true;
      Frames(1);
    }
    return done();
  }

  bool IsOpen(std::string_view key) const { return mgr->GetUIByPath(key) != nullptr; }

  static std::string TextOf(const engine::ui::Text* t) { return t ? t->GetText() : std::string("<none>"); }
  static bool Shown(const engine::SceneObject* o) { return o && o->IsActiveSelf(); }
  template <class T>
  static bool Shown(const engine::WeakRef<T>& c) {
    if constexpr (std::is_same_v<T, engine::SceneObject>)
      return c && c->IsActiveSelf();
    else
      return c && c->GetObject().IsActiveSelf();
  }

  static bool Has(const std::vector<std::string>& v, const std::string& s) {
    return std::find(v.begin(), v.end(), s) != v.end();
  }

  std::unique_ptr<ConfigMgr> configs;
};
