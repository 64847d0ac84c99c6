// One headless frame of play with 60 cubes on the board: every component's logic, the launcher,
// the pool with its board save, tweens and the physics step, all as the game runs them; and its
// twin, Bullet alone stepping exactly the same bodies (the lane's boxes, the cubes, the waiting
// cube and the fragments, copied from the game's scene once the board is restored) with the same
// impulses on the same steps. Each comes kicked (a cube hops every fifth frame, about ten in the
// air) and idle (the board left to settle and sleep). The board's 60 numbers are all different,
// so no merge changes the bodies of one side only; no two boxes overlap at the start.
//
// The launch pair plays 30 s of game time with a cube launched every second through the game's own
// launcher (a touch that goes down, slides and lifts), and its twin adds each launched cube on the
// same step at the spot and with the velocity the game gave it. Both drop cubes that leave the lane
// by the game's rule. The launched numbers are 1..30 in a mixed order (the only number the launch
// draw can pick is set before each draw), the board keeps its cubes of 1..30 in the far rows, well
// away from where the launched cubes come to rest, and its fragment slots are empty, so no merge or
// pick-up changes one side only; the twin's setup plays the game's run once and reports its merges,
// cubes taken out of play and fragments picked up to show it. Both report the time per simulated
// second (per_sim_s) and simulated seconds per wall second (x_real) over the timed 30 s.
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
#include "engine/platform/Input.h"
#include "engine/platform/PrefStore.h"
#include "engine/scene/Log.h"
#include "engine/scene/Scene.h"
#include "engine/scene/WallClock.h"
#include "engine/tween/TweenSystem.h"
#include "game/config/ConfigMgr.h"
#include "game/config/GameConfigMgr.h"
#include "game/config/WeightConfig.h"
#include "game/core/EventKey.h"
#include "game/core/EventManager.h"
#include "game/core/GameMain.h"
#include "game/data/MyUserData.h"
#include "game/data/PrefsStorage.h"
#include "game/data/CubeDatas.h"
#include "game/data/SkinFragmentDatas.h"
#include "game/play/DiceCtrlCenter.h"
#include "game/play/DiceItem.h"
#include "game/play/DiceLauncher.h"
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
// in turn, or, with `smallFar`, 1..30 on the 30 places farthest from the launcher and 31..60 on the
// rest. The gaps hold the biggest cube (1.45) with room to spare.
// `variant` > 0 shifts each cube sideways by its own fraction of a millimetre: the same board
// for a player, another pile for the physics (see kLaunchVariants).
CubeDatas SixtyCubeBoard(bool smallFar = false, int variant = 0) {
  static constexpr float kRows[7] = {1.2f, 2.8f, 5.2f, 6.8f, 8.4f, 10.0f, 11.6f};
  struct Place {
    float x, z;
    int layer;
  };
  std::vector<Place> places;
  for (int layer = 0; layer < 3 && int(places.size()) < kCubes; ++layer)
    for (float z : kRows)
      for (int col = 0; col < 3 && int(places.size()) < kCubes; ++col) places.push_back({-1.6f + 1.6f * float(col), z, layer});
  if (smallFar) std::stable_sort(places.begin(), places.end(), [](const Place& a, const Place& b) { return a.z > b.z; });
  CubeDatas board;
  for (size_t i = 0; i < places.size(); ++i) {
    const int n = int(i) + 1;
    const float size = PlayAssets::CubeSize(n);
    const float nudge = variant == 0 ? 0.0f : 1e-4f * float((int(i) * 7 + variant * 13) % 11 - 5);
    const glm::vec3 pos(places[i].x + nudge, 0.5f * size + 0.02f + 1.6f * float(places[i].layer), places[i].z);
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
  bool cube = false;  // a cube of the board (the waiting one included), which leaves play off the lane
};

// One live collider as Bullet sees it.
BodyCopy Copy(const engine::BoxCollider& c) {
  const engine::Transform& t = c.GetTransform();
  BodyCopy b;
  const glm::vec3 scale = t.GetLossyScale();
  b.extents = glm::max(glm::abs(c.GetSize() * scale), glm::vec3(1e-3f));
  b.center = c.GetCenter() * scale;
  b.position = t.GetPosition();
  b.rotation = t.GetRotation();
  b.friction = c.GetMaterial().friction;
  b.restitution = c.GetMaterial().bounciness;
  if (engine::RigidBody* rb = c.GetAttachedRigidBody()) {
    b.mass = rb->GetMass();
    b.kinematic = rb->IsKinematic();
    b.useGravity = rb->GetUseGravity();
    b.velocity = rb->GetVelocity();
    b.angularVelocity = rb->GetAngularVelocity();
    b.linearDrag = rb->GetLinearDrag();
    b.angularDrag = rb->GetAngularDrag();
    if (DiceItem* d = c.GetObject().GetComponent<DiceItem>()) {
      b.cube = true;
      if (d != DiceCtrlCenter::Existing()->CurLauncherDice.Get()) b.number = d->Number;
    }
  }
  return b;
}

// The launch schedule: a cube launched every simulated second for kLaunchSpan seconds, after the
// board has had kLaunchSettleFrames to settle. The launched numbers are 1..30 in a mixed order.
constexpr int kLaunchSpan = 30;
constexpr int kLaunchEvery = 50;  // frames in a simulated second
constexpr int kLaunchSettleFrames = 50;
// A pile of ninety boxes is chaotic: a 0.1 mm shift of the board's cubes changes how it tumbles
// and settles, and with it Bullet's own time for the run by up to a third. Each side
// therefore plays the same few boards, each nudged by fractions of a millimetre, one per timed
// iteration, so that the pair compares like with like on average, not one pile's luck.
constexpr int kLaunchVariants = 6;
constexpr int kLaunchFrames = kLaunchSettleFrames + kLaunchSpan * kLaunchEvery;
int LaunchedNumber(int i) { return 1 + (i * 7) % kLaunchSpan; }
// The finger's slide of launch i, in pixels (as the headless benchmark script slides).
float LaunchSlide(int i) { return float((i * 37) % 120 - 60); }

// The game's play scene with the saved board restored; `Frame` runs one frame.
class PlayScene {
 public:
  explicit PlayScene(benchmark::State& state, bool smallFar = false, int variant = 0) : m_dir("play") {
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
    MyUserData::Instance().SaveCubeDatas(SixtyCubeBoard(smallFar, variant));
    // Launched cubes shove the board's rows onto the fragment slots, and a fragment a cube touches
    // leaves play on the game's side only: the launch board has its slots empty, as after the
    // player has picked up the three fragments.
    if (smallFar) MyUserData::Instance().SaveSkinFragmetDatas(SkinFragmentDatas{});
    GameMain* gameMain = scene->CreateObject("GameMain")->AddComponent<GameMain>();
    gameMain->Assets = &m_assets;
    gameMain->input = &m_input;
    // The first waiting cube comes as every later one: of the number the schedule launches first.
    if (smallFar) NextLaunchNumber(LaunchedNumber(0));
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

  // Frame `frame` of the launch schedule, counted from the end of the restore: launch i touches
  // down on the first frame of its second, slides on the next and lifts on the third, where the
  // launcher gives the waiting cube its impulse. Returns whether a waiting cube was launched.
  bool LaunchFrame(int frame) {
    const int t = frame - kLaunchSettleFrames;
    const int i = t / kLaunchEvery;
    bool launched = false;
    if (t >= 0) {
      constexpr float kX = 400.0f, kY = 900.0f;
      switch (t % kLaunchEvery) {
        case 0: m_input.InjectTouch(0, engine::TouchPhase::Began, kX, kY); break;
        case 1: m_input.InjectTouch(0, engine::TouchPhase::Moved, kX + LaunchSlide(i), kY); break;
        case 2:
          m_input.InjectTouch(0, engine::TouchPhase::Ended, kX + LaunchSlide(i), kY);
          launched = DiceCtrlCenter::Existing()->CurLauncherDice.Get() != nullptr;
          break;
        default: break;
      }
    }
    m_input.NewFrame();
    scene->Step(kFrame);
    // The launcher draws the next cube's number when it puts the cube out, half a second later.
    if (t >= 0 && t % kLaunchEvery == 2) NextLaunchNumber(LaunchedNumber((i + 1) % kLaunchSpan));
    return launched;
  }

  // Every live collider with what Bullet needs to simulate it; triggers stop nothing and are left
  // out, and so is the waiting cube with `withWaiting` false.
  std::vector<BodyCopy> Bodies(bool withWaiting = true) const {
    std::vector<engine::BoxCollider*> colliders;
    scene->FindObjectsOfType(colliders);
    std::vector<BodyCopy> out;
    const DiceItem* waiting = DiceCtrlCenter::Existing()->CurLauncherDice.Get();
    for (engine::BoxCollider* c : colliders) {
      if (!c->IsActiveAndEnabled() || c->IsTrigger()) continue;
      if (!withWaiting && waiting && &c->GetObject() == &waiting->GetObject()) continue;
      out.push_back(Copy(*c));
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
  // The launch draw picks from the born-cube weights the board's highest number allows; one row
  // leaves it one number.
  static void NextLaunchNumber(int number) {
    if (GameConfigMgr::WeightConfig) GameConfigMgr::WeightConfig->BornCubeWeights = {AwardData{float(number), 1, 0}};
  }

  BenchDir m_dir;
  engine::Input m_input;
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
    for (const BodyCopy& b : bodies) Add(b);
  }
  ~RawTwin() {
    for (auto& body : m_bodies)
      if (body->isInWorld()) m_world.removeRigidBody(body.get());
  }

  void Add(const BodyCopy& b) {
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
    if (b.cube) m_cubes.push_back(body.get());
    m_shapes.push_back(std::move(shape));
    m_bodies.push_back(std::move(body));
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

  // One step as the game's pool ends it: a cube whose centre has left the lane leaves the world.
  void StepDroppingLeavers() {
    m_world.stepSimulation(kFrame, 0, kFrame);
    for (size_t i = m_cubes.size(); i-- > 0;) {
      const btVector3& o = m_cubes[i]->getWorldTransform().getOrigin();
      if (!PlayField::Layout::LeftLane(glm::vec3(o.x(), o.y(), o.z()))) continue;
      m_world.removeRigidBody(m_cubes[i]);
      m_cubes[i] = m_cubes.back();
      m_cubes.pop_back();
      ++m_dropped;
    }
  }

  int Awake() const {
    int awake = 0;
    for (const auto& [n, b] : m_byNumber) awake += b->getActivationState() == ISLAND_SLEEPING ? 0 : 1;
    return awake;
  }
  size_t Cubes() const { return m_byNumber.size(); }
  size_t CubesInWorld() const { return m_cubes.size(); }
  int Dropped() const { return m_dropped; }

 private:
  btDefaultCollisionConfiguration m_configuration;
  btCollisionDispatcher m_dispatcher{&m_configuration};
  btDbvtBroadphase m_broadphase;
  btSequentialImpulseConstraintSolver m_solver;
  btDiscreteDynamicsWorld m_world{&m_dispatcher, &m_broadphase, &m_solver, &m_configuration};
  std::vector<std::unique_ptr<btBoxShape>> m_shapes;
  std::vector<std::unique_ptr<btRigidBody>> m_bodies;
  std::map<int, btRigidBody*> m_byNumber;
  std::vector<btRigidBody*> m_cubes;  // in the world
  int m_dropped = 0;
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

// The launch run as the game plays it, for the twin: the bodies when the schedule starts (the
// waiting cube left out: the twin gets each cube when it is launched), each launched cube as the
// launcher let it go (the frame after which it joins the twin), and what happened to the cubes.
struct LaunchPlan {
  std::vector<BodyCopy> start;
  std::vector<std::pair<int, BodyCopy>> launches;
  int merges = 0, removed = 0, fragmentsStart = 0, fragmentsEnd = 0, cubesEnd = 0;
};

LaunchPlan PlayLaunches(benchmark::State& state, int variant) {
  LaunchPlan plan;
  PlayScene play(state, true, variant);
  if (!play.ready) return plan;
  plan.start = play.Bodies(false);
  DiceCtrlCenter* center = DiceCtrlCenter::Existing();
  DicePool* pool = DicePool::Instance(*play.scene);
  plan.fragmentsStart = int(center->SkinFragItems.size());
  std::vector<DiceItem*> before = pool->InPlayItems();
  for (int frame = 0; frame < kLaunchFrames; ++frame) {
    DiceItem* waiting = center->CurLauncherDice.Get();
    if (play.LaunchFrame(frame) && waiting && waiting->boxCollider) plan.launches.emplace_back(frame, Copy(*waiting->boxCollider));
    // A cube that came into play and is not the new waiting cube was made by a merge.
    std::vector<DiceItem*> now = pool->InPlayItems();
    for (DiceItem* d : now)
      if (std::find(before.begin(), before.end(), d) == before.end() && d != center->CurLauncherDice.Get()) ++plan.merges;
    for (DiceItem* d : before)
      if (std::find(now.begin(), now.end(), d) == now.end()) ++plan.removed;
    before = std::move(now);
  }
  plan.fragmentsEnd = int(center->SkinFragItems.size());
  plan.cubesEnd = int(before.size());
  return plan;
}

// Per simulated second and simulated seconds per wall second over the timed span.
void SpanCounters(benchmark::State& state) {
  using C = benchmark::Counter;
  state.counters["per_sim_s"] = C(kLaunchSpan, C::kIsIterationInvariantRate | C::kInvert);
  state.counters["x_real"] = C(kLaunchSpan, C::kIsIterationInvariantRate);
}

void BM_PlayFrame60CubesLaunches(benchmark::State& state) {
  int launched = 0, cubes = 0, variant = 0;
  for (auto _ : state) {
    state.PauseTiming();
    {
      auto play = std::make_unique<PlayScene>(state, true, variant++ % kLaunchVariants);
      if (!play->ready) return;
      launched = 0;
      for (int frame = 0; frame < kLaunchSettleFrames; ++frame) play->LaunchFrame(frame);
      state.ResumeTiming();
      for (int frame = kLaunchSettleFrames; frame < kLaunchFrames; ++frame) launched += play->LaunchFrame(frame) ? 1 : 0;
      state.PauseTiming();
      cubes = int(DicePool::Instance(*play->scene)->InPlayItems().size());
    }
    state.ResumeTiming();
  }
  SpanCounters(state);
  state.counters["launched"] = launched;
  state.counters["cubes"] = cubes;
}

void BM_RawBulletTwin60CubesLaunches(benchmark::State& state) {
  std::vector<LaunchPlan> plans;
  for (int v = 0; v < kLaunchVariants; ++v) {
    plans.push_back(PlayLaunches(state, v));
    if (plans.back().start.empty()) return;
  }
  size_t cubes = 0;
  int variant = 0, merges = 0, removed = 0, fragmentsLost = 0;
  for (const LaunchPlan& p : plans) {
    merges += p.merges;
    removed += p.removed;
    fragmentsLost += p.fragmentsStart - p.fragmentsEnd;
  }
  for (auto _ : state) {
    state.PauseTiming();
    {
      const LaunchPlan& plan = plans[variant++ % kLaunchVariants];
      auto twin = std::make_unique<RawTwin>(plan.start);
      size_t next = 0;
      // The launched cube joins after the frame on which the game launched it.
      auto frame = [&](int f) {
        twin->StepDroppingLeavers();
        for (; next < plan.launches.size() && plan.launches[next].first == f; ++next) twin->Add(plan.launches[next].second);
      };
      for (int f = 0; f < kLaunchSettleFrames; ++f) frame(f);
      state.ResumeTiming();
      for (int f = kLaunchSettleFrames; f < kLaunchFrames; ++f) frame(f);
      state.PauseTiming();
      cubes = twin->CubesInWorld();
    }
    state.ResumeTiming();
  }
  SpanCounters(state);
  state.counters["launched"] = double(plans.back().launches.size());
  state.counters["cubes"] = double(cubes);
  // What the game's runs did to their cubes, summed over the boards: merges must be 0 for a
  // like-for-like pair.
  state.counters["game_merges"] = merges;
  state.counters["game_removed"] = removed;
  state.counters["game_cubes"] = plans.back().cubesEnd;
  state.counters["game_frag_lost"] = fragmentsLost;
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
BENCHMARK(BM_PlayFrame60CubesLaunches)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(kLaunchVariants);
BENCHMARK(BM_RawBulletTwin60CubesLaunches)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(kLaunchVariants);
