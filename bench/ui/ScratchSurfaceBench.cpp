// Cost of scratching: one brush stroke across a 600x400 cover, frame by frame (the mask update
// and the progress grid), and the same with the changed rows composed into the cover's page as
// a drawn frame does. The budget is 0.5 ms a frame.
#include <benchmark/benchmark.h>

#include "engine/render/TexturePages.h"
#include "engine/render/UiBatch.h"
#include "engine/scene/Scene.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScratchSurface.h"

namespace {

// A stroke of 0.25 s at 80 frames a second, across the cover and a little down, as a finger does.
constexpr int kFrames = 20;

struct Cover {
  engine::Scene scene;
  engine::ui::ScratchSurface* surface = nullptr;
  Cover() {
    engine::SceneObject* canvas = scene.CreateObject("Canvas");
    canvas->AddComponent<engine::ui::Canvas>()->SetScreenSize({1080.0f, 1920.0f});
    canvas->AddComponent<engine::ui::CanvasScaler>();
    engine::SceneObject* o = scene.CreateObject("Cover", canvas);
    engine::ui::RectTransform::Ensure(*o).SetSizeDelta({600.0f, 400.0f});
    surface = o->AddComponent<engine::ui::ScratchSurface>();
    surface->SetBrushSize(60.0f);
    surface->SetBrushScale({2.0f, 2.0f});  // the card's brush
  }
  // Frame f of the stroke: the segment the finger moved since the last frame.
  void Frame(int f) {
    auto at = [](int i) { return glm::vec2(-280.0f + 560.0f * float(i) / kFrames, 120.0f - 80.0f * float(i) / kFrames); };
    surface->EraseLine(at(f), at(f + 1));
  }
};

void BM_ScratchStroke(benchmark::State& state) {
  Cover cover;
  float progress = 0.0f;
  for (auto _ : state) {
    state.PauseTiming();
    cover.surface->Clear();
    state.ResumeTiming();
    for (int f = 0; f < kFrames; ++f) cover.Frame(f);
    progress = cover.surface->GetProgress();
    benchmark::DoNotOptimize(progress);
  }
  state.counters["progress"] = progress;
  state.counters["frame"] = benchmark::Counter(double(kFrames), benchmark::Counter::kIsIterationInvariantRate |
                                                                    benchmark::Counter::kInvert);
}
BENCHMARK(BM_ScratchStroke)->Unit(benchmark::kMicrosecond);

void BM_ScratchStrokeComposed(benchmark::State& state) {
  engine::TexturePages pages;  // outlives the cover, which gives its page back when it goes
  engine::SpriteAtlasService atlases(pages);
  engine::UiBatch batch(atlases, engine::DefaultTextLayout());
  Cover cover;
  auto draw = [&] {
    batch.Begin(1080, 1920);
    cover.surface->Draw(batch, engine::ui::UiDrawState{});
    batch.End();
    int y0 = 0, y1 = 0;
    pages.TakeDirtyRows(cover.surface->GetPage(), y0, y1);  // what the renderer would upload
    benchmark::DoNotOptimize(y1);
  };
  draw();
  for (auto _ : state) {
    state.PauseTiming();
    cover.surface->Clear();
    draw();
    state.ResumeTiming();
    for (int f = 0; f < kFrames; ++f) {
      cover.Frame(f);
      draw();
    }
  }
  state.counters["frame"] = benchmark::Counter(double(kFrames), benchmark::Counter::kIsIterationInvariantRate |
                                                                    benchmark::Counter::kInvert);
}
BENCHMARK(BM_ScratchStrokeComposed)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
