#pragma once
// A simulated body on its object. It uses the object's BoxCollider as its shape (without one it
// still moves but touches nothing). Game code that moves the object's transform teleports the body;
// after each fixed step the transform follows the body. Needs a PhysicsWorld on the scene.
#include <cstdint>
#include <glm/glm.hpp>

#include "engine/scene/Component.h"

namespace engine {

class PhysicsWorld;
namespace detail {
struct PhysicsProxy;
}

enum class RigidBodyConstraints : uint32_t {
  None = 0,
  FreezePositionX = 1u << 0,
  FreezePositionY = 1u << 1,
  FreezePositionZ = 1u << 2,
  FreezeRotationX = 1u << 3,
  FreezeRotationY = 1u << 4,
  FreezeRotationZ = 1u << 5,
  FreezePosition = 0b000111,
  FreezeRotation = 0b111000,
  FreezeAll = 0b111111,
};
constexpr RigidBodyConstraints operator|(RigidBodyConstraints a, RigidBodyConstraints b) {
  return static_cast<RigidBodyConstraints>(static_cast<uint32_t>(a) | static_cast<uint32_t>(b));
}
constexpr bool HasConstraint(RigidBodyConstraints set, RigidBodyConstraints c) {
  return (static_cast<uint32_t>(set) & static_cast<uint32_t>(c)) == static_cast<uint32_t>(c);
}

class RigidBody : public Component {
 public:
  // Linear speed below which IsResting() counts a body as still, in m/s.
  static constexpr float kRestTolerance = 1e-5f;

  float GetMass() const { return m_mass; }
  void SetMass(float kilograms);  // clamped to at least 1e-4
  bool GetUseGravity() const { return m_useGravity; }
  void SetUseGravity(bool use);
  // A kinematic body is moved only by its transform, keeps still otherwise and pushes others.
  bool IsKinematic() const { return m_kinematic; }
  void SetKinematic(bool kinematic);

  // World velocity in m/s. Bullet recomputes a kinematic body's velocity each step.
  glm::vec3 GetVelocity() const;
  void SetVelocity(const glm::vec3& velocity);
  // World angular velocity in radians/s.
  glm::vec3 GetAngularVelocity() const;
  void SetAngularVelocity(const glm::vec3& velocity);

  // Force in newtons, acting through the centre over the next fixed step.
  void AddForce(const glm::vec3& force);
  // Impulse in N*s: the velocity changes at once by impulse / mass. Ignored by kinematic bodies.
  void AddImpulse(const glm::vec3& impulse);
  // Torque in N*m over the next fixed step.
  void AddTorque(const glm::vec3& torque);
  void AddTorqueImpulse(const glm::vec3& impulse);

  // A sleeping body keeps still at no cost until something touches it, it is woken or moved.
  void Sleep();
  void WakeUp();
  bool IsSleeping() const;
  // True when the linear velocity is zero within `tolerance` (m/s). A settled body reads exactly
  // zero once Bullet puts it to sleep.
  bool IsResting(float tolerance = kRestTolerance) const;

  // Drag like a damper: each fixed step the velocity shrinks by the factor (1 - drag * dt).
  float GetLinearDrag() const { return m_linearDrag; }
  void SetLinearDrag(float drag);
  float GetAngularDrag() const { return m_angularDrag; }
  void SetAngularDrag(float drag);

  RigidBodyConstraints GetConstraints() const { return m_constraints; }
  void SetConstraints(RigidBodyConstraints constraints);

 protected:
  void OnEnable() override;
  void OnDisable() override;

 private:
  friend class PhysicsWorld;

  void MarkDirty();

  float m_mass = 1.0f;
  bool m_useGravity = true;
  bool m_kinematic = false;
  float m_linearDrag = 0.0f;
  float m_angularDrag = 0.05f;
  RigidBodyConstraints m_constraints = RigidBodyConstraints::None;
  // Kept while the body is out of the world, so it comes back moving as it left.
  glm::vec3 m_velocity{0.0f};
  glm::vec3 m_angularVelocity{0.0f};
  PhysicsWorld* m_world = nullptr;
  detail::PhysicsProxy* m_proxy = nullptr;
};

}  // namespace engine
