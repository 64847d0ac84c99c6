// One fixed step of a lane with N cubes, a few of them kicked about at any time: once through the
// engine (scene, physics world, components, transform sync, contact reports) and once with the
// same bodies handed to Bullet directly. The engine's step is budgeted at under 1.3x Bullet's.
#include <benchmark/benchmark.h>
#include <btBulletDynamicsCommon.h>

#include <memory>
#include <vector>

#include "engine/physics/BoxCollider.h"
#include "engine/physics/CollisionListener.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/RigidBody.h"
#include "engine/physics/TriggerListener.h"
#include "engine/scene/Layers.h"
#include "engine/scene/Log.h"
#include "engine/scene/Scene.h"

namespace {

constexpr float kStep = 0.02f;
// Six simulated seconds run before timing starts. That is 60 kicks, and since 7 shares no factor
// with 60, KickedCube picks each of 60 cubes exactly once in them.
constexpr int kWarmUpSteps = 300;
constexpr int kKickEvery = 5;  // about ten cubes in the air at any time

// Sizes are full edge lengths; the Bullet side halves them for btBoxShape.
struct StaticBox {
  glm::vec3 center;
  glm::vec3 size;
};
// The lane with its side walls and end walls, top face at y = 0.
const StaticBox kLane[] = {
    {{0, -0.5f, 0}, {8, 1, 40}},  {{-4.5f, 1, 0}, {1, 3, 40}}, {{4.5f, 1, 0}, {1, 3, 40}},
    {{0, 1, -20.5f}, {10, 3, 1}}, {{0, 1, 20.5f}, {10, 3, 1}},
};

// Rows of five unit cubes with 0.5 gaps, resting on the lane's top at y = 0. Cube 7 is in row 1,
// column 2, at x = 0, z = -16.5.
glm::vec3 CubePosition(int i) {
  return {-3.0f + 1.5f * static_cast<float>(i % 5), 0.5f, -18.0f + 1.5f * static_cast<float>(i / 5)};
}

// Deterministic kick for step `step`: which cube and how hard.
int KickedCube(int64_t step, int count) { return static_cast<int>((step / kKickEvery) * 7 % count); }
// The side alternates with each kick and the z push is forward on one kick in three, so the
// pattern repeats every six kicks, or 30 steps.
glm::vec3 Kick(int64_t step) {
  const float side = (step / kKickEvery) % 2 == 0 ? 1.5f : -1.5f;
  return {side, 4.0f, (step / kKickEvery) % 3 == 0 ? 3.0f : -2.0f};
}

// What a cube of the game listens to: contacts and trigger volumes.
class CubeListener : public engine::Component, public engine::CollisionListener, public engine::TriggerListener {
 public:
  void OnCollisionEnter(const engine::Collision& c) override { contacts += c.contactCount; }
  void OnCollisionStay(const engine::Collision& c) override { contacts += c.contactCount; }
  void OnTriggerStay(engine::BoxCollider&) override { ++triggers; }
  int64_t contacts = 0;
  int64_t triggers = 0;
};

void BM_ScenePhysicsStep(benchmark::State& state) {
  engine::SetLogLevel(engine::LogLevel::Error);
  const int count = static_cast<int>(state.range(0));
  engine::Scene scene;
  engine::Layers::Register("Cube");
  auto& world = scene.AddSystem<engine::PhysicsWorld>(0);
  world.Reserve(static_cast<size_t>(count) + 8, static_cast<size_t>(count) * 8);
  for (const StaticBox& box : kLane) {
    engine::SceneObject* o = scene.CreateObject("Lane");
    o->SetLayer("Ground");
    o->GetTransform().SetPosition(box.center);
    o->AddComponent<engine::BoxCollider>()->SetSize(box.size);
  }
  std::vector<engine::RigidBody*> cubes;
  std::vector<CubeListener*> listeners;
  for (int i = 0; i < count; ++i) {
    engine::SceneObject* o = scene.CreateObject("Cube");
    o->SetLayer("Cube");
    o->GetTransform().SetPosition(CubePosition(i));
    o->AddComponent<engine::BoxCollider>();
    cubes.push_back(o->AddComponent<engine::RigidBody>());
    listeners.push_back(o->AddComponent<CubeListener>());
  }
  int64_t step = 0;
  // The kick comes before the step, so that same step already moves the cube. Warm-up and timed
  // loop share `step`, so the kick schedule runs on unbroken between them.
  auto one = [&] {
    if (step % kKickEvery == 0) cubes[static_cast<size_t>(KickedCube(step, count))]->AddImpulse(Kick(step));
    scene.Step(kStep);
    ++step;
  };
  for (int i = 0; i < kWarmUpSteps; ++i) one();
  for (auto _ : state) one();
  int64_t contacts = 0;
  for (auto* l : listeners) contacts += l->contacts;
  benchmark::DoNotOptimize(contacts);
  // Both the contact sum and `step` include the warm-up, so this averages over the whole run, not
  // just the timed part.
  state.counters["contacts/step"] = static_cast<double>(contacts) / static_cast<double>(step);
  int awake = 0;
  // A snapshot after the last step, not an average.
  for (auto* c : cubes) awake += c->IsSleeping() ? 0 : 1;
  state.counters["awake"] = awake;
}

void BM_RawBulletStep(benchmark::State& state) {
  const int count = static_cast<int>(state.range(0));
  btDefaultCollisionConfiguration configuration;
  btCollisionDispatcher dispatcher(&configuration);
  btDbvtBroadphase broadphase;
  btSequentialImpulseConstraintSolver solver;
  btDiscreteDynamicsWorld world(&dispatcher, &broadphase, &solver, &configuration);
  world.setGravity(btVector3(0, -9.81f, 0));
  std::vector<std::unique_ptr<btBoxShape>> shapes;
  std::vector<std::unique_ptr<btRigidBody>> bodies;
  // Mass 0 makes a static body and leaves its inertia zero. The returned pointer is borrowed:
  // `bodies` and `shapes` keep ownership.
  auto add = [&](const glm::vec3& center, const glm::vec3& size, float mass) {
    shapes.push_back(std::make_unique<btBoxShape>(btVector3(size.x, size.y, size.z) * 0.5f));
    btVector3 inertia(0, 0, 0);
    if (mass > 0.0f) shapes.back()->calculateLocalInertia(mass, inertia);
    btRigidBody::btRigidBodyConstructionInfo info(mass, nullptr, shapes.back().get(), inertia);
    info.m_startWorldTransform.setOrigin(btVector3(center.x, center.y, center.z));
    info.m_friction = 0.6f;
    info.m_restitution = 0.0f;
    bodies.push_back(std::make_unique<btRigidBody>(info));
    // Bullet keeps (1 - damping)^dt of the velocity per step, so this solves for a loss of 0.05 *
    // dt. At 0.02 s a step must keep 0.999, which gives 1 - 0.999^50, about 0.049.
    if (mass > 0.0f) bodies.back()->setDamping(0.0f, 1.0f - std::pow(1.0f - 0.05f * kStep, 1.0f / kStep));
    world.addRigidBody(bodies.back().get());
    return bodies.back().get();
  };
  for (const StaticBox& box : kLane) add(box.center, box.size, 0.0f);
  std::vector<btRigidBody*> cubes;
  // Holds only the cubes, in the same order as the engine's run, so a KickedCube index means the
  // same cube in both.
  for (int i = 0; i < count; ++i) cubes.push_back(add(CubePosition(i), glm::vec3(1.0f), 1.0f));
  int64_t step = 0;
  auto one = [&] {
    if (step % kKickEvery == 0) {
      btRigidBody* body = cubes[static_cast<size_t>(KickedCube(step, count))];
      const glm::vec3 k = Kick(step);
      body->applyCentralImpulse(btVector3(k.x, k.y, k.z));
      // An impulse does not wake a sleeping body in Bullet, so the cube has to be activated as
      // well.
      body->activate(true);
    }
    // Zero substeps makes Bullet advance by exactly the given time in one step, without
    // accumulating or interpolating.
    world.stepSimulation(kStep, 0, kStep);
    ++step;
  };
  for (int i = 0; i < kWarmUpSteps; ++i) one();
  for (auto _ : state) one();
  int awake = 0;
  for (auto* c : cubes) awake += c->getActivationState() == ISLAND_SLEEPING ? 0 : 1;
  state.counters["awake"] = awake;
  // Touching or nearly touching pairs at the end of the run, which is not the same measure as
  // contacts/step.
  state.counters["manifolds"] = dispatcher.getNumManifolds();
  // `bodies` is destroyed before `world`, whose destructor still visits the bodies it holds, so
  // they must be taken out first.
  for (auto& body : bodies) world.removeRigidBody(body.get());
}

}  // namespace

// The argument is the cube count. It must be above zero, because KickedCube takes a remainder by
// it.
BENCHMARK(BM_ScenePhysicsStep)->Arg(60)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_RawBulletStep)->Arg(60)->Unit(benchmark::kMicrosecond);

BENCHMARK_MAIN();
