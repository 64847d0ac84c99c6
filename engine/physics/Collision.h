#pragma once
// What a contact report tells the receiver about the other side of the contact.
#include <array>
#include <glm/glm.hpp>
#include <span>

namespace engine {

class BoxCollider;
class RigidBody;
class SceneObject;

struct ContactPoint {
  glm::vec3 point{0.0f};    // world position of the contact
  glm::vec3 normal{0.0f};   // unit, points from the other collider towards the receiver
  float separation = 0.0f;  // negative while penetrating
};

struct Collision {
  static constexpr int kMaxContacts = 4;

  // The other side. Null once it has been destroyed (only possible in an exit report).
  BoxCollider* collider = nullptr;
  RigidBody* rigidbody = nullptr;  // null for a static collider
  SceneObject* object = nullptr;
  // Velocity of the receiver minus the other side's, as they went into the step of the report
  // (before the contact was resolved, so an impact reads at full speed).
  glm::vec3 relativeVelocity{0.0f};
  std::array<ContactPoint, kMaxContacts> contacts{};
  int contactCount = 0;

  std::span<const ContactPoint> GetContacts() const { return {contacts.data(), static_cast<size_t>(contactCount)}; }
};

}  // namespace engine
