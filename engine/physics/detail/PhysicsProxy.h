#pragma once
// Internal: the Bullet side of one scene object with a live BoxCollider and/or RigidBody.
// Owned and pooled by PhysicsWorld; components only hold a pointer while they are attached.
#include <btBulletDynamicsCommon.h>

#include <cstdint>
#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include "engine/scene/WeakRef.h"

// Debian's libbullet-dev (pkg-config "bullet") is the single-precision build; compiling against it
// with BT_USE_DOUBLE_PRECISION would give every Bullet object a different layout than the library.
static_assert(sizeof(btScalar) == sizeof(float), "engine/physics links the single-precision Bullet");

namespace engine {

class BoxCollider;
class RigidBody;
class SceneObject;

namespace detail {

inline btVector3 ToBt(const glm::vec3& v) { return btVector3(v.x, v.y, v.z); }
inline glm::vec3 ToGlm(const btVector3& v) { return glm::vec3(v.x(), v.y(), v.z()); }
inline btQuaternion ToBt(const glm::quat& q) { return btQuaternion(q.x, q.y, q.z, q.w); }
inline glm::quat ToGlm(const btQuaternion& q) { return glm::quat(q.w(), q.x(), q.y(), q.z()); }

struct PhysicsProxy {
  PhysicsProxy()
      : shape(btVector3(0.5f, 0.5f, 0.5f)), rigid(btRigidBody::btRigidBodyConstructionInfo(0.0f, nullptr, &shape)) {
    rigid.setUserPointer(this);
  }

  SceneObject* object = nullptr;
  WeakRef<SceneObject> objectRef;
  BoxCollider* collider = nullptr;
  WeakRef<BoxCollider> colliderRef;
  RigidBody* body = nullptr;
  WeakRef<RigidBody> bodyRef;

  btBoxShape shape;   // unit box scaled to the collider's size times the transform's scale
  btRigidBody rigid;  // mass 0 and static while the object has no live RigidBody

  // The transform values last exchanged with the body; a difference means game code moved it.
  glm::vec3 syncedPosition{0.0f};
  glm::quat syncedRotation{1.0f, 0.0f, 0.0f, 0.0f};
  glm::vec3 syncedScale{1.0f};
  uint32_t syncedChanges = 0;  // the transform's change count at the last exchange
  // The body pose last written to the transform.
  btVector3 writtenOrigin{0.0f, 0.0f, 0.0f};
  btQuaternion writtenRotation{0.0f, 0.0f, 0.0f, 1.0f};
  btVector3 stepVelocity{0.0f, 0.0f, 0.0f};  // linear velocity going into the current step
  glm::vec3 offset{0.0f};                    // collider centre in body space (scaled)
  int layer = 0;

  // Renewed whenever the object starts taking part in contacts again, so that a pair of the same
  // two objects is a new episode after a collider was switched off and on.
  uint32_t contactId = 0;
  bool solid = false;      // a live, non-trigger collider
  bool trigger = false;    // a live trigger collider
  bool dynamic = false;    // a live, non-kinematic body
  bool kinematic = false;  // a live, kinematic body
  bool inWorld = false;
  bool dirty = false;
  bool alive = false;
  bool restoreVelocity = false;  // a body was attached: its kept velocity goes on at the rebuild
  size_t activeIndex = 0;
  // Whether the object has live Stay listeners, as last worked out (see PhysicsWorld's Deliver).
  bool stayKnown = false;
  bool wantsCollisionStay = false;
  bool wantsTriggerStay = false;
  uint64_t stayStructure = 0;
  uint64_t stayKinds = 0;
};

inline PhysicsProxy* ProxyOf(const btCollisionObject* object) {
  return object ? static_cast<PhysicsProxy*>(object->getUserPointer()) : nullptr;
}

}  // namespace detail
}  // namespace engine
