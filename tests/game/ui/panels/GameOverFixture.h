#pragma once
// A headless game screen for the game-over window, the tutorial windows and the next-cube strip:
// the window test scene plus the game's start-up pieces they talk to (the game state holder,
// the play controller with its daily ad allowance, the analytics hub recording into a sink, and
// the ad hub with a provider that notes its requests). The rewarded-ad button is stood in by one
// whose press plays a perfect ad at once when `adPays` is set, so tests decide the ad's outcome.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/platform/sdk/AnalyticsSink.h"
#include "engine/platform/sdk/AttributionSdk.h"
#include "engine/ui/LayoutAttributes.h"
#include "engine/ui/LayoutRegistry.h"
#include "game/ads/ADMgr.h"
#include "game/analytics/ICMgr.h"
#include "game/analytics/ICPlayerGroup.h"
#include "game/core/EventKey.h"
#include "game/core/EventManager.h"
#include "game/core/GameMain.h"
#include "game/play/DiceCtrlCenter.h"
#include "game/play/PlayHooks.h"
#include "game/ui/framework/ScaleButton.h"
#include "game/ui/panels/gameover/GameOverWindows.h"
#include "tests/game/ui/framework/UiTestScene.h"

// Notes the ad requests the windows make: "LoadInsertAD:07", "LoadAwardAD:03", ...
class NotingADProvider : public ADMgrBase {
 public:
  explicit NotingADProvider(std::vector<std::string>& log) : m_log(log) {}
  void Init(std::shared_ptr<const ADConfigBase>) override {}
  void LoadAwardAD(ADStructPtr r) override { Note("LoadAwardAD", r); }
  void PlayAwardAD(ADStructPtr r) override { Note("PlayAwardAD", r); }
  void LoadInsertAD(ADStructPtr r) override {
    Note("LoadInsertAD", r);
    lastInsert = r;
  }
  void PlayInsertAD(ADStructPtr r) override { Note("PlayInsertAD", r); }
  void CreateBannerAD() override {}
  void ShowBannerAD() override {}
  void HideBannerAD() override {}
  bool ADIsReady(int) override { return true; }
  ADStructPtr lastInsert;

 private:
  void Note(const char* what, const ADStructPtr& r) { m_log.push_back(std::string(what) + ":" + (r ? r->adInfo : "")); }
  std::vector<std::string>& m_log;
};

// The rewarded-ad button as the windows see it: every press runs the analytics callback; a paying
// ad then shows (SuccessShowBack) and rewards (onClick); a failed one does neither.
class StandInAwardADButton : public ScaleButton {
 public:
  static inline bool adPays = true;
  void Click() override {
    if (AnalysisCallBack) AnalysisCallBack();
    if (!Interactable() || !adPays) return;
    if (SuccessShowBack) SuccessShowBack();
    if (onClick.callBack) {
      std::function<void()> reward = onClick.callBack;
      reward();
    }
  }
};

class GameOverFixture : public UiTestScene {
 protected:
  void SetUp() override {
    UiTestScene::SetUp();
    engine::sdk::AttributionSdk::Default().SetAnswer(engine::sdk::AttributionAnswer::Never);
    if (const engine::ui::LayoutParser* real = engine::ui::LayoutRegistry::Find("AwardADButton")) m_realADButton = *real;
    engine::ui::LayoutRegistry::Register("AwardADButton", [](engine::ui::LayoutAttributes& a) {
      std::string adInfo;
      float rate = 1.1f;
      a.GetString("adInfo", adInfo);
      a.GetFloat("maxScaleRate", rate);
      return engine::ui::LayoutBuilder([adInfo, rate](engine::SceneObject& o, engine::ui::LayoutContext&) {
        auto* b = o.AddComponent<StandInAwardADButton>();
        b->ADInfo = adInfo;
        b->MaxScaleRate = rate;
      });
    });
    StandInAwardADButton::adPays = true;
    RegisterGameOverWindows();
    MakeManager();
    GameMain::Services = {};  // no asset loader: the game holder only keeps the game state
    gameMain = scene.CreateObject("GameMain")->AddComponent<GameMain>();
    MyUserData::Instance();  // the record installs its own player-group test; ours replaces it
    ICPlayerGroup::SetIsOldPlayer([this] { return oldPlayer; });
    ICMgr::Creat(scene)->SetSink(&sink);
    ADMgr* ads = ADMgr::Creat(scene);
    ads->ADBases.clear();
    ads->ADBases.push_back(std::make_unique<NotingADProvider>(adLog));
    provider = static_cast<NotingADProvider*>(ads->ADBases.back().get());
    center = DiceCtrlCenter::Instance(scene);
    center->IsChina = false;
    EventManager::RegisterEvent(EventKey::ClearAllCube, &CountClearAll);
    EventManager::RegisterEvent(EventKey::ClearNearCube, &CountClearNear);
    clearAll = clearNear = 0;
    Frames(1);
    sink.Drain();
    adLog.clear();
  }

  void TearDown() override {
    EventManager::UnregisterEvent(EventKey::ClearAllCube, &CountClearAll);
    EventManager::UnregisterEvent(EventKey::ClearNearCube, &CountClearNear);
    ICPlayerGroup::SetIsOldPlayer(nullptr);
    if (m_realADButton) engine::ui::LayoutRegistry::Register("AwardADButton", m_realADButton);
    UiTestScene::TearDown();
  }

  std::vector<std::string> Events() {
    std::vector<std::string> names;
    for (auto& e : sink.Drain()) names.push_back(e.name);
    return names;
  }

  PlayerData& Data() { return *MyUserData::Instance().playerData; }

  static inline int clearAll = 0;
  static inline int clearNear = 0;
  static void CountClearAll(EventMessageArgs&) { ++clearAll; }
  static void CountClearNear(EventMessageArgs&) { ++clearNear; }

  GameMain* gameMain = nullptr;
  DiceCtrlCenter* center = nullptr;
  NotingADProvider* provider = nullptr;
  engine::sdk::AnalyticsSink sink;
  std::vector<std::string> adLog;
  bool oldPlayer = false;

 private:
  engine::ui::LayoutParser m_realADButton;
};
