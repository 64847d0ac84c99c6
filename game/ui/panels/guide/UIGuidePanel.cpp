/*
 * Presents one tutorial step at a time from a GuideStruct. OpenPanel hands the step to InitView,
 * which stops the previous step's typing and hand tweens, places bubble, hand and mask at the
 * highlighted element, and starts a delayed call that unlocks taps. Until btnMask clears, both tap
 * handlers return at once; afterwards OnMaskBtn empties the step, closes the window and runs the
 * stored action. InitView works through the references Awake collects, and because one step may
 * replace another in the same window, m_generation tells their delayed calls apart.
 */
#include "game/ui/panels/guide/UIGuidePanel.h"

#include <algorithm>
#include <cmath>

#include "engine/scene/Scene.h"
#include "engine/scene/SceneObject.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/LayoutFields.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Spotlight.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiTweens.h"
#include "engine/ui/Utf8.h"
#include "game/ui/framework/LanguageManager.h"
#include "game/ui/framework/ScaleButton.h"
#include "game/ui/framework/UIOpen.h"
#include "game/ui/framework/UIResourcePath.h"
#include "game/ui/panels/guide/CircleGuidanceController.h"
#include "game/ui/panels/guide/RectGuidanceController.h"

namespace {
void SetActive(const engine::WeakRef<engine::SceneObject>& ref, bool on) {
  if (engine::SceneObject* o = ref.Get()) o->SetActive(on);
}
void SetActive(engine::ui::Image* image, bool on) {
  if (image) image->GetObject().SetActive(on);
}
// Wires a tap on an object: a ScaleButton when it has one, else a plain Button.
void OnTap(engine::SceneObject* o, std::function<void()> fn) {
  // An object carrying both components gets its listener on the ScaleButton alone, so one tap runs
  // fn once. An object with neither stays unwired without any message.
  if (!o) return;
  if (auto* scale = o->GetComponent<ScaleButton>()) scale->onClick.AddListener(std::move(fn));
  else if (auto* button = o->GetComponent<engine::ui::Button>()) button->OnClick().AddListener(std::move(fn));
}
}  // namespace

UIGuidePanel* UIGuidePanel::OpenPanel(const GuideStruct& guideStruct) {
  auto* panel = OpenUI<UIGuidePanel>(UIResourcePath::UIGuidePanel);
  if (panel) panel->InitView(guideStruct);
  return panel;
}

UIGuidePanel* UIGuidePanel::Current() {
  UIMgr* mgr = UIMgr::Ins();
  // The cast gives nullptr both when no window is found under the path and when the one found is
  // of another class.
  return mgr ? dynamic_cast<UIGuidePanel*>(mgr->GetUIByPath(UIResourcePath::UIGuidePanel)) : nullptr;
}

void UIGuidePanel::OnDestroy() {
  if (LanguageManager* languages = LanguageManager::Existing()) languages->ChangeLangeuageEvent.RemoveListener(m_languageListener);
  UIBase::OnDestroy();
}

void UIGuidePanel::Relocalise() {
  // A step without a key carries literal text that has no translation, and a step without text has
  // no bubble to refresh.
  if (curData.showKey.empty() || m_fullText.empty()) return;
  // The typing tween holds a copy of the old language's letters. Left running, it would overwrite
  // the new text on its next update.
  wordAni.Kill();
  m_fullText = LanguageManager::GetStr(curData.showKey);
  curData.showWards = m_fullText;
  if (engine::ui::Text* label = showWards.Get()) label->SetText(m_fullText);
  SetActive(addSpeedBtn, false);
}

void UIGuidePanel::Awake() {
  if (LanguageManager* languages = LanguageManager::Instance()) {
    engine::WeakRef<UIGuidePanel> self(this);
    m_languageListener = languages->ChangeLangeuageEvent.AddListener([self] {
      if (UIGuidePanel* p = self.Get()) p->Relocalise();
    });
  }
  auto& f = engine::ui::LayoutFields::On(GetObject());
  blackMaskTarget = f.Get("blackMaskTarget");
  showWards = f.Get<engine::ui::Text>("showWards");
  // Child order under this object defines the text positions: showPos 0 is the first child,
  // showPos 2 the third. Reordering the children in the layout moves the bubbles of existing
  // steps.
  showTextPos.clear();
  if (engine::SceneObject* anchors = f.Get("showTextPos"))
    for (engine::SceneObject* a : anchors->GetChildren()) showTextPos.emplace_back(a);
  target = f.Get("target");
  circleGo = f.Get("circleGo");
  circleMask = f.Get<CircleGuidanceController>("circleGo");
  circleImage = f.Get<engine::ui::Image>("circleImage");
  rectGo = f.Get("rectGo");
  rectMask = f.Get<RectGuidanceController>("rectGo");
  rectImage = f.Get<engine::ui::Image>("rectImage");
  textMainGo = f.Get("textMainGo");
  maskBtn = f.Get("maskBtn");
  addSpeedBtn = f.Get("addSpeedBtn");
  HandImg = f.Get("HandImg");
}

void UIGuidePanel::Start() {
  // A second run would add the listeners again, and one tap would then call each handler twice.
  if (m_wired) return;
  m_wired = true;
  engine::WeakRef<UIGuidePanel> self(this);
  OnTap(maskBtn.Get(), [self] {
    if (UIGuidePanel* p = self.Get()) p->OnMaskBtn();
  });
  OnTap(addSpeedBtn.Get(), [self] {
    if (UIGuidePanel* p = self.Get()) p->OnAddSpeedBtn();
  });
}

// Centres `what` on `at`, then shifts it by offset in anchored units. The screen centre is written
// as world x and y while the object keeps its own z. Sync sits between the move and the read of
// the anchored position so that the offset is added to the new place, not the old one. If either
// object or its RectTransform is absent, nothing moves.
void UIGuidePanel::PlaceAt(engine::SceneObject* what, engine::SceneObject* at, glm::vec2 offset) {
  if (!what || !at) return;
  auto* atRect = engine::ui::RectTransform::Find(*at);
  auto* rect = engine::ui::RectTransform::Find(*what);
  if (!atRect || !rect) return;
  const glm::vec2 screen = atRect->GetScreenCenter();
  glm::vec3 world = what->GetTransform().GetPosition();
  what->GetTransform().SetPosition(glm::vec3(screen, world.z));
  rect->Sync();
  rect->SetAnchoredPosition(rect->GetAnchoredPosition() + offset);
}

void UIGuidePanel::SizeLike(engine::SceneObject* what, glm::vec2 size) {
  if (!what) return;
  if (auto* rect = engine::ui::RectTransform::Find(*what)) rect->SetSizeDelta(size);
}

void UIGuidePanel::InitView(const GuideStruct& guideStruct) {
  // Makes the delayed unlock of an earlier step stale. With two steps of 0.5 s, the second
  // starting 0.3 s after the first, the first call fires at 0.5 s, sees a newer number and
  // returns; taps open at 0.8 s.
  ++m_generation;
  curData = guideStruct;
  btnMask = true;
  maskBtnAction = guideStruct.maskBtnAction;

  // The explanation types in letter by letter; the speed-up button shows it all at once.
  wordAni.Kill();
  // The key wins over showWards when both are set, which is also what lets Relocalise translate
  // the step later.
  m_fullText = guideStruct.showKey.empty() ? guideStruct.showWards : LanguageManager::GetStr(guideStruct.showKey);
  engine::ui::Text* label = showWards.Get();
  if (m_fullText.empty()) {
    SetActive(textMainGo, false);
    SetActive(addSpeedBtn, false);
  } else {
    SetActive(textMainGo, true);
    SetActive(addSpeedBtn, true);
    if (label) label->SetText("");
    // Typing counts decoded code points, not bytes, so a Chinese character of three UTF-8 bytes
    // appears whole instead of being cut midway.
    const std::vector<uint32_t> letters = engine::ui::DecodeUtf8(m_fullText);
    const float count = static_cast<float>(letters.size());
    engine::WeakRef<engine::ui::Text> ref(label);
    engine::WeakRef<UIGuidePanel> self(this);
    auto shown = std::make_shared<float>(0.0f);
    // The tween's value lives in a shared float because getter and setter both need it after this
    // function returns. Duration is wordTime per letter: 20 letters at 0.04 s take 0.8 s, and at
    // 0.4 s ten are visible. The 0.001 s minimum keeps the duration above zero when wordTime is 0.
    wordAni = engine::Tweens::To<float>([shown] { return *shown; },
                                        [shown, ref, letters](float n) {
                                          *shown = n;
                                          // The cast drops the fraction, so a letter appears once
                                          // its whole number is reached; min keeps the end
                                          // iterator inside the vector.
                                          const size_t k = std::min(letters.size(), static_cast<size_t>(n));
                                          if (engine::ui::Text* t = ref.Get())
                                            t->SetText(engine::ui::EncodeUtf8(std::vector<uint32_t>(letters.begin(), letters.begin() + static_cast<std::ptrdiff_t>(k))));
                                        },
                                        count, std::max(wordTime * count, 0.001f), this)
                  .SetEase(engine::Ease::Linear)
                  .OnComplete([self] {
                    if (UIGuidePanel* p = self.Get()) SetActive(p->addSpeedBtn, false);
                  });
  }

  // A black step puts the hole on blackMaskTarget, yet the hand below may still point at pos.
  curtarget = guideStruct.isBlack ? blackMaskTarget.Get() : guideStruct.pos.Get();
  engine::SceneObject* spot = curtarget.Get();

  // The hand points at its own element (or the highlight) and bounces towards it.
  m_handTween.Kill();
  if (engine::SceneObject* hand = HandImg.Get()) {
    engine::SceneObject* handAt = guideStruct.HandImgPos ? guideStruct.HandImgPos.Get() : guideStruct.pos.Get();
    hand->SetActive(handAt != nullptr);
    // On each axis exactly 1 means no extra offset. Other values are scaled by 100, with y flipped
    // so positive goes down: (0.2, 0.2) gives (20, -20), and with kHandRest the hand rests at (80,
    // -90) from its element's centre.
    const glm::vec2 extra(guideStruct.handPosOffset.x == 1.0f ? 0.0f : guideStruct.handPosOffset.x * 100.0f,
                          guideStruct.handPosOffset.y == 1.0f ? 0.0f : -guideStruct.handPosOffset.y * 100.0f);
    PlaceAt(hand, handAt, kHandRest + extra);
    if (auto* rect = engine::ui::RectTransform::Find(*hand)) {
      // Read after PlaceAt, so the bounce swings between this step's resting place and a point 25
      // units left and up of it.
      const glm::vec2 rest = rect->GetAnchoredPosition();
      m_handTween = engine::ui::UiTweens::AnchorPos(rect, rest + glm::vec2(-kHandBounce, kHandBounce), kHandBounceTime)
                        .SetEase(engine::Ease::Linear)
                        .SetLoops(-1, engine::LoopType::Yoyo);
    }
  }

  PlaceAt(target.Get(), spot);
  // A negative showPos becomes 0 before the cast, which would otherwise turn it into a huge index.
  // An index past the last anchor leaves the bubble where it was.
  const size_t textAt = static_cast<size_t>(std::max(0, guideStruct.showPos));
  if (textAt < showTextPos.size()) PlaceAt(textMainGo.Get(), showTextPos[textAt].Get());

  glm::vec2 size(0.0f);
  if (spot)
    if (auto* r = engine::ui::RectTransform::Find(*spot)) size = r->GetSize();
  curData.maskRect = glm::vec3(size.x, size.y, size.x);

  // Any code other than Circle takes the rectangle branch, here and in the delayed call.
  const bool circle = guideStruct.maskType == static_cast<int>(GuideMaskType::Circle);
  SetActive(circleGo, circle);
  SetActive(rectGo, !circle);
  // Both outline images stay hidden while the hole shrinks; the delayed call shows the matching
  // one.
  SetActive(circleImage.Get(), false);
  SetActive(rectImage.Get(), false);
  if (circle) {
    if (engine::ui::Image* ring = circleImage.Get()) {
      PlaceAt(&ring->GetObject(), spot);
      // The ring is a square based on the longer side: a 200 by 100 element gets 240 by 240.
      SizeLike(&ring->GetObject(), glm::vec2(std::max(size.x, size.y) * 1.2f));
    }
    if (CircleGuidanceController* c = circleMask.Get()) {
      if (spot) c->SetTarget(spot, kCircleOffset, guideStruct.maskTime);
      else c->HideMask();
    }
  } else {
    if (engine::ui::Image* frame = rectImage.Get()) {
      PlaceAt(&frame->GetObject(), spot);
      // The frame grows by a fixed amount instead of a factor: a 200 by 100 element gets 224 by
      // 124.
      SizeLike(&frame->GetObject(), size + glm::vec2(kRectOffset));
    }
    if (RectGuidanceController* r = rectMask.Get()) {
      if (spot) r->SetTarget(spot, kRectOffset, kRectOffset, guideStruct.maskTime);
      else r->HideMask();
    }
  }

  // Taps count once the hole has closed in.
  const int generation = m_generation;
  engine::WeakRef<UIGuidePanel> self(this);
  engine::Tweens::DelayedCall(std::max(guideStruct.maskTime, 0.0f), [self, generation] {
    UIGuidePanel* p = self.Get();
    if (!p || p->m_generation != generation) return;
    p->btnMask = false;
    // curData still belongs to this step: InitView would have changed the generation, and
    // OnMaskBtn cannot clear it while btnMask is set.
    const bool circleStep = p->curData.maskType == static_cast<int>(GuideMaskType::Circle);
    SetActive(p->circleImage.Get(), circleStep);
    SetActive(p->rectImage.Get(), !circleStep);
  }, this);
}

void UIGuidePanel::OnMaskBtn() {
  if (btnMask || IsClose) return;
  ClickBtnAudio();
  // Taken before closing: closing may open the next step in this same window.
  std::function<void()> action = std::move(maskBtnAction);
  // A moved-from std::function has an unspecified state, so it is emptied explicitly.
  maskBtnAction = nullptr;
  curData = GuideStruct{};
  m_stepName.clear();
  // The step's fields are cleared before this call, since clearing them afterwards could wipe a
  // step that closing has just opened.
  Close();
  if (action) action();
}

// Climbs from the highlighted element to the nearest ancestor with a UIBase, collecting names on
// the way, then joins them in reverse. Objects in between appear in the path too. If no window is
// reached, the result is empty.
std::string UIGuidePanel::HighlightPath() const {
  std::vector<std::string> names;
  for (engine::SceneObject* o = curtarget.Get(); o; o = o->GetParent()) {
    if (auto* window = o->GetComponent<UIBase>()) {
      names.push_back(window->ClassName());
      std::string path;
      for (auto it = names.rbegin(); it != names.rend(); ++it) path += (path.empty() ? "" : "/") + *it;
      return path;
    }
    names.push_back(o->GetName());
  }
  return {};
}

nlohmann::json UIGuidePanel::DriverState() {
  UIGuidePanel* p = Current();
  if (!p || p->IsClose) return nullptr;
  nlohmann::json guide{{"step", p->m_stepName}, {"path", p->HighlightPath()}, {"maskType", p->curData.maskType},
                       {"tapsIgnored", p->btnMask}};
  const bool circle = p->curData.maskType == static_cast<int>(GuideMaskType::Circle);
  engine::SceneObject* go = circle ? p->circleGo.Get() : p->rectGo.Get();
  // The "spotlight" entry is left out when the active mask object has no Spotlight component, so
  // readers must not count on it.
  if (auto* mask = go ? go->GetComponent<engine::ui::Spotlight>() : nullptr) {
    const glm::vec2 c = mask->GetCenter();
    guide["spotlight"] = {{"shape", circle ? "circle" : "rect"},
                          {"center", {c.x, c.y}},
                          {"radius", mask->GetRadius()},
                          {"halfWidth", mask->GetHalfWidth()},
                          {"halfHeight", mask->GetHalfHeight()}};
  }
  return guide;
}

void UIGuidePanel::OnAddSpeedBtn() {
  // Shares the lock with the mask tap: in a step with a maskTime of 0.5 s the text cannot be
  // completed during the first half second.
  if (btnMask) return;
  wordAni.Kill();
  if (engine::ui::Text* label = showWards.Get()) label->SetText(m_fullText);
  SetActive(addSpeedBtn, false);
}
