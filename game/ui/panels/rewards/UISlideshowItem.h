#pragma once
// One entry of the endless carousel: moves left at Speed and, past the first stop point, goes on
// from the last one. Dragging moves it by hand and wraps at both ends.
#include <vector>

#include <glm/glm.hpp>

#include "engine/scene/Component.h"
#include "engine/scene/WeakRef.h"

namespace engine::ui {
class RectTransform;
}

class UISlideshowItem : public engine::Component {
 public:
  float Speed = 0.0f;  // units per second, leftwards
  std::vector<glm::vec3> paths;  // stop points (anchored), left to right
  engine::WeakRef<engine::ui::RectTransform> Rect;
  bool isPause = true;

  int Index() const { return index; }
  // At or above the number of points becomes 0; below 0 the last point.
  void SetIndex(int value);
  void SetData(const std::vector<glm::vec3>& points, float speed);
  // The stop point the item stands nearest to becomes its index.
  void UpdateIndex();
  void Run() { isPause = false; }
  void Pause() { isPause = true; }
  // Moves left by `amount` (right when negative), wrapping at both ends by the remainder.
  void MoveLeft(float amount);

 protected:
  void Awake() override;
  void Update() override;

 private:
  int index = 0;
};
