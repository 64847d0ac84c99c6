/*
 * Shows a caption and, when the main button is pressed, builds one entry per choice under the
 * content object. SetData just stores the choices and callback; entries exist while the list is
 * open and are destroyed on closing. A picked entry calls back into Selected, which updates the
 * caption, reports the index and closes the list.
 */
#include "game/ui/framework/MyDropDown.h"

#include "engine/scene/Log.h"
#include "engine/scene/Scene.h"
#include "engine/ui/LayoutFields.h"
#include "engine/ui/Text.h"
#include "game/ui/framework/DropDownItem.h"
#include "game/ui/framework/ScaleButton.h"
#include "game/ui/framework/UIMgr.h"

void MyDropDown::Awake() {
  // Bound from the fields of the window the drop-down sits in, by the names it knows.
  auto* fields = GetObject().GetComponent<engine::ui::LayoutFields>();
  if (!fields) return;
  // References set beforehand are kept; the layout fields fill in the missing ones.
  if (!scroll) scroll = fields->Get("scroll");
  if (!content) content = fields->Get("content");
  if (!MainBtn) MainBtn = fields->Get<ScaleButton>("MainBtn");
  if (!MainText) MainText = fields->Get<engine::ui::Text>("MainText");
  if (!Arrow) Arrow = fields->Get("Arrow");
}

void MyDropDown::Start() {
  if (ScaleButton* b = MainBtn.Get()) {
    engine::WeakRef<MyDropDown> self(this);
    b->onClick.AddListener([self] {
      if (MyDropDown* d = self.Get()) d->OnMainBtn();
    });
  }
}

void MyDropDown::SetData(const std::string& str, std::vector<std::string> choices, std::function<void(int32_t)> callBack) {
  // Entries are built on opening, so choices replaced while the list is open appear the next time
  // it opens.
  dropShowText = std::move(choices);
  OnvalueChange = std::move(callBack);
  if (engine::ui::Text* t = MainText.Get()) t->SetText(str);
}

void MyDropDown::OnMainBtn() {
  if (isOpen) {
    Close();
    return;
  }
  if (engine::SceneObject* s = scroll.Get()) s->SetActive(true);
  engine::SceneObject* parent = content.Get();
  UIMgr* mgr = UIMgr::Ins();
  // The current choice is recognised by its caption text, not by index: equal choices are all
  // marked, and a caption matching none leaves the list without a mark.
  const std::string current = MainText ? MainText->GetText() : std::string();
  for (size_t i = 0; i < dropShowText.size(); ++i) {
    // Without a UI manager or a content object no entry can be made, which ends the loop through
    // the same warning as a bad layout.
    engine::SceneObject* obj = mgr && parent ? mgr->GetLayouts().Instantiate(prafab, GetScene(), parent) : nullptr;
    auto* item = obj ? obj->GetComponent<::DropDownItem>() : nullptr;
    if (!item) {
      CM_LOG_WARN("UI", "MyDropDown: entry layout \"%s\" has no DropDownItem", prafab.c_str());
      // The object is not in the entry list yet, so Close would never destroy it.
      if (obj) GetScene().Destroy(obj);
      break;
    }
    // Entries are named by position so a driver path can pick one ("…/Content/Item1").
    obj->SetName("Item" + std::to_string(i));
    item->SetData(this, dropShowText[i], static_cast<int32_t>(i), dropShowText[i] == current);
    // The member list has the same name as the entry class, which is why the class is written with
    // a leading :: in this file.
    DropDownItem.emplace_back(item);
  }
  // Set even when the loop stopped early, so the next press closes the list and hides the scroll
  // area again.
  isOpen = true;
}

void MyDropDown::Selected(const std::string& str, int32_t index) {
  if (engine::ui::Text* t = MainText.Get()) t->SetText(str);
  // The callback runs after the caption is updated and while the list is still open; index is the
  // position in the choices given to SetData.
  if (OnvalueChange) OnvalueChange(index);
  Close();
}

void MyDropDown::Close() {
  // The references are weak, so entries already destroyed elsewhere are skipped.
  for (auto& ref : DropDownItem)
    if (::DropDownItem* item = ref.Get()) GetScene().Destroy(&item->GetObject());
  DropDownItem.clear();
  if (engine::SceneObject* s = scroll.Get()) s->SetActive(false);
  isOpen = false;
}
