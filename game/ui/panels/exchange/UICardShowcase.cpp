/*
 * Start shows the first card as it is, and Update then moves to the next one at each interval,
 * shrinking the object to nothing and letting it grow back.
 */
#include "game/ui/panels/exchange/UICardShowcase.h"

#include <string>

#include "engine/scene/Scene.h"
#include "engine/scene/SceneObject.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Image.h"
#include "game/ui/panels/main/UIMainPanel.h"
#include "game/ui/panels/redeem/RedeemSprites.h"

void UICardShowcase::Start() { Show(); }

void UICardShowcase::Show() {
  // Sprite names count from 1 and the index from 0, so index 17 shows "icon_x_18".
  if (auto* image = GetObject().GetComponent<engine::ui::Image>())
    image->SetSprite(RedeemSprites::kCardIconAtlas, "icon_x_" + std::to_string(paypalIndex + 1));
}

void UICardShowcase::Update() {
  if (UIMainPanel::IsChina()) return;
  entityTimer += GetScene().GetTime().deltaTime;
  if (entityTimer < kInterval) return;
  entityTimer = 0.0f;
  paypalIndex = paypalIndex + 1 >= RedeemSprites::kCardIcons ? 0 : paypalIndex + 1;
  Show();
  engine::SceneObject& self = GetObject();
  // A tween still running would fight over the scale, so it is stopped before the reset to zero.
  engine::Tweens::KillTarget(&self);
  self.GetTransform().SetLocalScale(glm::vec3(0.0f));
  engine::Tweens::Scale(&self, 1.2f, 0.2f);
}
