/*
 * Gives each test its own scene and physics world, in which objects are placed first and time then
 * moves only through Step. Reports reach a recorder during those steps; it logs them in order of
 * arrival and can run a test's own action from inside a report.
 */
#pragma once
// A scene with a physics world and helpers to build boxes, plus a component that records the
// contact reports its object receives.
#include <functional>
#include <string>
#include <vector>

#include "engine/physics/BoxCollider.h"
#include "engine/physics/CollisionListener.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/RigidBody.h"
#include "engine/physics/TriggerListener.h"
#include "engine/scene/Layers.h"
#include "engine/scene/Log.h"
#include "engine/scene/Scene.h"

namespace physics_test {

using engine::BoxCollider;
using engine::Collision;
using engine::RigidBody;
using engine::SceneObject;

// Logs each report as a kind, a name and a step number. Collision reports pass through Record and
// trigger reports through RecordTrigger; only the former update lastCollision and can run an
// action.
class ContactRecorder : public engine::Component, public engine::CollisionListener, public engine::TriggerListener {
 public:
  struct Entry {
    std::string kind;   // "CollisionEnter", "TriggerStay", ...
    std::string other;  // name of the other object, "" when gone
    int64_t step;
  };

  void OnCollisionEnter(const Collision& c) override { Record("CollisionEnter", c, onCollisionEnter); }
  void OnCollisionStay(const Collision& c) override { Record("CollisionStay", c, onCollisionStay); }
  // Passing nullptr gives an empty function, so an exit is logged but runs no action.
  void OnCollisionExit(const Collision& c) override { Record("CollisionExit", c, nullptr); }
  void OnTriggerEnter(BoxCollider& other) override { RecordTrigger("TriggerEnter", &other); }
  void OnTriggerStay(BoxCollider& other) override { RecordTrigger("TriggerStay", &other); }
  void OnTriggerExit(BoxCollider* other) override { RecordTrigger("TriggerExit", other); }

  int Count(const std::string& kind) const {
    int n = 0;
    for (const auto& e : entries) n += e.kind == kind;
    return n;
  }

  std::vector<Entry> entries;
  // Stay and Exit overwrite this too, so read it before stepping on if the details of an Enter
  // matter.
  Collision lastCollision;
  std::function<void(const Collision&)> onCollisionEnter;
  std::function<void(const Collision&)> onCollisionStay;

 private:
  int64_t Step() const { return static_cast<int64_t>(GetScene().GetSystem<engine::PhysicsWorld>()->GetStepCount()); }
  void Record(const char* kind, const Collision& c, const std::function<void(const Collision&)>& action) {
    // The name is copied now, so the entry stays readable after the other object is destroyed.
    entries.push_back({kind, c.object ? c.object->GetName() : "", Step()});
    lastCollision = c;
    // The action runs last: if it destroys or disables objects, the report that led to it is
    // already logged.
    if (action) action(c);
  }
  void RecordTrigger(const char* kind, BoxCollider* other) {
    entries.push_back({kind, other ? other->GetObject().GetName() : "", Step()});
  }
};

class PhysicsScene {
 public:
  PhysicsScene() : world(scene.AddSystem<engine::PhysicsWorld>(0)) {
    // This body runs for every scene a test builds, so the same layer names are registered again
    // and again in one process.
    engine::SetLogLevel(engine::LogLevel::Error);
    // Layers of the tests' own, as a game registers its layers next to the engine's.
    engine::Layers::Register("Cube");
    engine::Layers::Register("Fragment");
  }

  SceneObject* Static(const std::string& name, const glm::vec3& position, const glm::vec3& size) {
    SceneObject* o = scene.CreateObject(name);
    o->GetTransform().SetPosition(position);
    o->AddComponent<BoxCollider>()->SetSize(size);
    return o;
  }
  SceneObject* Trigger(const std::string& name, const glm::vec3& position, const glm::vec3& size) {
    SceneObject* o = Static(name, position, size);
    o->GetComponent<BoxCollider>()->SetTrigger(true);
    return o;
  }
  SceneObject* Body(const std::string& name, const glm::vec3& position, const glm::vec3& size = glm::vec3(1.0f)) {
    SceneObject* o = scene.CreateObject(name);
    o->GetTransform().SetPosition(position);
    o->AddComponent<BoxCollider>()->SetSize(size);
    o->AddComponent<RigidBody>();
    return o;
  }
  // A ground slab whose top face is at y = 0.
  SceneObject* Ground() { return Static("Ground", glm::vec3(0.0f, -0.5f, 0.0f), glm::vec3(40.0f, 1.0f, 40.0f)); }

  void Step(int frames = 1) {
    // A frame is 0.02 seconds, so 50 frames make one second at normal time scale.
    for (int i = 0; i < frames; ++i) scene.Step(0.02f);
  }

  // Must stay declared before world: members are initialised in this order, and world refers to a
  // system added to this scene.
  engine::Scene scene;
  engine::PhysicsWorld& world;
};

}  // namespace physics_test
