/*
 * Binds an entry's parts from its layout and reports a click to the owning drop-down with the
 * label's text and the entry's index. SetData supplies the owner and index that the click listener
 * reads later.
 */
#include "game/ui/framework/DropDownItem.h"

#include "engine/scene/SceneObject.h"
#include "engine/ui/LayoutFields.h"
#include "engine/ui/Text.h"
#include "game/ui/framework/MyDropDown.h"
#include "game/ui/framework/ScaleButton.h"

void DropDownItem::Awake() {
  engine::ui::LayoutFields& fields = engine::ui::LayoutFields::On(GetObject());
  // References that are already set win; the layout fills the gaps, and the button falls back to
  // one on the entry's own object.
  if (!text) text = fields.Get<engine::ui::Text>("text");
  if (!mark) mark = fields.Get("mark");
  if (!clickBtn) clickBtn = fields.Get<ScaleButton>("clickBtn");
  if (!clickBtn) clickBtn = GetObject().GetComponent<ScaleButton>();
  if (ScaleButton* b = clickBtn.Get()) {
    // The listener holds a weak reference, so a click after the entry is gone does nothing.
    engine::WeakRef<DropDownItem> self(this);
    b->onClick.AddListener([self] {
      DropDownItem* item = self.Get();
      if (!item) return;
      MyDropDown* owner = item->dropDown.Get();
      engine::ui::Text* label = item->text.Get();
      if (owner) owner->Selected(label ? label->GetText() : std::string(), item->index);
    });
  }
}

void DropDownItem::SetData(MyDropDown* owner, const std::string& str, int32_t i, bool isSelect) {
  GetObject().SetActive(true);
  dropDown = owner;
  index = i;
  if (engine::ui::Text* t = text.Get()) t->SetText(str);
  if (engine::SceneObject* m = mark.Get()) m->SetActive(isSelect);
}
