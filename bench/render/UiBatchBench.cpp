// Cost of recording a busy UI screen and of laying out text, the CPU side of every rendered frame.
#include <benchmark/benchmark.h>

#include <string>

#include "engine/render/UiBatch.h"

namespace {

// Both cycles are fixed, so each call records the same screen. The five icons all come up: case 1
// sees i = 1, 5, 9, 13, 17, which picks icons 1, 0, 4, 3, 2.
void RecordScreen(engine::UiBatch& ui, int elements) {
  const char* icons[] = {"Coin", "Gem", "Dollar", "Star", "Ticket"};
  engine::TextStyle t;
  t.size = 22;
  engine::SpriteStyle sliced;
  sliced.sliced = true;
  ui.Begin(540, 960);
  for (int i = 0; i < elements; ++i) {
    // The two steps scatter elements without a random source: i = 20 lands at x = 740 % 500 = 240,
    // y = 1060 % 900 = 160.
    const float x = float((i * 37) % 500), y = float((i * 53) % 900);
    switch (i % 4) {
      case 0: ui.DrawShape({x, y, 120, 60}, engine::ShapeStyle::Solid(engine::Color::White(), 12)); break;
      case 1: ui.DrawSprite("Icons", icons[i % 5], {x, y, 48, 48}); break;
      case 2: ui.DrawSprite("UI", "ButtonGreen", {x, y, 200, 70}, sliced); break;
      default: ui.DrawText("Coins 12,345", {x, y, 150, 40}, t); break;
    }
  }
  ui.End();
}

void BM_RecordUiScreen(benchmark::State& state) {
  engine::UiBatch ui;
  RecordScreen(ui, int(state.range(0)));  // warm: sprites and glyphs made once
  for (auto _ : state) {
    RecordScreen(ui, int(state.range(0)));
    benchmark::DoNotOptimize(ui.GetVertices().data());
  }
  // Read once after the loop, which is enough because every iteration records the same elements.
  state.counters["drawCalls"] = ui.GetStats().drawCalls;
}
BENCHMARK(BM_RecordUiScreen)->Arg(200)->Arg(1000);

void BM_LayoutWrappedText(benchmark::State& state) {
  engine::TextLayout& text = engine::DefaultTextLayout();
  engine::TextStyle s;
  s.size = 40;
  // Declared outside the loop so that building and destroying the result is not timed.
  engine::TextLayoutResult r;
  const std::string body = "Watch a short video to multiply your reward and claim it now!";
  for (auto _ : state) {
    text.Layout(body, s, {600, 300}, r);
    benchmark::DoNotOptimize(r.glyphs.data());
  }
}
BENCHMARK(BM_LayoutWrappedText);

void BM_BestFitText(benchmark::State& state) {
  engine::TextLayout& text = engine::DefaultTextLayout();
  engine::TextStyle s;
  s.bestFit = true;
  s.minSize = 10;
  s.maxSize = 64;
  // The search runs between minSize 10 and maxSize 64 for a single line of digits in a 200x60 box.
  for (auto _ : state) benchmark::DoNotOptimize(text.BestFitSize("1,234,567,890", s, {200, 60}));
}
BENCHMARK(BM_BestFitText);

}  // namespace

BENCHMARK_MAIN();
