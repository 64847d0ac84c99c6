#include "game/ui/framework/UIMessageBox.h"

#include "engine/scene/Log.h"
#include "engine/scene/SceneObject.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/LayoutFields.h"
#include "engine/ui/Text.h"
#include "game/ui/framework/ScaleButton.h"

void UIMessageBox::Awake() {
  engine::ui::LayoutFields& fields = engine::ui::LayoutFields::On(GetObject());
  sureButton = fields.Get<ScaleButton>("sureButton");
  cancelButton = fields.Get<ScaleButton>("cancelButton");
  closeButton = fields.Get<ScaleButton>("closeButton");
  context = fields.Get<engine::ui::Text>("context");
  title = fields.Get<engine::ui::Text>("title");
  Main = fields.Get("Main");
  if (ScaleButton* b = sureButton.Get()) b->onClick.AddListener([this] { OnSure(); });
  if (ScaleButton* b = cancelButton.Get()) b->onClick.AddListener([this] { OnCancel(); });
  if (ScaleButton* b = closeButton.Get()) b->onClick.AddListener([this] { OnCloseBtn(); });
}

void UIMessageBox::OnDestroy() {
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
  if (!_context.empty())
    if (engine::ui::Text* t = context.Get()) t->SetText(_context);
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
