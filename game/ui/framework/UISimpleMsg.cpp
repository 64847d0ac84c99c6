/*
 * Fills, sizes, animates and resets a toast that is used again and again. Init or InitKey sets the
 * text, and Fit sizes the panel around it; OnEnable then starts one of two animations, according
 * to moveUp, and each ends by calling Close. OnClose stops the tweens and puts back what they
 * changed, so that the next use starts from a known state. While m_key is set, a change of
 * language swaps the text in place through Relocalise.
 */
#include "game/ui/framework/UISimpleMsg.h"

#include <algorithm>

#include "engine/scene/SceneObject.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Image.h"
#include "engine/ui/LayoutFields.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/TextFit.h"
#include "game/ui/framework/LanguageManager.h"
#include "game/ui/framework/UIMgr.h"

namespace {
// Tweens only the alpha and reads the colour afresh at each step, so a change of red, green or
// blue during the fade is kept. Passing g as the tween's target is what lets KillTweens find it.
// Without a graphic the result is an empty tween, which callers must test with IsActive before
// they hang a callback on it.
engine::Tween FadeTo(engine::ui::Graphic* g, float alpha, float duration) {
  if (!g) return {};
  engine::WeakRef<engine::ui::Graphic> ref(g);
  return engine::Tweens::To<float>(
      [ref] { return ref ? ref->GetColor().a : 0.0f; },
      [ref](float a) {
        if (engine::ui::Graphic* x = ref.Get()) {
          engine::Color c = x->GetColor();
          c.a = a;
          x->SetColor(c);
        }
      },
      alpha, duration, g);
}

void SetAlpha(engine::ui::Graphic* g, float alpha) {
  if (!g) return;
  engine::Color c = g->GetColor();
  c.a = alpha;
  g->SetColor(c);
}
}  // namespace

void UISimpleMsg::Awake() {
  engine::ui::LayoutFields& fields = engine::ui::LayoutFields::On(GetObject());
  TextMsgShow = fields.Get<engine::ui::Text>("TextMsgShow");
  MainPanel = fields.Get("MainPanel");
  TextBg = fields.Get<engine::ui::Image>("TextBg");
  if (LanguageManager* languages = LanguageManager::Instance()) {
    engine::WeakRef<UISimpleMsg> self(this);
    // The listener's id is kept so that OnDestroy can take exactly this listener off the event
    // again.
    m_languageListener = languages->ChangeLangeuageEvent.AddListener([self] {
      if (UISimpleMsg* toast = self.Get()) toast->Relocalise();
    });
  }
}

void UISimpleMsg::OnDestroy() {
  if (LanguageManager* languages = LanguageManager::Existing()) languages->ChangeLangeuageEvent.RemoveListener(m_languageListener);
  UIBase::OnDestroy();
}

void UISimpleMsg::InitKey(const std::string& key, bool isMoveUp, const std::string& extra) {
  // Init has to come first because it clears m_key and m_extra; set before it, they would be lost
  // and the toast would no longer follow a change of language.
  Init(KeyText(key, extra), isMoveUp);
  m_key = key;
  m_extra = extra;
}

std::string UISimpleMsg::KeyText(const std::string& key, const std::string& extra) {
  std::string text = LanguageManager::GetStr(key);
  // Only the first "{0}" is replaced, three characters long: "Got {0} coins" with extra "5"
  // becomes "Got 5 coins". With an empty extra the placeholder stays in the text.
  if (const size_t at = text.find("{0}"); at != std::string::npos && !extra.empty()) text.replace(at, 3, extra);
  return text;
}

void UISimpleMsg::Relocalise() {
  // A text given as it stands has no key and keeps its wording. The steps below do not go through
  // Init, which would forget the key and play the sound again.
  if (m_key.empty()) return;
  msg = KeyText(m_key, m_extra);
  if (engine::ui::Text* t = TextMsgShow.Get()) t->SetText(msg);
  Fit();
}

void UISimpleMsg::Init(const std::string& message, bool isMoveUp) {
  m_key.clear();
  m_extra.clear();
  msg = message;
  moveUp = isMoveUp;
  if (engine::ui::Text* t = TextMsgShow.Get()) t->SetText(message);
  Fit();
  PlayEffect(UIMgr::kToastSound);
}

void UISimpleMsg::Fit() {
  engine::ui::Text* t = TextMsgShow.Get();
  engine::SceneObject* panel = MainPanel.Get();
  if (!t || !panel) return;
  // Long texts (Portuguese runs a third longer than English) wrap inside the widest pill the
  // screen's margins allow and the pill grows to hold them; only past three lines does the text
  // shrink.
  engine::ui::TextFitLimits limits;
  limits.maxSize = {kMaxTextWidth, kMaxTextHeight};
  limits.minSize = kMinTextSize;
  const glm::vec2 box = engine::ui::FitTextToBox(*t, limits);
  engine::ui::RectTransform::Ensure(t->GetObject()).SetSizeDelta(box);
  // Padding is added on both sides, then the minimum applies to each axis by itself. A box of 300
  // by 40 gives max(400, 360) by max(80, 140), so 400 by 140; one of 900 by 170 gives 1000 by 210.
  engine::ui::RectTransform::Ensure(*panel).SetSizeDelta(
      {std::max(box.x + 2.0f * kPadding.x, kMinPanel.x), std::max(box.y + 2.0f * kPadding.y, kMinPanel.y)});
}

void UISimpleMsg::OnEnable() {
  engine::SceneObject* panel = MainPanel.Get();
  if (!panel) return;
  engine::WeakRef<UISimpleMsg> self(this);
  auto close = [self] {
    if (UISimpleMsg* toast = self.Get()) toast->Close();
  };
  // The rising form moves the panel to local y 200 in 1 s, then fades picture and text together
  // over another second. OnClose sets the panel back to the origin, which is where the next rise
  // begins.
  if (moveUp) {
    engine::Tweens::To<float>([panel] { return panel->GetTransform().GetLocalPosition().y; },
                              [panel](float y) {
                                glm::vec3 p = panel->GetTransform().GetLocalPosition();
                                p.y = y;
                                panel->GetTransform().SetLocalPosition(p);
                              },
                              200.0f, 1.0f, panel)
        .OnComplete([self, close] {
          UISimpleMsg* toast = self.Get();
          if (!toast) return;
          FadeTo(toast->TextBg.Get(), 0.0f, 1.0f);
          engine::Tween text = FadeTo(toast->TextMsgShow.Get(), 0.0f, 1.0f);
          // Closing hangs on the text's fade alone. If the label is gone there is no tween to wait
          // for, so the toast closes at once instead of staying open.
          if (text.IsActive())
            text.OnComplete(close);
          else
            close();
        });
    return;
  }
  if (engine::ui::Image* bg = TextBg.Get())
    engine::ui::RectTransform::Ensure(bg->GetObject()).SetAnchoredPosition({0.0f, 0.0f});
  panel->GetTransform().SetLocalScale(glm::vec3(0.75f));
  // The second scale goes from 1 to 1 and serves as a pause: 0.25 s of popping in plus 1 s of
  // standing still, so this form closes after 1.25 s without a fade.
  engine::Tweens::CreateSequence(panel)
      .Append(engine::Tweens::Scale(panel, 1.0f, 0.25f).SetEase(engine::Ease::OutBack))
      .Append(engine::Tweens::Scale(panel, 1.0f, 1.0f))
      .OnComplete(close);
}

void UISimpleMsg::KillTweens() {
  // Each tween is registered under the object it changes, so the panel, the picture and the label
  // must each be killed separately.
  if (engine::SceneObject* panel = MainPanel.Get()) engine::Tweens::KillTarget(panel);
  if (engine::ui::Image* bg = TextBg.Get()) engine::Tweens::KillTarget(bg);
  if (engine::ui::Text* t = TextMsgShow.Get()) engine::Tweens::KillTarget(t);
}

void UISimpleMsg::OnClose() {
  UIBase::OnClose();
  // A toast closed early (CloseAll) must not go on moving or close itself again later.
  KillTweens();
  if (engine::ui::Text* t = TextMsgShow.Get()) {
    t->SetText("");
    // The next Init gives the label its size again through Fit.
    engine::ui::RectTransform::Ensure(t->GetObject()).SetSizeWithCurrentAnchors(engine::ui::Axis::Horizontal, 0.0f);
  }
  if (engine::SceneObject* panel = MainPanel.Get()) panel->GetTransform().SetLocalPosition(glm::vec3(0.0f));
  moveUp = true;
  msg.clear();
  m_key.clear();
  m_extra.clear();
  animTime = 3.0f;
  // These run after KillTweens; a fade still going would overwrite the restored opacity.
  SetAlpha(TextBg.Get(), 1.0f);
  SetAlpha(TextMsgShow.Get(), 1.0f);
}
