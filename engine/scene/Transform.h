#pragma once
// Position, rotation and scale of a scene object relative to its parent. World values are derived
// through the parent chain and cached; setting any value invalidates this object and its children.
// Axes: +x right, +y up, +z forward. Euler angles are in degrees, applied z, then x, then y.
#include <cstdint>
#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

namespace engine {

class SceneObject;

class Transform {
 public:
  explicit Transform(SceneObject& owner) : m_owner(owner) {}

  const glm::vec3& GetLocalPosition() const { return m_localPosition; }
  const glm::quat& GetLocalRotation() const { return m_localRotation; }
  const glm::vec3& GetLocalScale() const { return m_localScale; }
  void SetLocalPosition(const glm::vec3& p);
  void SetLocalRotation(const glm::quat& q);  // normalised on the way in
  void SetLocalScale(const glm::vec3& s);
  glm::vec3 GetLocalEulerAngles() const;
  void SetLocalEulerAngles(const glm::vec3& degrees);

  glm::vec3 GetPosition() const;
  void SetPosition(const glm::vec3& world);
  glm::quat GetRotation() const;
  void SetRotation(const glm::quat& world);
  glm::vec3 GetEulerAngles() const;
  void SetEulerAngles(const glm::vec3& degrees);
  glm::vec3 GetLossyScale() const;
  // Position and rotation in one call (what physics writes back each step).
  void SetPositionAndRotation(const glm::vec3& world, const glm::quat& rotation);

  glm::vec3 GetForward() const { return GetRotation() * glm::vec3(0, 0, 1); }
  glm::vec3 GetRight() const { return GetRotation() * glm::vec3(1, 0, 0); }
  glm::vec3 GetUp() const { return GetRotation() * glm::vec3(0, 1, 0); }

  const glm::mat4& GetLocalToWorldMatrix() const;
  glm::mat4 GetWorldToLocalMatrix() const { return glm::inverse(GetLocalToWorldMatrix()); }
  glm::vec3 TransformPoint(const glm::vec3& local) const;
  glm::vec3 InverseTransformPoint(const glm::vec3& world) const;
  glm::vec3 TransformDirection(const glm::vec3& local) const { return GetRotation() * local; }
  void Translate(const glm::vec3& worldDelta) { SetPosition(GetPosition() + worldDelta); }
  void LookAt(const glm::vec3& worldTarget, const glm::vec3& up = glm::vec3(0, 1, 0));

  SceneObject& GetObject() const { return m_owner; }

  static glm::quat EulerToQuat(const glm::vec3& degrees);
  static glm::vec3 QuatToEuler(const glm::quat& q);

  // Called by SceneObject when the parent changes or an ancestor moves.
  void Invalidate();
  // Goes up with every change of this transform or of a parent's, so a reader that keeps the
  // count it last saw can tell without recomputing anything whether the pose may have moved.
  uint32_t GetChangeCount() const { return m_changes; }

 private:
  SceneObject& m_owner;
  glm::vec3 m_localPosition{0.0f};
  glm::quat m_localRotation{1.0f, 0.0f, 0.0f, 0.0f};
  glm::vec3 m_localScale{1.0f};
  mutable glm::mat4 m_world{1.0f};
  mutable bool m_worldDirty = true;
  uint32_t m_changes = 0;
};

}  // namespace engine
