/*
 * Cycles one image endlessly through the prize pictures. Start shows the first at full size;
 * Update then adds up frame time and, once kInterval is reached, calls ShowNext and replays the
 * pop on the same object.
 */
#include "game/ui/panels/main/UIPrizeShowcase.h"

#include "engine/scene/Scene.h"
#include "engine/scene/SceneObject.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Image.h"
#include "game/ui/panels/main/UIMainPanel.h"
#include "game/ui/panels/prize/PrizeSprites.h"

void UIPrizeShowcase::Start() {
  if (UIMainPanel::IsChina()) return;
  // The picture rests at the size each new one pops to, from the first one on.
  GetObject().GetTransform().SetLocalScale(glm::vec3(kPopScale));
  ShowNext();
}

void UIPrizeShowcase::ShowNext() {
  m_shown = PrizeSprites::PrizeSprite(commodity);
  if (auto* image = GetObject().GetComponent<engine::ui::Image>()) image->SetSprite(PrizeSprites::kAtlas, m_shown);
  commodity = commodity + 1 >= PrizeSprites::kPrizeTypes ? 0 : commodity + 1;
}

void UIPrizeShowcase::Update() {
  if (UIMainPanel::IsChina()) return;
  entityTimer += GetScene().GetTime().deltaTime;
  if (entityTimer < kInterval) return;
  entityTimer = 0.0f;
  ShowNext();
  engine::SceneObject& self = GetObject();
  // A pop still running on this object would go on writing the scale and fight the new one.
  engine::Tweens::KillTarget(&self);
  self.GetTransform().SetLocalScale(glm::vec3(0.0f));
  engine::Tweens::Scale(&self, kPopScale, kPopTime);
}
