#pragma once
// One slot of the multiplier reel. A roll moves the item moveNum slots to the left, one step at a
// time, each step slower along the reel's curve; an item leaving slot 0 re-enters at the last slot.
#include <functional>
#include <vector>

#include <glm/glm.hpp>

#include "engine/scene/Component.h"
#include "engine/scene/WeakRef.h"
#include "engine/tween/Tween.h"

namespace engine::ui {
class RectTransform;
}

class UIRollItem : public engine::Component {
 public:
  static constexpr const char* kSpinSound = "Assets/Resources/Music/UI/PrizeWheelSpin_01.mp3";
  static constexpr const char* kStopSound = "Assets/Resources/Music/UI/PrizeWheelSpin_02.mp3";

  int index = 0;                    // the slot it stands in
  std::vector<glm::vec2> vector3s;  // the reel's slot positions (anchored)
  int moveNum = 0;
  float moveTime = 0.2f;
  std::function<float(float)> curve;  // step time factor over the unit interval
  float timeItem = 0.0f;
  std::function<void()> callBack;
  engine::WeakRef<engine::ui::RectTransform> rect;
  float span = 0.0f;  // distance between slots 0 and 1 along x

  void SetData(int i, const std::vector<glm::vec2>& positions, float time, std::function<float(float)> ease);
  // Moves `num` slots to the left; `done` runs after the last step's wait. num <= 0 runs done at once.
  void StartRool(int num, std::function<void()> done);
  bool IsRolling() const { return m_rolling; }

 protected:
  void Awake() override;

 private:
  void RunStep(int i);
  void Step(float time, bool last);
  float CurveAt(float t) const { return curve ? curve(t) : 1.0f; }

  engine::Tween m_move;
  bool m_rolling = false;
};
