#pragma once
// The next-cube strip of the main screen: four cube pictures over a progress bar, showing the
// highest number reached, the one before it and the next two goals, each with a reward badge.
// Built from the stored CurPassNumber when it starts (Init); the main screen steps it on every
// "NewCubeNumber" (NextItem). It follows the numbers 4 to 30 and stands still after 30.
#include <array>
#include <string>
#include <vector>

#include <glm/glm.hpp>

#include "engine/scene/Component.h"
#include "engine/scene/WeakRef.h"
#include "game/ui/framework/ImageText.h"

namespace engine::ui {
class Image;
class RectTransform;
}  // namespace engine::ui
class UIDiceProcessItem;

class UIDiceProcess : public engine::Component {
 public:
  static constexpr int kItemCount = 4;
  static constexpr float kFillTime = 0.5f;  // seconds of the bar's fill and widening tweens

  std::array<glm::vec2, kItemCount> pos{};  // home positions, taken when the strip is created
  engine::WeakRef<engine::ui::RectTransform> SliderTrans;
  engine::WeakRef<engine::ui::RectTransform> ImgParentTrans;
  engine::WeakRef<engine::ui::Image> SliderBG;
  std::string SpriteAtlas;  // pictures at set-up
  std::string atlas;        // pictures when stepping (the same pictures)
  std::array<SpriteRef, 2> awardImg;  // [0] number reached, [1] not reached yet
  std::vector<engine::WeakRef<UIDiceProcessItem>> items;  // display order from the left

  // Builds the strip from CurPassNumber at once (no fill tween).
  void Init();
  // Moves the strip on to the current CurPassNumber, which the merge has already raised.
  void NextItem();

  // The width the bar and the item holder take from number 5 on.
  float WideWidth() const;

 protected:
  void Awake() override;
  void Start() override;

 private:
  UIDiceProcessItem* Item(int i) const;
  SpriteRef Unlock(int number, bool stepping) const;
  SpriteRef Lock(int number, bool stepping) const;
  void SetFill(float amount);
  void TweenFill(float amount);
  void Widen(bool animate);
  void Rotate(int n);
};
