#pragma once
// One numbered cube on the lane. Its Number is an exponent (value 2^Number); negative numbers are
// card cubes. It freezes and thaws with the game state, takes the launch impulse, merges with an
// equal cube it touches, and watches for the end of the game in the game-over zone.
#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include "engine/physics/BoxCollider.h"
#include "engine/physics/CollisionListener.h"
#include "engine/physics/RigidBody.h"
#include "engine/physics/TriggerListener.h"
#include "engine/scene/Component.h"

class EventMessageArgs;

class DiceItem : public engine::Component, public engine::CollisionListener, public engine::TriggerListener {
 public:
  // The fastest a cube turns, in rad/s (a thrown cube's drawn spin, and any spin a knock gives).
  static constexpr float kMaxSpin = 7.0f;

  int Number = 0;
  engine::RigidBody* rig = nullptr;
  engine::BoxCollider* boxCollider = nullptr;
  glm::quat r{1.0f, 0.0f, 0.0f, 0.0f};
  glm::vec3 Power{0.0f, 0.0f, 20.0f};
  engine::SceneObject* Dir = nullptr;    // the aim arrow
  engine::SceneObject* Trail = nullptr;  // the fourth child, which carries the trail
  bool isPause = false;
  glm::vec3 velocity{0.0f};
  bool isDispose = false;
  bool addForced = false;
  // Kept as spelt (docs/names.md): the name the game's code uses for this flag.
  bool canCollierFragemnt = true;

  // The launch: Power as an instantaneous impulse, the aim arrow hidden.
  void AddForce();
  // The merge throw.
  void AddForce(const glm::vec3& power);
  // Reset for reuse.
  void OriginalData();
  // Out of play and back into the pool.
  void Dispose();
  // After collecting a skin fragment: back on "Default" with the velocity it had.
  void SetOriginalLayer(const glm::vec3& v);
  void ChangeState(EventMessageArgs& args);

  void OnCollisionEnter(const engine::Collision& collision) override;
  void OnTriggerStay(engine::BoxCollider& other) override;

 protected:
  void Awake() override;
  void Start() override;
  void OnDestroy() override;

 private:
  void TakeParts();
  void Freeze();
  void Thaw();
  void SetTrailActive(bool active);
  void NewRecordStep(int m);
  void OldCubeStep(int m);
  void CombineStep(DiceItem& other, int m);
  bool m_registered = false;
};
