/*
 * Drives the loading bar and hands over to the main screen. Opening pauses play and writes the
 * label; Start then subscribes to StartLoad, whose handler only resets the timer and sets
 * isAction. From there Update turns elapsed time into a value from 0 to 100, and reaching 100
 * calls Finish. Bar and label are both written through SetProgress, so they stay in step.
 */
#include "game/ui/panels/loading/UILoadPanel.h"

#include <cmath>
#include <string>

#include "engine/scene/Scene.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/LayoutFields.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiTweens.h"
#include "game/ads/ADMgr.h"
#include "game/core/EventKey.h"
#include "game/core/EventManager.h"
#include "game/core/GameMain.h"
#include "game/play/DiceCtrlCenter.h"
#include "game/ui/framework/LanguageManager.h"
#include "game/ui/framework/UIOpen.h"
#include "game/ui/framework/UIResourcePath.h"
#include "game/ui/panels/main/UIMainPanel.h"

namespace {
constexpr float kShineTime = 1.4f;  // seconds per pass, real time
}

UILoadPanel* UILoadPanel::OpenPanel() {
  auto* panel = OpenUI<UILoadPanel>(UIResourcePath::UILoadPanel);
  if (panel) panel->InitPanel();
  return panel;
}

void UILoadPanel::InitPanel() {
  HoldPause();
  SetProgress(process ? process->GetValue() : 0.0f);
}

std::string UILoadPanel::ProgressText(float value) {
  std::string text = engine::ui::Text::Lookup(kProgressKey);
  if (text.empty()) text = kProgressKey;
  const std::string percent = std::to_string(static_cast<int>(std::floor(value))) + "%";
  const size_t at = text.find("{0}");
  if (at != std::string::npos) text.replace(at, 3, percent);
  return text;
}

void UILoadPanel::Awake() {
  auto& fields = engine::ui::LayoutFields::On(GetObject());
  process = fields.Get<engine::ui::Slider>("process");
  processT = fields.Get<engine::ui::Text>("processT");
  shine = fields.Get<engine::ui::RectTransform>("shine");
  // The play controller settles the player's language in the first frame, after this window
  // opened: the label follows it at once rather than when the bar starts to fill.
  if (LanguageManager* languages = LanguageManager::Instance()) {
    engine::WeakRef<UILoadPanel> self(this);
    m_languageListener = languages->ChangeLangeuageEvent.AddListener([self] {
      if (UILoadPanel* panel = self.Get()) panel->SetProgress(panel->process ? panel->process->GetValue() : 0.0f);
    });
  }
}

void UILoadPanel::Start() {
  if (ADMgr* hub = ADMgr::Instance()) hub->LoadAwardAD(nullptr);
  EventManager::RegisterEvent(EventKey::StartLoad, this, &UILoadPanel::StartLoad);
  SetProgress(0.0f);
  // The shimmer runs on real time so it keeps moving whatever the game's time scale.
  if (engine::ui::RectTransform* s = shine.Get()) {
    engine::ui::RectTransform* bar = s->GetParentRect();
    // The shimmer travels from one edge of its parent to the other, measured from the centre: a
    // bar 600 wide gives -300 to 300. Without a parent rect it uses 400 each way.
    const float half = bar ? bar->GetSize().x * 0.5f : 400.0f;
    s->SetAnchoredPosition({-half, s->GetAnchoredPosition().y});
    engine::ui::UiTweens::AnchorPosX(s, half, kShineTime)
        .SetEase(engine::Ease::InOutSine)
        .SetLoops(-1, engine::LoopType::Restart)
        .SetUpdate(true);
  }
}

void UILoadPanel::OnDestroy() {
  // Event and method must match the registration in Start, or the event manager would keep a
  // handler to a destroyed window.
  EventManager::UnregisterEvent(EventKey::StartLoad, this, &UILoadPanel::StartLoad);
  if (LanguageManager* languages = LanguageManager::Existing()) languages->ChangeLangeuageEvent.RemoveListener(m_languageListener);
}

void UILoadPanel::StartLoad(EventMessageArgs&) {
  timer = 0.0f;
  isAction = true;
}

void UILoadPanel::SetProgress(float value) {
  if (engine::ui::Slider* s = process.Get()) s->SetValue(value, false);
  if (engine::ui::Text* t = processT.Get()) t->SetText(ProgressText(value));
}

void UILoadPanel::Update() {
  if (!isAction || IsClose) return;
  timer += GetScene().GetTime().deltaTime;
  // A loadTime of 0 or less completes the fill on the first update and avoids a division by zero.
  // With 2 s and InOutSine, 0.5 s gives t = 0.25 and about 14%, while 1 s gives 50%.
  const float t = loadTime > 0.0f ? timer / loadTime : 1.0f;
  const float value = engine::EaseValue(curve, t) * 100.0f;
  SetProgress(value);
  if (value >= 100.0f) Finish();
}

void UILoadPanel::Finish() {
  // Cleared first so that a later Update cannot finish a second time.
  isAction = false;
  UIMainPanel* main = UIMainPanel::OpenPanel();
  if (DiceCtrlCenter* center = DiceCtrlCenter::Existing()) center->UIMain = main;
  Close();
}
