#pragma once
// A collectable skin fragment on one of the three slots by the launcher (or thrown out by a
// merge, slot -1). A cube that hits it picks it up: the gift-card reward window opens and the
// cube goes on as if the fragment had not been there.
#include <glm/glm.hpp>

#include "engine/physics/BoxCollider.h"
#include "engine/physics/CollisionListener.h"
#include "engine/physics/RigidBody.h"
#include "engine/physics/TriggerListener.h"
#include "engine/scene/Component.h"

class DiceLauncher;
class DiceItem;

class SkinFragment : public engine::Component, public engine::CollisionListener, public engine::TriggerListener {
 public:
  int index = -1;
  engine::WeakRef<DiceLauncher> Parent;
  engine::BoxCollider* boxCollider = nullptr;
  engine::RigidBody* rig = nullptr;
  bool isFirst = false;
  glm::vec3 velocity{0.0f};

  // Instantiates "Pool/SkinFragment" under `parent` (or as a root).
  static SkinFragment* Create(engine::Scene& scene, engine::SceneObject* parent);

  void SetData(DiceLauncher* launcher, int slot, bool first);
  void AddForce(const glm::vec3& dir);

  void OnCollisionEnter(const engine::Collision& collision) override;
  void OnTriggerEnter(engine::BoxCollider& other) override;

 protected:
  void Awake() override;

 private:
  void PickUp(DiceItem& cube);
  bool m_pickedUp = false;
};
