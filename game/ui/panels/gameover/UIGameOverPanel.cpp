/*
 * Drives the game-over window from opening to close. Awake fetches the layout's parts, InitPanel
 * sets up each opening, and Start loads the rewarded ad and connects the buttons once. The
 * restart, close and reward handlers each post an event that clears cubes and then call HideAnim,
 * which shrinks the board before clearing IsDie and closing. m_hiding is set during that shrink
 * and makes further presses of these buttons do nothing.
 */
#include "game/ui/panels/gameover/UIGameOverPanel.h"

#include <memory>

#include <nlohmann/json.hpp>

#include "engine/scene/Log.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneObject.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Image.h"
#include "engine/ui/LayoutFields.h"
#include "game/ads/ADMgr.h"
#include "game/analytics/ICEventNames.h"
#include "game/analytics/ICMgr.h"
#include "game/core/EventKey.h"
#include "game/core/EventManager.h"
#include "game/core/GameMain.h"
#include "game/data/MyUserData.h"
#include "game/play/DiceCtrlCenter.h"
#include "game/ui/framework/ScaleButton.h"
#include "game/ui/framework/UIOpen.h"
#include "game/ui/framework/UIResourcePath.h"
#include "game/ui/framework/WindowRegistry.h"
#include "game/ui/panels/strip/DiceSprites.h"

namespace {
void Send(const std::string& name) {
  if (ICMgr* ic = ICMgr::Instance()) ic->SendEvent(name, IcSdkEnum::All);
}

void SetShown(const engine::WeakRef<ScaleButton>& button, bool shown) {
  if (ScaleButton* b = button.Get()) b->GetObject().SetActive(shown);
}
}  // namespace

UIGameOverPanel* UIGameOverPanel::OpenPanel() {
  auto* panel = OpenUI<UIGameOverPanel>(UIResourcePath::UIGameOverPanel);
  if (panel) panel->InitPanel();
  return panel;
}

void UIGameOverPanel::Awake() {
  engine::ui::LayoutFields& fields = engine::ui::LayoutFields::On(GetObject());
  Board = fields.Get("Board");
  diceImg = fields.Get<engine::ui::Image>("diceImg");
  ADBtn = fields.Get<ScaleButton>("ADBtn");
  if (ScaleButton* ad = ADBtn.Get()) ad->ADInfo = AdPlacements::kRevive;
  closeBtn = fields.Get<ScaleButton>("closeBtn");
  RestartBtn = fields.Get<ScaleButton>("RestartBtn");
  // The default applies only when no atlas has been set before.
  if (atlas.empty()) atlas = DiceSprites::kAtlas;
  // diceImg is not checked here because the window can work without its picture.
  if (!Board || !ADBtn || !closeBtn || !RestartBtn)
    CM_LOG_ERROR("UI", "UIGameOverPanel: the layout lacks Board, ADBtn, closeBtn or RestartBtn");
}

void UIGameOverPanel::InitPanel() {
  HoldPause();
  PlayerData& data = *MyUserData::Instance().playerData;
  data.IsDie = 1;
  // Opening again while the window is up (or closing) starts it over.
  m_hiding = false;
  // A timer from the previous opening would show the close button too early: reopened after 2 s,
  // it would appear 1 s later instead of 3.
  GetScene().GetScheduler().Cancel(m_closeBtnDelay);
  m_closeBtnDelay = 0;
  SetShown(closeBtn, false);
  if (engine::SceneObject* board = Board.Get()) {
    // Stops a shrink still in progress, whose end would close the window that was just reopened.
    engine::Tweens::KillTarget(board);
    board->GetTransform().SetLocalScale(glm::vec3(0.0f));
    engine::Tweens::Scale(board, 1.0f, kAnimTime);
  }
  const DiceCtrlCenter* center = DiceCtrlCenter::Existing();
  // Without a dice centre the number of ads left is unknown and is treated as none, so the player
  // can still restart.
  if (!center || center->GetADNumber() <= 0) {
    SetShown(RestartBtn, true);
    SetShown(ADBtn, false);
  } else {
    SetShown(ADBtn, true);
    SetShown(RestartBtn, false);
    engine::WeakRef<UIGameOverPanel> self(this);
    m_closeBtnDelay = GetScene().GetScheduler().After(this, kCloseBtnDelay, [self] {
      if (UIGameOverPanel* w = self.Get()) SetShown(w->closeBtn, true);
    });
    Send(ICEventNames::AdShow(kPlacement));
  }
  if (engine::ui::Image* img = diceImg.Get()) img->SetSprite(atlas, DiceSprites::GameOverName(data.CurPassNumber.Value()));
  Send(ICEventNames::PlayDead());
  // Requests the interstitial now, so that it has time to load before the close button opens the
  // ad break with the same placement.
  if (ADMgr* ads = ADMgr::Instance()) {
    auto request = std::make_shared<ADStruct>();
    request->adInfo = kInsertADInfo;
    // Its success is reported by the ad provider, once per loaded interstitial.
    ads->LoadInsertAD(request);
  }
}

void UIGameOverPanel::Start() {
  if (ADMgr* ads = ADMgr::Instance()) {
    auto request = std::make_shared<ADStruct>();
    // Uses the placement that Awake put on the button, so the ad loaded is the one the button will
    // show.
    if (ScaleButton* b = ADBtn.Get()) request->adInfo = b->ADInfo;
    ads->LoadAwardAD(request);
  }
  if (ScaleButton* b = closeBtn.Get()) b->onClick.AddListener([this] { OnCloseBtn(); });
  if (ScaleButton* b = RestartBtn.Get()) b->onClick.AddListener([this] { OnRestartBtn(); });
  if (ScaleButton* b = ADBtn.Get()) {
    b->AnalysisCallBack = [this] { OnADBtnPress(); };
    b->SuccessShowBack = [this] { OnADShown(); };
    // On this button onClick stands for the earned reward, not the press; the press arrives
    // through AnalysisCallBack.
    b->onClick.AddListener([this] { OnADReward(); });
  }
}

void UIGameOverPanel::OnDestroy() {
  // The ad button may outlive a frame in an ad request; its callbacks must not reach a gone window.
  if (ScaleButton* b = ADBtn.Get()) {
    b->AnalysisCallBack = nullptr;
    b->SuccessShowBack = nullptr;
    b->onClick.RemoveAllListeners();
  }
  for (ScaleButton* b : {closeBtn.Get(), RestartBtn.Get()})
    if (b) b->onClick.RemoveAllListeners();
}

void UIGameOverPanel::OnCloseBtn() {
  if (m_hiding) return;
  ClickBtnAudio();
  EventManager::PostEvent(EventKey::ClearAllCube);
  std::string error;
  // A failed ad break is only logged, and the window closes either way, so the player is never
  // held here by an ad.
  if (!WindowRegistry::Open("UIADBreakPanel", nlohmann::json::array({kInsertADInfo}), &error))
    CM_LOG_WARN("UI", "UIGameOverPanel: no ad break (%s)", error.c_str());
  HideAnim();
}

void UIGameOverPanel::OnRestartBtn() {
  if (m_hiding) return;
  ClickBtnAudio();
  EventManager::PostEvent(EventKey::ClearAllCube);
  HideAnim();
}

void UIGameOverPanel::OnADBtnPress() {
  Send(ICEventNames::AdClick(kPlacement));
  ClickBtnAudio();
}

void UIGameOverPanel::OnADShown() { Send(ICEventNames::AdSuccess(kPlacement)); }

void UIGameOverPanel::OnADReward() {
  if (m_hiding) return;
  Send(ICEventNames::AdComplete(kPlacement));
  // Clears only the nearby cubes, so the player continues on the same board, whereas closing or
  // restarting clears all of it.
  EventManager::PostEvent(EventKey::ClearNearCube);
  HideAnim();
}

void UIGameOverPanel::HideAnim() {
  if (m_hiding) return;
  m_hiding = true;
  engine::WeakRef<UIGameOverPanel> self(this);
  // Shared by the animated and the immediate close. The weak reference covers a window destroyed
  // before the shrink ends.
  auto finish = [self] {
    UIGameOverPanel* w = self.Get();
    if (!w) return;
    // Cleared only at the end, so a game quit during the shrink still has its game over marked as
    // pending.
    MyUserData::Instance().playerData->IsDie = 0;
    w->Close();  // which ends its hold of the pause
  };
  engine::SceneObject* board = Board.Get();
  // With no board there is no tween to wait for, so the window closes at once.
  if (!board) {
    finish();
    return;
  }
  engine::Tweens::KillTarget(board);
  engine::Tweens::Scale(board, 0.0f, kAnimTime).OnComplete(finish);
}
