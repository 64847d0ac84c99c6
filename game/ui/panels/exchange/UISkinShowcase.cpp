/*
 * Builds a list with the first skin picture of each set and steps through it on a timer.
 * SetSpriteData must run before anything shows: it fills the list, sets hasImg, which Update
 * tests, and shows the first picture through ShowNext. It has to be called again for a change in
 * the player's sets to appear.
 */
#include "game/ui/panels/exchange/UISkinShowcase.h"

#include "engine/scene/Scene.h"
#include "engine/scene/SceneObject.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Image.h"
#include "game/config/ConstData.h"
#include "game/config/GameConfigMgr.h"
#include "game/data/AwardType.h"
#include "game/data/MyUserData.h"
#include "game/ui/panels/main/UIMainPanel.h"
#include "game/ui/panels/redeem/RedeemSprites.h"

namespace {
std::string SkinAtlas() {
  const ConstData* cd = GameConfigMgr::constData.get();
  return cd && !cd->SkinAtlas.empty() ? cd->SkinAtlas : RedeemSprites::kSkinAtlas;
}
}  // namespace

void UISkinShowcase::Start() { SetSpriteData(); }

void UISkinShowcase::SetSpriteData() {
  ChangeSprites.clear();
  hasImg = false;
  m_shown.clear();
  // In restricted mode the list stays empty, which disables the image below and leaves hasImg
  // false, so Update stays idle.
  if (!UIMainPanel::IsChina())
    MyUserData::Instance().playerData->SkinDatas.ForEach([this](const PlayerRecord::SkinData& set) {
      ChangeSprites.push_back(AwardTypes::SkinSprite(set.AwardType.Value(), 0));
      return true;
    });
  auto* image = GetObject().GetComponent<engine::ui::Image>();
  if (image) image->SetEnabled(!ChangeSprites.empty());
  if (ChangeSprites.empty()) return;
  timer = 0.0f;
  index = 0;
  hasImg = true;
  ShowNext();
}

void UISkinShowcase::ShowNext() {
  if (index >= static_cast<int>(ChangeSprites.size())) index = 0;
  m_shown = ChangeSprites[static_cast<size_t>(index)];
  if (auto* image = GetObject().GetComponent<engine::ui::Image>()) image->SetSprite(SkinAtlas(), m_shown);
  // From here index names the next picture, not the visible one, which is why m_shown is kept.
  // With three sets, showing picture 2 sets index back to 0.
  index = index + 1 >= static_cast<int>(ChangeSprites.size()) ? 0 : index + 1;
  engine::SceneObject& self = GetObject();
  // The old tween is stopped first, so that it cannot overwrite the zero scale from which the pop
  // starts.
  engine::Tweens::KillTarget(&self);
  self.GetTransform().SetLocalScale(glm::vec3(0.0f));
  engine::Tweens::Scale(&self, kPopScale, kPopTime);
}

void UISkinShowcase::Update() {
  if (!hasImg || UIMainPanel::IsChina()) return;
  timer += GetScene().GetTime().deltaTime;
  if (timer < kInterval) return;
  timer = 0.0f;
  ShowNext();
}
