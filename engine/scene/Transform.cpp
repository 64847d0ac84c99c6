/*
 * Stores the local position, rotation and scale and builds the world matrix from them on demand. A
 * setter stores its value and marks this transform and its descendants dirty; the next matrix read
 * rebuilds the matrix, bringing the parent up to date first. World setters convert into the
 * parent's space, and every change ends in Invalidate. World rotation and lossy scale skip the
 * cache and walk the parent chain on each call.
 */
#include "engine/scene/Transform.h"

#include <cmath>
#include <glm/gtc/matrix_transform.hpp>

#include "engine/scene/SceneObject.h"

namespace engine {

void Transform::Invalidate() {
  ++m_changes;
  // A matrix read cleans the parent before the child, which is why the walk can stop at a dirty
  // transform.
  if (m_worldDirty) return;  // children are already dirty too
  m_worldDirty = true;
  for (SceneObject* child : m_owner.GetChildren()) child->GetTransform().Invalidate();
}

void Transform::SetLocalPosition(const glm::vec3& p) {
  m_localPosition = p;
  // Clearing the flag gets Invalidate past its early return, so direct children count this change
  // even when the matrix was still dirty.
  m_worldDirty = false;
  Invalidate();
}
void Transform::SetLocalRotation(const glm::quat& q) {
  const float len = glm::length(q);
  // A quaternion too short to normalise becomes the identity instead of dividing by almost zero.
  m_localRotation = len > 1e-6f ? q / len : glm::quat(1, 0, 0, 0);
  m_worldDirty = false;
  Invalidate();
}
void Transform::SetLocalScale(const glm::vec3& s) {
  m_localScale = s;
  m_worldDirty = false;
  Invalidate();
}

const glm::mat4& Transform::GetLocalToWorldMatrix() const {
  if (m_worldDirty) {
    glm::mat4 local = glm::translate(glm::mat4(1.0f), m_localPosition) * glm::mat4_cast(m_localRotation) *
                      glm::scale(glm::mat4(1.0f), m_localScale);
    SceneObject* parent = m_owner.GetParent();
    m_world = parent ? parent->GetTransform().GetLocalToWorldMatrix() * local : local;
    m_worldDirty = false;
  }
  return m_world;
}

glm::vec3 Transform::GetPosition() const { return glm::vec3(GetLocalToWorldMatrix()[3]); }

void Transform::SetPosition(const glm::vec3& world) {
  SceneObject* parent = m_owner.GetParent();
  SetLocalPosition(parent ? parent->GetTransform().InverseTransformPoint(world) : world);
}

glm::quat Transform::GetRotation() const {
  glm::quat q = m_localRotation;
  // Each parent multiplies from the left, so the root's rotation is applied last. Scale stays out
  // of the result.
  for (SceneObject* p = m_owner.GetParent(); p; p = p->GetParent()) q = p->GetTransform().m_localRotation * q;
  return q;
}

void Transform::SetRotation(const glm::quat& world) {
  SceneObject* parent = m_owner.GetParent();
  SetLocalRotation(parent ? glm::inverse(parent->GetTransform().GetRotation()) * world : world);
}

void Transform::SetPositionAndRotation(const glm::vec3& world, const glm::quat& rotation) {
  SceneObject* parent = m_owner.GetParent();
  // A root's world values are its local ones, so one Invalidate pass covers both.
  if (!parent) {
    m_localPosition = world;
    const float len = glm::length(rotation);
    m_localRotation = len > 1e-6f ? rotation / len : glm::quat(1, 0, 0, 0);
    m_worldDirty = false;
    Invalidate();
    return;
  }
  SetPosition(world);
  SetRotation(rotation);
}

glm::vec3 Transform::GetLossyScale() const {
  glm::vec3 s = m_localScale;
  for (SceneObject* p = m_owner.GetParent(); p; p = p->GetParent()) s *= p->GetTransform().m_localScale;
  return s;
}

glm::vec3 Transform::TransformPoint(const glm::vec3& local) const {
  return glm::vec3(GetLocalToWorldMatrix() * glm::vec4(local, 1.0f));
}
glm::vec3 Transform::InverseTransformPoint(const glm::vec3& world) const {
  return glm::vec3(glm::inverse(GetLocalToWorldMatrix()) * glm::vec4(world, 1.0f));
}

glm::quat Transform::EulerToQuat(const glm::vec3& degrees) {
  const glm::vec3 r = glm::radians(degrees);
  const glm::quat qx = glm::angleAxis(r.x, glm::vec3(1, 0, 0));
  const glm::quat qy = glm::angleAxis(r.y, glm::vec3(0, 1, 0));
  const glm::quat qz = glm::angleAxis(r.z, glm::vec3(0, 0, 1));
  return qy * qx * qz;
}

glm::vec3 Transform::QuatToEuler(const glm::quat& q) {
  // Inverse of EulerToQuat (y * x * z order).
  const glm::mat3 m = glm::mat3_cast(glm::normalize(q));
  // Matrices are indexed column first, so m[2][1] is minus the sine of x. The clamp keeps rounding
  // errors out of asin's undefined range.
  const float sx = glm::clamp(-m[2][1], -1.0f, 1.0f);
  float x = std::asin(sx), y, z;
  // Near x = 90 or -90 degrees, y and z turn about the same axis, so z is set to 0 and y carries
  // the whole turn.
  if (std::abs(sx) < 0.9999f) {
    y = std::atan2(m[2][0], m[2][2]);
    z = std::atan2(m[0][1], m[1][1]);
  } else {
    y = std::atan2(-m[0][2], m[0][0]);
    z = 0.0f;
  }
  glm::vec3 deg = glm::degrees(glm::vec3(x, y, z));
  // Angles are reported from 0 upwards, so -30 becomes 330.
  for (int i = 0; i < 3; ++i)
    if (deg[i] < 0.0f) deg[i] += 360.0f;
  return deg;
}

glm::vec3 Transform::GetLocalEulerAngles() const { return QuatToEuler(m_localRotation); }
void Transform::SetLocalEulerAngles(const glm::vec3& degrees) { SetLocalRotation(EulerToQuat(degrees)); }
glm::vec3 Transform::GetEulerAngles() const { return QuatToEuler(GetRotation()); }
void Transform::SetEulerAngles(const glm::vec3& degrees) { SetRotation(EulerToQuat(degrees)); }

void Transform::LookAt(const glm::vec3& worldTarget, const glm::vec3& up) {
  const glm::vec3 dir = worldTarget - GetPosition();
  if (glm::length(dir) < 1e-6f) return;
  const glm::vec3 f = glm::normalize(dir);
  glm::vec3 r = glm::cross(up, f);
  // Looking along the up vector leaves no sideways direction, so +x stands in.
  if (glm::length(r) < 1e-6f) r = glm::vec3(1, 0, 0);
  r = glm::normalize(r);
  const glm::vec3 u = glm::cross(f, r);
  SetRotation(glm::quat_cast(glm::mat3(r, u, f)));
}

}  // namespace engine
