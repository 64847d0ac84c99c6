// One headless frame of play with 60 cubes on the board: every component's logic, the launcher,
// the pool with its board save, tweens and the physics step, all as the game runs them. Compare
// with cubemerge-bench-physics' BM_RawBulletStep/60 (Bullet stepping 60 bodies alone).
#include <benchmark/benchmark.h>

#include <filesystem>
#include <memory>

#include "bench/BenchDir.h"
#include "engine/physics/PhysicsWorld.h"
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
#include "engine/physics/RigidBody.h"
#include "game/play/PlayAssets.h"
#include "game/play/PlayField.h"

namespace {

// One frame per fixed physics step, so a frame holds exactly the step Bullet is timed on alone.
constexpr float kFrame = 0.02f;
constexpr int kKickEvery = 5;  // as in the physics benchmark: about ten cubes in the air

// A saved board of 60 cubes in two layers over the back of the lane; neighbours never share a
// number, so the board stays whole while it settles.
CubeDatas SixtyCubeBoard() {
  CubeDatas board;
  int n = 0;
  for (int layer = 0; layer < 2; ++layer)
    for (int row = 0; row < 10; ++row)
      for (int col = 0; col < 3; ++col, ++n) {
        const glm::vec3 pos(-1.5f + 1.5f * float(col), 0.6f + 1.2f * float(layer), 3.0f + 1.05f * float(row));
        board.Add(pos, glm::quat(1, 0, 0, 0), 1 + n % 12, false);
      }
  return board;
}

void BM_PlayFrame60Cubes(benchmark::State& state) {
  engine::SetLogLevel(engine::LogLevel::Error);
  BenchDir dir("play");
  engine::PrefStore store;
  if (!store.Open(dir.path)) {
    state.SkipWithError("cannot open the store");
    return;
  }
  PrefsStorage::UseStore(&store);
  {
    auto scene = std::make_unique<engine::Scene>();
    scene->SetClock(std::make_unique<engine::ManualWallClock>(*engine::DateTime::Parse("12/23/2026 10:00:00")));
    scene->MakeCurrent();
    scene->GetRandom().Seed(5);
    scene->AddSystem<engine::PhysicsWorld>(0);
    scene->AddSystem<engine::TweenSystem>(10);
    engine::AssetLoader assets;
    PlayAssets::Register(assets);
    ConfigMgr configs(assets);
    if (!GameConfigMgr::LoadConfig(configs, "English", scene->GetRandom()).empty()) {
      state.SkipWithError("the tables do not load");
      return;
    }
    MyUserData::ResetInstance();
    MyUserData::Instance().SaveCubeDatas(SixtyCubeBoard());
    GameMain* gameMain = scene->CreateObject("GameMain")->AddComponent<GameMain>();
    gameMain->Assets = &assets;
    DiceCtrlCenter::PanelCountSource = [] { return 2; };  // only the main screen is up
    DiceCtrlCenter* center = DiceCtrlCenter::Instance(*scene);
    center->IsChina = false;
    center->UIMain = gameMain;
    PlayField::Build(*scene);
    EventManager::PostEvent(EventKey::GameStart);
    DicePool* pool = DicePool::Instance(*scene);
    int64_t step = 0;
    auto one = [&] {
      // Cubes hop about the board as they do while the player plays; merges may follow.
      if (step % kKickEvery == 0) {
        const std::vector<DiceItem*> cubes = pool->InPlayItems();
        if (!cubes.empty()) {
          DiceItem* d = cubes[static_cast<size_t>(step / kKickEvery) % cubes.size()];
          if (d->rig) d->rig->AddImpulse(glm::vec3(step % 2 ? 1.5f : -1.5f, 4.0f, 0.5f) * d->rig->GetMass());
        }
      }
      scene->Step(kFrame);
      ++step;
    };
    for (int i = 0; i < 300; ++i) one();  // restore and settle into play
    for (auto _ : state) one();
    int awake = 0;
    const std::vector<DiceItem*> cubes = pool->InPlayItems();
    for (DiceItem* d : cubes) awake += d->rig && !d->rig->IsSleeping() ? 1 : 0;
    state.counters["cubes"] = double(cubes.size());
    state.counters["awake"] = awake;
    DiceCtrlCenter::PanelCountSource = nullptr;
    scene.reset();
  }
  MyUserData::ResetInstance();
  PrefsStorage::UseStore(nullptr);
}

}  // namespace

BENCHMARK(BM_PlayFrame60Cubes)->Unit(benchmark::kMicrosecond);

