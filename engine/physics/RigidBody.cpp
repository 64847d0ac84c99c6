/*
 * Keeps a body's settings in the component and carries them to its Bullet body through m_proxy.
 * Setters for mass, gravity, drag and the like store a field and mark the proxy dirty, so the
 * change is applied later. Velocity, force and sleep calls need the real body at once, so they run
 * Prepare first and then act on m_proxy->rigid. Without a proxy, settings and velocities are still
 * stored, while forces, impulses and sleep requests are dropped.
 */
#include "engine/physics/RigidBody.h"

#include <algorithm>

#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/detail/PhysicsProxy.h"
#include "engine/scene/Log.h"
#include "engine/scene/Scene.h"

namespace engine {

using detail::ToBt;
using detail::ToGlm;

namespace {
// Bullet treats a mass of 0 as a static body, so the mass has to stay positive.
constexpr float kMinMass = 1e-4f;
}

void RigidBody::OnEnable() {
  PhysicsWorld* world = GetScene().GetSystem<PhysicsWorld>();
  if (!world) {
    CM_LOG_WARN("PHYSICS", "RigidBody on \"%s\": the scene has no PhysicsWorld", GetObject().GetName().c_str());
    return;
  }
  world->AttachBody(*this);
}

void RigidBody::OnDisable() {
  // m_world is null here if OnEnable found no PhysicsWorld.
  if (m_world) m_world->DetachBody(*this);
  m_world = nullptr;
}

void RigidBody::MarkDirty() {
  if (m_world && m_proxy) m_world->MarkDirty(m_proxy);
}

void RigidBody::SetMass(float kilograms) {
  m_mass = std::max(kilograms, kMinMass);
  MarkDirty();
}

void RigidBody::SetUseGravity(bool use) {
  if (m_useGravity == use) return;
  m_useGravity = use;
  MarkDirty();
}

void RigidBody::SetKinematic(bool kinematic) {
  if (m_kinematic == kinematic) return;
  m_kinematic = kinematic;
  MarkDirty();
}

void RigidBody::SetLinearDrag(float drag) {
  // A negative drag would make the damping factor exceed 1: -2 at a step of 0.02 s gives 1.04, a
  // body that speeds up by itself.
  m_linearDrag = std::max(drag, 0.0f);
  MarkDirty();
}

void RigidBody::SetAngularDrag(float drag) {
  m_angularDrag = std::max(drag, 0.0f);
  MarkDirty();
}

void RigidBody::SetConstraints(RigidBodyConstraints constraints) {
  m_constraints = constraints;
  MarkDirty();
}

glm::vec3 RigidBody::GetVelocity() const {
  if (!m_proxy) return m_velocity;
  m_world->Prepare(m_proxy);
  return ToGlm(m_proxy->rigid.getLinearVelocity());
}

void RigidBody::SetVelocity(const glm::vec3& velocity) {
  // Stored before the proxy check, so a velocity set while out of the world is kept.
  m_velocity = velocity;
  if (!m_proxy) return;
  m_world->Prepare(m_proxy);
  m_proxy->rigid.setLinearVelocity(ToBt(velocity));
  // Setting zero does not wake a sleeping body.
  if (velocity != glm::vec3(0.0f)) m_proxy->rigid.activate(true);
}

glm::vec3 RigidBody::GetAngularVelocity() const {
  if (!m_proxy) return m_angularVelocity;
  m_world->Prepare(m_proxy);
  return ToGlm(m_proxy->rigid.getAngularVelocity());
}

void RigidBody::SetAngularVelocity(const glm::vec3& velocity) {
  m_angularVelocity = velocity;
  if (!m_proxy) return;
  m_world->Prepare(m_proxy);
  m_proxy->rigid.setAngularVelocity(ToBt(velocity));
  if (velocity != glm::vec3(0.0f)) m_proxy->rigid.activate(true);
}

void RigidBody::AddForce(const glm::vec3& force) {
  if (!m_proxy) return;
  m_world->Prepare(m_proxy);
  // Tested after Prepare, so that a pending SetKinematic counts.
  if (!m_proxy->dynamic) return;
  m_proxy->rigid.applyCentralForce(ToBt(force));
  m_proxy->rigid.activate(true);
}

void RigidBody::AddImpulse(const glm::vec3& impulse) {
  if (!m_proxy) return;
  m_world->Prepare(m_proxy);
  if (!m_proxy->dynamic) return;
  // Needs the current mass: SetMass(2) followed by an impulse of 10 must give 5 m/s.
  m_proxy->rigid.applyCentralImpulse(ToBt(impulse));
  m_proxy->rigid.activate(true);
}

void RigidBody::AddTorque(const glm::vec3& torque) {
  if (!m_proxy) return;
  m_world->Prepare(m_proxy);
  if (!m_proxy->dynamic) return;
  m_proxy->rigid.applyTorque(ToBt(torque));
  m_proxy->rigid.activate(true);
}

void RigidBody::AddTorqueImpulse(const glm::vec3& impulse) {
  if (!m_proxy) return;
  m_world->Prepare(m_proxy);
  if (!m_proxy->dynamic) return;
  m_proxy->rigid.applyTorqueImpulse(ToBt(impulse));
  m_proxy->rigid.activate(true);
}

void RigidBody::Sleep() {
  if (!m_proxy) return;
  m_world->Prepare(m_proxy);
  if (!m_proxy->dynamic) return;
  // Cleared first, so a later wake-up starts from rest.
  m_proxy->rigid.setLinearVelocity(btVector3(0, 0, 0));
  m_proxy->rigid.setAngularVelocity(btVector3(0, 0, 0));
  m_proxy->rigid.setActivationState(ISLAND_SLEEPING);
}

void RigidBody::WakeUp() {
  if (!m_proxy) return;
  m_world->Prepare(m_proxy);
  if (m_proxy->dynamic || m_proxy->kinematic) m_proxy->rigid.activate(true);
}

bool RigidBody::IsSleeping() const {
  if (!m_proxy) return false;
  m_world->Prepare(m_proxy);
  return m_proxy->rigid.getActivationState() == ISLAND_SLEEPING;
}

bool RigidBody::IsResting(float tolerance) const {
  const glm::vec3 v = GetVelocity();
  // Compares squares to avoid a root: (0.03, 0.04, 0) with tolerance 0.1 tests 0.0025 <= 0.01.
  // Spin is not considered.
  return glm::dot(v, v) <= tolerance * tolerance;
}

}  // namespace engine
