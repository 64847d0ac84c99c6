// The board save that runs every 2 s of play: a full board of 60 cubes turned into its JSON
// record and written through to the player's store, as DicePool::SaveBoard does it.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <string>

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include "bench/BenchDir.h"
#include "engine/platform/PrefStore.h"
#include "game/data/MyUserData.h"
#include "game/data/PrefsStorage.h"
#include "game/data/CubeDatas.h"

namespace {

constexpr int kCubes = 60;

CubeDatas MakeBoard(int frame) {
  CubeDatas board;
  for (int i = 0; i < kCubes; ++i) {
    // Positions move a little every save, as a board in play does.
    const glm::vec3 pos(-1.5f + float(i % 3) * 1.5f, 0.5f + float(i / 30), 6.5f + float(i % 20) * 0.37f + frame * 0.01f);
    const glm::quat rot = glm::angleAxis(0.1f * float(i + frame), glm::vec3(0, 1, 0));
    board.Add(pos, rot, 1 + i % 12, i == 0);
  }
  return board;
}

void BM_BoardSave60Cubes(benchmark::State& state) {
  BenchDir dir("board");
  engine::PrefStore store;
  if (!store.Open(dir.path)) {
    state.SkipWithError("cannot open the store");
    return;
  }
  PrefsStorage::UseStore(&store);
  MyUserData& user = MyUserData::Instance();
  int frame = 0;
  for (auto _ : state) user.SaveCubeDatas(MakeBoard(++frame));
  benchmark::DoNotOptimize(store.Find("CubeDatas"));
  MyUserData::ResetInstance();
  PrefsStorage::UseStore(nullptr);
}

// The JSON text alone, to see how the save splits between the record and the store.
void BM_BoardJson60Cubes(benchmark::State& state) {
  int frame = 0;
  for (auto _ : state) {
    std::string json = MakeBoard(++frame).ToJson();
    benchmark::DoNotOptimize(json);
  }
}

}  // namespace

BENCHMARK(BM_BoardSave60Cubes);
BENCHMARK(BM_BoardJson60Cubes);
BENCHMARK_MAIN();
