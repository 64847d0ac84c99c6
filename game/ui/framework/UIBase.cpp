/*
 * Gives every window its life cycle, pause hold, touch cover, sort order and button sounds. Init
 * marks the window open and may take over a pause, and Close marks it closed before the manager
 * removes it. Pause calls go to GameMain with the window itself as the holder, and do nothing when
 * there is no GameMain.
 */
#include "game/ui/framework/UIBase.h"

#include "engine/scene/Scene.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "game/core/GameMain.h"
#include "game/data/MyUserData.h"
#include "game/services/AudioMgr.h"
#include "game/ui/framework/UIHooks.h"
#include "game/ui/framework/UIMgr.h"
#include "game/ui/framework/UIResourcePath.h"

void UIBase::OnClose() {
  if (OnCloseCall) OnCloseCall();
}

void UIBase::Init(UIMgr* owner) {
  mgr = owner;
  // A window kept for reuse still has IsClose set from its last Close, and HoldPause would refuse
  // it.
  IsClose = false;
  if (GameMain::Ins && TakesOverPause()) GameMain::Ins->TakeOverLoosePause(this);
}

void UIBase::HoldPause() {
  // A closed window cannot hold (a late animation callback), or nothing would end the hold.
  if (GameMain::Ins && !IsClose) GameMain::Ins->HoldPause(this);
}

void UIBase::ReleasePause() {
  if (GameMain::Ins) GameMain::Ins->ReleasePause(this);
}

bool UIBase::HoldsPause() const { return GameMain::Ins && GameMain::Ins->HoldsPause(this); }

bool UIBase::TakesOverPause() const {
  switch (UIType()) {
    // The leading :: is needed because the method UIType hides the enum of the same name.
    case ::UIType::HUDUI:
    case ::UIType::SceneBack:
    case ::UIType::SceneUI:
    case ::UIType::BannerUI: return false;
    default: return true;
  }
}

// Ends the hold even when the window is destroyed without going through Close.
void UIBase::OnDestroy() { ReleasePause(); }

void UIBase::Close() {
  IsClose = true;
  // This may destroy the window, so the code after it must not touch members.
  if (mgr) mgr->Close(GUID, false);
  if (UIHooks::CheckOpenAwardPanel) UIHooks::CheckOpenAwardPanel();
}

bool UIBase::ScreenMask() const {
  engine::SceneObject* mask = _screenmask.Get();
  return mask && !mask->IsDestroying() && mask->IsActiveInHierarchy();
}

void UIBase::SetScreenMask(bool on) {
  engine::SceneObject* mask = _screenmask.Get();
  // Made on the first call, even for false, then kept and only switched on and off.
  if (!mask) {
    mask = GetScene().CreateObject("__screenmask", &GetObject());
    mask->SetLayer(GetObject().GetLayer());
    engine::ui::RectTransform& rect = engine::ui::RectTransform::Ensure(*mask);
    rect.SetAnchors({0.0f, 0.0f}, {1.0f, 1.0f});
    rect.SetOffsetMin({0.0f, 0.0f});
    rect.SetOffsetMax({0.0f, 0.0f});
    // The base graphic draws nothing and only catches touches.
    mask->AddComponent<engine::ui::Graphic>()->SetRaycastTarget(true);
    _screenmask = mask;
  }
  // Repeated on every call, so the cover also lies above content added since the last one.
  mask->SetAsLastSibling();
  mask->SetActive(on);
}

void UIBase::SetChangeDepth() {
  // A depth equal to the layer's number needs no canvas of its own.
  if (UIDepth() == static_cast<int32_t>(UIType())) return;
  auto* canvas = GetObject().GetComponent<engine::ui::Canvas>();
  if (!canvas) canvas = GetObject().AddComponent<engine::ui::Canvas>();
  canvas->SetOverrideSorting(true);
  canvas->SetSortOrder(UIDepth());
  // Every graphic under an active canvas takes touches, so no separate raycaster is needed.
}

bool UIBase::SoundEffectOn() {
  const MyUserData& data = MyUserData::Instance();
  return data.playerData && data.playerData->SettingData.SountEffect.Value() == 1;
}

void UIBase::PlayEffect(const std::string& key) {
  if (!SoundEffectOn()) return;
  if (AudioMgr* audio = AudioMgr::Instance()) audio->Play(key, false, PlayType::OnShot, AudioType::Effect);
}

void UIBase::ClickBtnAudio() {
  PlayEffect(kClickSound);
  if (UIHooks::HapticPulse) UIHooks::HapticPulse();
}

void UIBase::CloseBtnAudio() { ClickBtnAudio(); }

std::string UIBase::ClassName() const { return std::string(UIResourcePath::ClassNameOf(UIPath)); }
