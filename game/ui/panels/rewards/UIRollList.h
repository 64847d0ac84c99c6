#pragma once
// The six-slot multiplier reel of the reward windows. Its items are the UIRollItem children in
// left-to-right order; slot centerIndex is the result.
#include <functional>
#include <vector>

#include <glm/glm.hpp>

#include "engine/scene/Component.h"
#include "engine/scene/WeakRef.h"

class UIRollItem;

class UIRollList : public engine::Component {
 public:
  std::vector<engine::WeakRef<UIRollItem>> items;
  float moveItemTime = 0.2f;
  std::vector<glm::vec2> Vector3s;
  std::function<float(float)> curve;  // slows the steps towards the end of a roll
  int centerIndex = 2;
  engine::WeakRef<engine::SceneObject> selectBoard;
  int LoopTime = 2;

  // Gives every item its slot, the slot positions, the step time and the curve.
  void SetData();
  // Spins so that the item of slot `number` ends in the centre slot, then runs callBack (carried by
  // the first item). A number outside the slots is taken as 0.
  void StartRool(int number, std::function<void()> callBack);
  // The item standing in a slot now, or nullptr.
  UIRollItem* ItemAt(int slot) const;

 protected:
  void Awake() override;
};
