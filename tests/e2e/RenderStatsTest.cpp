// A rendered board of 60 cubes costs a handful of draw calls: the renderer's statistics of the
// last frame, as the driver's `state` reports them after a screenshot.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "e2e/GameSession.h"

using nlohmann::json;

namespace {

// Three columns and seven rows clear of the fragment slots, three layers, numbers 1..60 (no two
// alike, so nothing merges while the board settles); each cube rests on the one below.
std::vector<SavedCube> SixtyCubes() {
  const double rows[7] = {1.2, 2.8, 5.2, 6.8, 8.4, 10.0, 11.6};
  std::vector<SavedCube> cubes;
  int n = 0;
  for (int layer = 0; layer < 3; ++layer)
    for (double z : rows)
      for (int col = 0; col < 3 && n < 60; ++col) {
        ++n;
        cubes.push_back({-1.6 + 1.6 * col, 0.8 + 1.6 * layer, z, n});
      }
  return cubes;
}

bool HasSixty(const json& s) { return s.contains("cubes") && s["cubes"].size() >= 60; }

}  // namespace

TEST(E2eRenderStats, SixtyCubeBoardIsAFewDrawCallsAndUnderEightyThousandIndices) {
  TempFolder tmp;
  const std::string data = tmp.Sub("data");
  ASSERT_EQ(WriteStore(data, {{"CubeDatas", "string", BoardSaveText(SixtyCubes())}}), "");
  // As for every rendering game: SDL unloads the GL driver at the end, which leaves the driver's
  // own allocations unreachable, so the leak check is off for this one.
  const char* asan = std::getenv("ASAN_OPTIONS");
  const std::string asanOptions = std::string("ASAN_OPTIONS=") + (asan && *asan ? std::string(asan) + ":" : "") +
                                  "detect_leaks=0";
  GameSession game(data, UnusedLoopbackUrl(), {}, {asanOptions});
  ASSERT_TRUE(game.Started());
  ASSERT_TRUE(game.RunUntil(HasSixty, 30.0, 0.1));
  game.Run(2.0);

  const json before = game.State();
  ASSERT_TRUE(before.contains("render"));
  EXPECT_EQ(before["render"].value("frame", -1), 0) << "a headless run renders nothing until asked";

  const json answer = game.Cmd({{"cmd", "screenshot"}, {"file", tmp.Sub("board.png")}});
  if (!answer.value("ok", false)) GTEST_SKIP() << "no GLES context: " << answer.dump();
  const json state = game.State();
  ASSERT_GE(state["cubes"].size(), 60u);
  const json& render = state["render"];
  EXPECT_EQ(render.value("frame", 0), 1);
  const int all = render.value("drawCalls", 0), ui = render.value("uiDrawCalls", 0);
  EXPECT_GT(all - ui, 3) << "background, lane and cubes were drawn";
  EXPECT_LE(all - ui, 10) << render.dump();
  EXPECT_LE(all, 25) << render.dump();
  EXPECT_GE(render.value("meshes", 0), 60);
  EXPECT_LE(render.value("indices", 0), 80000) << render.dump();
  EXPECT_GT(render.value("indices", 0), 60 * 600) << "every cube's triangles were counted";
  EXPECT_GE(render.value("cpuMs", -1.0), 0.0);
  EXPECT_EQ(game.Quit(), 0);
}
