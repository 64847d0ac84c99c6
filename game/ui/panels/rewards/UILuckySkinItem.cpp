/*
 * Fills one prize entry from the config row of its type and switches its claim marks. Awake finds
 * the child widgets, SetData fills them in, and SetClaim later turns on the marks alone, leaving
 * picture and name as they are.
 */
#include "game/ui/panels/rewards/UILuckySkinItem.h"

#include "engine/scene/SceneObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/config/GameConfigMgr.h"

void UILuckySkinItem::Awake() {
  // Children by name, when the owner did not set them: "EntityImg", "Name", "Claim*".
  engine::SceneObject& self = GetObject();
  if (!EntityImg)
    if (engine::SceneObject* o = self.Find("EntityImg")) EntityImg = o->GetComponent<engine::ui::Image>();
  if (!Name)
    if (engine::SceneObject* o = self.Find("Name")) Name = o->GetComponent<engine::ui::Text>();
  if (ClaimImgs.empty())
    for (engine::SceneObject* child : self.GetChildren())
      if (child->GetName().rfind("Claim", 0) == 0) ClaimImgs.emplace_back(child);
}

void UILuckySkinItem::SetData(int type, bool Claim) {
  const EntityBaseData* data = GameConfigMgr::BaseConfig ? GameConfigMgr::BaseConfig->GetEntityBaseData(type) : nullptr;
  if (data) {
    if (engine::ui::Text* t = Name.Get()) t->SetKey(data->Name);  // the prize name is a language key
    engine::ui::Image* img = EntityImg.Get();
    // A prize type outside the sprite list keeps the picture the item already has. With 3 sprites,
    // types 0 to 2 are accepted.
    if (img && data->Type >= 0 && data->Type < static_cast<int>(sprites.size()))
      img->SetSprite(sprites[data->Type].atlas, sprites[data->Type].name);
  }
  // Set in both directions, so an item filled again for an unclaimed prize loses its old marks.
  for (auto& mark : ClaimImgs)
    if (engine::SceneObject* o = mark.Get()) o->SetActive(Claim);
}

void UILuckySkinItem::SetClaim() {
  for (auto& mark : ClaimImgs)
    if (engine::SceneObject* o = mark.Get()) o->SetActive(true);
}
