#pragma once
// How a reward window pays: the reward's icons fly from a spot of the window to their counter and
// the balance changes when the last one lands. Goes through the play controller's flying-icon
// hook; with no flying-icon layer (a bare scene) the balance changes at once, so nothing is lost.
#include <string>

#include <glm/glm.hpp>

#include "game/play/FlyEffectType.h"

namespace engine {
class SceneObject;
}

class RewardFly {
 public:
  static void Coin(int num, const glm::vec3& pos);
  static void Dia(int num, const glm::vec3& pos);
  static void Dollar(float num, const glm::vec3& pos);
  static void Amazon(float num, const glm::vec3& pos);
  // Icons only: the caller books the star or the fragments itself.
  static void Star(const glm::vec3& pos);
  static void SkinFrag(const glm::vec3& pos);

  // The world position of a window element (the start of a flight); the origin for none.
  static glm::vec3 PosOf(const engine::SceneObject* obj);
};
