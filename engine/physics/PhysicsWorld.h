#pragma once
// The Bullet world of one scene: add it once with scene.AddSystem<PhysicsWorld>(order) before any
// RigidBody or BoxCollider goes live. Each fixed step it takes moved transforms in, steps Bullet
// once by the fixed delta time, writes the bodies' poses back to their transforms and then sends
// the contact and trigger reports of that step (see CollisionListener.h, TriggerListener.h).
#include <cstdint>
#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>
#include <memory>
#include <optional>
#include <string_view>
#include <vector>

#include "engine/scene/Layers.h"
#include "engine/scene/SceneSystem.h"

namespace engine {

class BoxCollider;
class RigidBody;
class SceneObject;
namespace detail {
struct PhysicsProxy;
}

struct RaycastHit {
  glm::vec3 point{0.0f};
  glm::vec3 normal{0.0f};
  float distance = 0.0f;
  BoxCollider* collider = nullptr;
  RigidBody* rigidbody = nullptr;  // null for a static collider
  SceneObject* object = nullptr;
};

class PhysicsWorld final : public SceneSystem {
 public:
  static constexpr uint32_t kAllLayers = 0xffffffffu;

  PhysicsWorld();
  ~PhysicsWorld() override;
  PhysicsWorld(const PhysicsWorld&) = delete;
  PhysicsWorld& operator=(const PhysicsWorld&) = delete;

  void FixedStep(Scene& scene, float fixedDeltaTime) override;

  // Default (0, -9.81, 0); applies to every body that uses gravity, sleeping ones included.
  void SetGravity(const glm::vec3& gravity);
  glm::vec3 GetGravity() const { return m_gravity; }

  // Whether colliders on the two layers touch (all pairs do by default). Triggers follow it too.
  void SetLayerCollision(int layerA, int layerB, bool collide);
  void SetLayerCollision(std::string_view layerA, std::string_view layerB, bool collide);
  bool GetLayerCollision(int layerA, int layerB) const;

  // Closest enabled collider on `layerMask` along the ray; `direction` need not be unit length.
  std::optional<RaycastHit> Raycast(const glm::vec3& origin, const glm::vec3& direction, float maxDistance,
                                    uint32_t layerMask = kAllLayers, bool hitTriggers = false);
  // Enabled colliders on `layerMask` that overlap the box; appended to `out`, count returned.
  size_t OverlapBox(const glm::vec3& center, const glm::vec3& halfExtents, const glm::quat& rotation,
                    uint32_t layerMask, std::vector<BoxCollider*>& out, bool hitTriggers = false);
  std::vector<BoxCollider*> OverlapBox(const glm::vec3& center, const glm::vec3& halfExtents, const glm::quat& rotation,
                                       uint32_t layerMask = kAllLayers, bool hitTriggers = false);

  // Room for this many physics objects and touching pairs before the steps need to grow anything.
  void Reserve(size_t objects, size_t pairs);
  // Objects (with a live collider or body) currently in the world.
  size_t GetObjectCount() const;
  uint64_t GetStepCount() const { return m_stepCount; }

 private:
  friend class RigidBody;
  friend class BoxCollider;
  struct Impl;

  void AttachBody(RigidBody& body);
  void DetachBody(RigidBody& body);
  void AttachCollider(BoxCollider& collider);
  void DetachCollider(BoxCollider& collider);
  void MarkDirty(detail::PhysicsProxy* proxy);
  // Applies pending changes of this proxy now, so that velocities and impulses meet the final body.
  void Prepare(detail::PhysicsProxy* proxy);

  std::unique_ptr<Impl> m_impl;
  glm::vec3 m_gravity{0.0f, -9.81f, 0.0f};
  uint64_t m_stepCount = 0;
};

}  // namespace engine
