#include "game/ui/panels/raffle/RaffleCodeItem.h"

#include "engine/scene/SceneObject.h"
#include "engine/ui/Text.h"

void RaffleCodeItem::Awake() {
  codeNotOpen = GetObject().Find("Cover");
  if (engine::SceneObject* t = GetObject().Find("Code")) codeT = t->GetComponent<engine::ui::Text>();
}

void RaffleCodeItem::SetData(const std::string& code) {
  if (engine::SceneObject* cover = codeNotOpen.Get()) cover->SetActive(code.empty());
  if (engine::ui::Text* t = codeT.Get()) {
    t->SetText(code);
    t->GetObject().SetActive(!code.empty());
  }
}
