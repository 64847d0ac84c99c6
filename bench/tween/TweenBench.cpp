// Cost of stepping many tweens, and of making tweens from a warm pool.
#include <benchmark/benchmark.h>

#include <vector>

#include "engine/scene/Log.h"
#include "engine/scene/Scene.h"
#include "engine/tween/Tweens.h"

using namespace engine;

namespace {
void BM_StepTweens(benchmark::State& state) {
  const int count = static_cast<int>(state.range(0));
  Scene scene;
  scene.AddSystem<TweenSystem>(0, static_cast<size_t>(count) + 16);
  std::vector<SceneObject*> objects;
  for (int i = 0; i < count; ++i) objects.push_back(scene.CreateObject("Cube"));
  // Endless yoyo loops keep the tweens alive however many iterations run, so each step does the
  // same amount of work.
  for (int i = 0; i < count; ++i)
    Tweens::Move(objects[static_cast<size_t>(i)], {1, 2, 3}, 1.0f).SetLoops(-1, LoopType::Yoyo).SetEase(Ease::OutBack);
  // At 1/60 s a step, the one-second move takes 60 steps each way.
  for (auto _ : state) scene.Step(1.0f / 60.0f);
  // Counts one item per tween per step, so the reported rate is tweens stepped per second.
  state.SetItemsProcessed(state.iterations() * count);
}
BENCHMARK(BM_StepTweens)->Arg(100)->Arg(1000);

void BM_MakeAndFinishTween(benchmark::State& state) {
  SetLogLevel(LogLevel::Error);
  Scene scene;
  TweenSystem& system = scene.AddSystem<TweenSystem>(0, 64);
  SceneObject* o = scene.CreateObject("Cube");
  int completes = 0;
  for (auto _ : state) {
    // The scene is never stepped here; Kill(true) ends the tween in the iteration that made it, so
    // tweens do not pile up.
    Tweens::Scale(o, 2.0f, 0.5f).OnComplete([&completes] { ++completes; }).Kill(true);
  }
  benchmark::DoNotOptimize(completes);
  benchmark::DoNotOptimize(system.Capacity());
}
BENCHMARK(BM_MakeAndFinishTween);
}  // namespace

BENCHMARK_MAIN();
