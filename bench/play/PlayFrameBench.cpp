// One headless frame of play with 60 cubes on the board: every component's logic, the launcher,
// the pool with its board save, tweens and the physics step, all as the game runs them; and its
// twin, Bullet alone stepping exactly the same bodies (the lane's boxes, the cubes, the waiting
// cube and the fragments, copied from the game's scene once the board is restored) with the same
// impulses on the same steps. Each comes kicked (a cube hops every fifth frame, about ten in the
// air) and idle (the board left to settle and sleep). The board's 60 numbers are all different,
// so no merge changes the bodies of one side only; no two boxes overlap at the start.
#include <benchmark/benchmark.h>
#include <btBulletDynamicsCommon.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <map>
#include <memory>
#include <vector>

#include "bench/BenchDir.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/RigidBody.h"
#include "engine/platform/AssetLoader.h"
#include "engine/platform/PrefStore.h"
#include "engine/scene/Log.h"
#include "engine/scene/Scene.h"
#include "engine/scene/WallClock.h"
#include "engine/tween/TweenSystem.h"
#include "game/config/ConfigMgr.h"
#include "game/config/GameConfigMgr.h"
#include "game/core/EventKey.h"
#include "game/core/EventManager.h"
#include "game/core/GameMain.h"
#include "game/data/MyUserData.h"
#include "game/data/PrefsStorage.h"
#include "game/data/CubeDatas.h"
#include "game/play/DiceCtrlCenter.h"
#include "game/play/DiceItem.h"
#include "game/play/DicePool.h"
#include "game/play/PlayAssets.h"
#include "game/play/PlayField.h"

namespace {

// One frame per fixed physics step, so a frame holds exactly the step Bullet is timed on alone.
constexpr float kFrame = 0.02f;
constexpr int kKickEvery = 5;
constexpr int kCubes = 60;
constexpr int kRestoreFrames = 15;  // the restored board is held still for 0.2 s, then thawed
constexpr int kWarmUpFrames = 300;

// Three columns, seven rows that leave the fragment slots (z = 4) free, three layers; numbers 1..60
// in turn. The gaps hold the biggest cube (1.45) with room to spare.
CubeDatas SixtyCubeBoard() {
  static constexpr float kRows[7] = {1.2f, 2.8f, 5.2f, 6.8f, 8.4f, 10.0f, 11.6f};
  CubeDatas board;
  int n = 0;
  for (int layer = 0; layer < 3 && n < kCubes; ++layer)
    for (float z : kRows)
      for (int col = 0; col < 3 && n < kCubes; ++col) {
        ++n;
        const float size = PlayAssets::CubeSize(n);
        const glm::vec3 pos(-1.6f + 1.6f * float(col), 0.5f * size + 0.02f + 1.6f * float(layer), z);
        board.Add(pos, glm::quat(1, 0, 0, 0), n, false);
      }
  return board;
}

// The kick of frame `step` (every fifth): which board cube (by its number) and the impulse per kg.
int KickedNumber(int64_t step) { return 1 + static_cast<int>((step / kKickEvery) * 7 % kCubes); }
glm::vec3 Kick(int64_t step) { return {(step / kKickEvery) % 2 ? 1.5f : -1.5f, 4.0f, 0.5f}; }

// A body of the game's scene as Bullet sees it.
struct BodyCopy {
  glm::vec3 position, center, extents;
  glm::quat rotation;
  glm::vec3 velocity{0.0f}, angularVelocity{0.0f};
  float mass = 0.0f;  // 0: static
  bool kinematic = false, useGravity = true;
  float linearDrag = 0.0f, angularDrag = 0.0f, friction = 0.6f, restitution = 0.0f;
  int number = 0;  // the cube's number, 0 for anything else
};

// The game's play scene with the saved board restored; `Frame` runs one frame.
class PlayScene {
 public:
  explicit PlayScene(benchmark::State& state) : m_dir("play") {
    engine::SetLogLevel(engine::LogLevel::Error);
    if (!m_store.Open(m_dir.path)) {
      state.SkipWithError("cannot open the store");
      return;
    }
    PrefsStorage::UseStore(&m_store);
    scene = std::make_unique<engine::Scene>();
    scene->SetClock(std::make_unique<engine::ManualWallClock>(*engine::DateTime::Parse("12/23/2026 10:00:00")));
    scene->MakeCurrent();
    scene->GetRandom().Seed(5);
    scene->AddSystem<engine::PhysicsWorld>(0);
    scene->AddSystem<engine::TweenSystem>(10);
    PlayAssets::Register(m_assets);
    m_configs = std::make_unique<ConfigMgr>(m_assets);
    if (!GameConfigMgr::LoadConfig(*m_configs, "English", scene->GetRandom()).empty()) {
      state.SkipWithError("the tables do not load");
      return;
    }
    MyUserData::ResetInstance();
    MyUserData::Instance().SaveCubeDatas(SixtyCubeBoard());
    GameMain* gameMain = scene->CreateObject("GameMain")->AddComponent<GameMain>();
    gameMain->Assets = &m_assets;
    DiceCtrlCenter::PanelCountSource = [] { return 2; };  // only the main screen is up
    DiceCtrlCenter* center = DiceCtrlCenter::Instance(*scene);
    center->IsChina = false;
    center->UIMain = gameMain;
    PlayField::Build(*scene);
    EventManager::PostEvent(EventKey::GameStart);
    for (int i = 0; i < kRestoreFrames; ++i) scene->Step(kFrame);
    // The board's cubes by number; the waiting cube at the launcher may share a number.
    for (DiceItem* d : DicePool::Instance(*scene)->InPlayItems())
      if (d != center->CurLauncherDice.Get()) m_byNumber[d->Number] = d;
    ready = m_byNumber.size() >= kCubes;
    if (!ready) state.SkipWithError("the board did not restore");
  }
  ~PlayScene() {
    DiceCtrlCenter::PanelCountSource = nullptr;
    scene.reset();
    MyUserData::ResetInstance();
    PrefsStorage::UseStore(nullptr);
  }

  void Frame(int64_t step, bool kick) {
    if (kick && step % kKickEvery == 0) {
      auto it = m_byNumber.find(KickedNumber(step));
      if (it != m_byNumber.end() && it->second->rig) it->second->rig->AddImpulse(Kick(step) * it->second->rig->GetMass());
    }
    scene->Step(kFrame);
  }

  // Every live collider with what Bullet needs to simulate it; triggers stop nothing and are left out.
  std::vector<BodyCopy> Bodies() const {
    std::vector<engine::BoxCollider*> colliders;
    scene->FindObjectsOfType(colliders);
    std::vector<BodyCopy> out;
    for (engine::BoxCollider* c : colliders) {
      if (!c->IsActiveAndEnabled() || c->IsTrigger()) continue;
      const engine::Transform& t = c->GetTransform();
      BodyCopy b;
      const glm::vec3 scale = t.GetLossyScale();
      b.extents = glm::max(glm::abs(c->GetSize() * scale), glm::vec3(1e-3f));
      b.center = c->GetCenter() * scale;
      b.position = t.GetPosition();
      b.rotation = t.GetRotation();
      b.friction = c->GetMaterial().friction;
      b.restitution = c->GetMaterial().bounciness;
      if (engine::RigidBody* rb = c->GetAttachedRigidBody()) {
        b.mass = rb->GetMass();
        b.kinematic = rb->IsKinematic();
        b.useGravity = rb->GetUseGravity();
        b.velocity = rb->GetVelocity();
        b.angularVelocity = rb->GetAngularVelocity();
        b.linearDrag = rb->GetLinearDrag();
        b.angularDrag = rb->GetAngularDrag();
        if (DiceItem* d = c->GetObject().GetComponent<DiceItem>(); d && d != DiceCtrlCenter::Existing()->CurLauncherDice.Get())
          b.number = d->Number;
      }
      out.push_back(b);
    }
    return out;
  }

  int Awake() const {
    int awake = 0;
    for (const auto& [n, d] : m_byNumber) awake += d->rig && !d->rig->IsSleeping() ? 1 : 0;
    return awake;
  }

  std::unique_ptr<engine::Scene> scene;
  bool ready = false;

 private:
  BenchDir m_dir;
  engine::PrefStore m_store;
  engine::AssetLoader m_assets;
  std::unique_ptr<ConfigMgr> m_configs;
  std::map<int, DiceItem*> m_byNumber;
};

// The same drag rule as the engine's: drag*dt of the velocity goes per step.
float Damping(float drag) {
  if (drag <= 0.0f) return 0.0f;
  const float kept = 1.0f - drag * kFrame;
  return kept <= 0.0f ? 1.0f : std::clamp(1.0f - std::pow(kept, 1.0f / kFrame), 0.0f, 1.0f);
}

// Bullet alone with the bodies copied from the game's scene.
class RawTwin {
 public:
  explicit RawTwin(const std::vector<BodyCopy>& bodies) {
    m_world.setGravity(btVector3(0, -9.81f, 0));
    for (const BodyCopy& b : bodies) {
      auto shape = std::make_unique<btBoxShape>(btVector3(0.5f, 0.5f, 0.5f));
      shape->setLocalScaling(btVector3(b.extents.x, b.extents.y, b.extents.z));
      shape->setMargin(std::min(0.04f, 0.1f * std::min({b.extents.x, b.extents.y, b.extents.z})));
      const float mass = b.kinematic ? 0.0f : b.mass;
      btVector3 inertia(0, 0, 0);
      if (mass > 0.0f) shape->calculateLocalInertia(mass, inertia);
      btRigidBody::btRigidBodyConstructionInfo info(mass, nullptr, shape.get(), inertia);
      const glm::vec3 origin = b.position + b.rotation * b.center;
      info.m_startWorldTransform = btTransform(btQuaternion(b.rotation.x, b.rotation.y, b.rotation.z, b.rotation.w),
                                               btVector3(origin.x, origin.y, origin.z));
      info.m_friction = b.friction;
      info.m_restitution = b.restitution;
      auto body = std::make_unique<btRigidBody>(info);
      if (b.kinematic) body->setCollisionFlags(body->getCollisionFlags() | btCollisionObject::CF_KINEMATIC_OBJECT);
      m_world.addRigidBody(body.get());
      if (mass > 0.0f) {
        body->setDamping(Damping(b.linearDrag), Damping(b.angularDrag));
        if (!b.useGravity) body->setGravity(btVector3(0, 0, 0));
        body->setLinearVelocity(btVector3(b.velocity.x, b.velocity.y, b.velocity.z));
        body->setAngularVelocity(btVector3(b.angularVelocity.x, b.angularVelocity.y, b.angularVelocity.z));
      }
      if (b.number != 0) m_byNumber[b.number] = body.get();
      m_shapes.push_back(std::move(shape));
      m_bodies.push_back(std::move(body));
    }
  }
  ~RawTwin() {
    for (auto& body : m_bodies) m_world.removeRigidBody(body.get());
  }

  void Frame(int64_t step, bool kick) {
    if (kick && step % kKickEvery == 0) {
      auto it = m_byNumber.find(KickedNumber(step));
      if (it != m_byNumber.end()) {
        const glm::vec3 k = Kick(step) / it->second->getInvMass();
        it->second->applyCentralImpulse(btVector3(k.x, k.y, k.z));
        it->second->activate(true);
      }
    }
    m_world.stepSimulation(kFrame, 0, kFrame);
  }

  int Awake() const {
    int awake = 0;
    for (const auto& [n, b] : m_byNumber) awake += b->getActivationState() == ISLAND_SLEEPING ? 0 : 1;
    return awake;
  }
  size_t Cubes() const { return m_byNumber.size(); }

 private:
  btDefaultCollisionConfiguration m_configuration;
  btCollisionDispatcher m_dispatcher{&m_configuration};
  btDbvtBroadphase m_broadphase;
  btSequentialImpulseConstraintSolver m_solver;
  btDiscreteDynamicsWorld m_world{&m_dispatcher, &m_broadphase, &m_solver, &m_configuration};
  std::vector<std::unique_ptr<btBoxShape>> m_shapes;
  std::vector<std::unique_ptr<btRigidBody>> m_bodies;
  std::map<int, btRigidBody*> m_byNumber;
};

template <class World>
void Run(benchmark::State& state, World& world, bool kick) {
  int64_t step = 0;
  for (int i = 0; i < kWarmUpFrames; ++i) world.Frame(step++, kick);
  for (auto _ : state) world.Frame(step++, kick);
  state.counters["awake"] = world.Awake();
}

void PlayFrame(benchmark::State& state, bool kick) {
  PlayScene play(state);
  if (!play.ready) return;
  Run(state, play, kick);
  state.counters["cubes"] = double(DicePool::Instance(*play.scene)->InPlayItems().size());
}

void RawTwinFrame(benchmark::State& state, bool kick) {
  std::unique_ptr<RawTwin> twin;
  {
    PlayScene play(state);
    if (!play.ready) return;
    twin = std::make_unique<RawTwin>(play.Bodies());
  }
  Run(state, *twin, kick);
  state.counters["cubes"] = double(twin->Cubes());
}

void BM_PlayFrame60Cubes(benchmark::State& state) { PlayFrame(state, true); }
void BM_RawBulletTwin60Cubes(benchmark::State& state) { RawTwinFrame(state, true); }
void BM_PlayFrame60CubesIdle(benchmark::State& state) { PlayFrame(state, false); }
void BM_RawBulletTwin60CubesIdle(benchmark::State& state) { RawTwinFrame(state, false); }

}  // namespace

BENCHMARK(BM_PlayFrame60Cubes)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_RawBulletTwin60Cubes)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_PlayFrame60CubesIdle)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_RawBulletTwin60CubesIdle)->Unit(benchmark::kMicrosecond);
