#include "game/ui/panels/raffle/RaffleCodeItem.h"

#include "engine/scene/SceneObject.h"
#include "engine/ui/Text.h"

void RaffleCodeItem::Awake() {
  codeNotOpen = GetObject().Find("Cover");
  if (engine::SceneObject* t = GetObject().Find("Code")) codeT = t->GetComponent<engine::ui::Text>();
  if (engine::SceneObject* t = GetObject().Find("Day")) dayT = t->GetComponent<engine::ui::Text>();
}

void RaffleCodeItem::SetData(const std::string& code) {
  if (engine::SceneObject* cover = codeNotOpen.Get()) cover->SetActive(code.empty());
  // A ball reads like a lottery ball: the number large, the day it was given small above it.
  const bool dated = code.size() > 8;
  if (engine::ui::Text* t = codeT.Get()) {
    t->SetText(dated ? code.substr(8) : code);
    t->GetObject().SetActive(!code.empty());
  }
  if (engine::ui::Text* t = dayT.Get()) {
    t->SetText(dated ? code.substr(0, 4) + "-" + code.substr(4, 2) + "-" + code.substr(6, 2) : "");
    t->GetObject().SetActive(dated);
  }
}
