/*
 * Fills a box with text and callbacks, fits its height to the text and scales it in and out. Awake
 * has to resolve the fields and measure the layout before Init, which sizes the box from those
 * measures. Confirm and cancel both start the closing step first and then run the caller's
 * callback, so with a Main object the callback runs while the box is still shrinking, and Close
 * follows when the tween ends.
 */
#include "game/ui/framework/UIMessageBox.h"

#include <algorithm>

#include "engine/scene/Log.h"
#include "engine/scene/SceneObject.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/LayoutFields.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/TextFit.h"
#include "game/ui/framework/ScaleButton.h"

void UIMessageBox::Awake() {
  engine::ui::LayoutFields& fields = engine::ui::LayoutFields::On(GetObject());
  sureButton = fields.Get<ScaleButton>("sureButton");
  cancelButton = fields.Get<ScaleButton>("cancelButton");
  closeButton = fields.Get<ScaleButton>("closeButton");
  context = fields.Get<engine::ui::Text>("context");
  title = fields.Get<engine::ui::Text>("title");
  Main = fields.Get("Main");
  // Measured before Init changes any size: a 600 high panel with a 200 high label gives a chrome
  // of 400.
  if (engine::SceneObject* box = GetObject().Find("MainPanel"))
    if (engine::ui::Text* t = context.Get()) {
      m_laidOutHeight = engine::ui::RectTransform::Ensure(*box).GetSize().y;
      m_chrome = m_laidOutHeight - engine::ui::RectTransform::Ensure(t->GetObject()).GetSize().y;
    }
  if (ScaleButton* b = sureButton.Get()) b->onClick.AddListener([this] { OnSure(); });
  if (ScaleButton* b = cancelButton.Get()) b->onClick.AddListener([this] { OnCancel(); });
  if (ScaleButton* b = closeButton.Get()) b->onClick.AddListener([this] { OnCloseBtn(); });
}

void UIMessageBox::FitContext() {
  engine::ui::Text* t = context.Get();
  engine::SceneObject* box = GetObject().Find("MainPanel");
  if (!t || !box || m_laidOutHeight <= 0.0f) return;
  engine::ui::RectTransform& boxRect = engine::ui::RectTransform::Ensure(*box);
  engine::ui::TextFitLimits limits;
  // Only the height may grow, and the chrome is taken off the limit first: with a chrome of 400
  // the text may use 1100.
  limits.maxSize = {engine::ui::RectTransform::Ensure(t->GetObject()).GetSize().x, kMaxPanelHeight - m_chrome};
  limits.minSize = kMinTextSize;
  const glm::vec2 need = engine::ui::FitTextToBox(*t, limits);
  // The text stays a wrapped paragraph whatever its length.
  t->SetHorizontalOverflow(engine::ui::Text::HorizontalOverflow::Wrap);
  // With 600 laid out and a chrome of 400, a text needing 150 keeps 600, while one needing 500
  // gets 900.
  boxRect.SetSizeWithCurrentAnchors(engine::ui::Axis::Vertical, std::max(m_laidOutHeight, need.y + m_chrome));
}

void UIMessageBox::OnDestroy() {
  // The listeners capture a plain this, so they must not outlive the window.
  for (ScaleButton* b : {sureButton.Get(), cancelButton.Get(), closeButton.Get()})
    if (b) b->onClick.RemoveAllListeners();
}

void UIMessageBox::OnShow() {
  UIPopUp::OnShow();
  if (engine::SceneObject* box = Main.Get()) {
    box->GetTransform().SetLocalScale(glm::vec3(0.0f));
    engine::Tweens::Scale(box, 1.0f, 0.3f).SetEase(engine::Ease::OutBack);
  }
}

void UIMessageBox::Init(const std::string& _context, const std::string& _title, std::function<void()> callBack_1,
                        std::function<void()> callBack_2, const std::string& k) {
  // An empty text leaves the label and the box height as they are.
  if (!_context.empty())
    if (engine::ui::Text* t = context.Get()) {
      t->SetText(_context);
      FitContext();
    }
  if (!_title.empty())
    if (engine::ui::Text* t = title.Get()) t->SetText(_title);
  ScaleButton* sure = sureButton.Get();
  ScaleButton* cancel = cancelButton.Get();
  if (!sure || !cancel) {
    CM_LOG_ERROR("UI", "Error: UIMessageBox button is null");
    return;
  }
  if (engine::SceneObject* row = sure->GetObject().GetParent()) row->SetActive(true);
  cancel->GetObject().SetActive(static_cast<bool>(callBack_2));
  OnSureEvent = std::move(callBack_1);
  OnCancelEvent = std::move(callBack_2);
  key = k;
}

void UIMessageBox::OnSure() {
  ClickBtnAudio();
  OnCloseBtn();
  if (OnSureEvent) {
    // Runs a copy, so the callable stays alive even if the callback replaces OnSureEvent or
    // destroys the window.
    std::function<void()> action = OnSureEvent;
    action();
  }
}

void UIMessageBox::OnCancel() {
  OnCloseBtn();
  if (OnCancelEvent) {
    std::function<void()> action = OnCancelEvent;
    action();
  }
}

void UIMessageBox::OnCloseBtn() {
  CloseBtnAudio();
  if (ScaleButton* b = sureButton.Get()) b->SetInteractable(false);
  if (ScaleButton* b = cancelButton.Get()) b->SetInteractable(false);
  // The window may be destroyed by other means before the tween ends, so the completion goes
  // through a weak reference.
  engine::WeakRef<UIMessageBox> self(this);
  engine::SceneObject* box = Main.Get();
  if (!box) {
    Close();
    return;
  }
  engine::Tweens::Scale(box, 0.0f, 0.3f).SetEase(engine::Ease::InBack).OnComplete([self] {
    if (UIMessageBox* w = self.Get()) w->Close();
  });
}
