#include "engine/render/DemoScene.h"

#include <gtest/gtest.h>

#include "engine/render/Image.h"
#include "RenderTestContext.h"

namespace engine {

// Renders the demo to build/<dir>/demo.png so the look can be checked by eye, and checks that
// the frame holds the background and lane colours where they belong.
TEST(DemoSceneTest, RendersTheDemoFrameToPng) {
  RenderTestContext ctx(540, 960);
  if (!ctx.Ok()) GTEST_SKIP() << "no GLES context: " << ctx.Error();
  DrawDemoScene(ctx.GetRenderer(), ctx.GetUi(), 540, 960);
  Image img;
  ASSERT_TRUE(ctx.GetRenderer().ReadPixels(img));
  const std::string path = std::string(CUBEMERGE_BINARY_DIR) + "/demo.png";
  ASSERT_TRUE(WritePng(path, img));
  // Top left corner: the deep blue end of the background gradient.
  Color topLeft = img.GetPixel(2, 2);
  EXPECT_NEAR(topLeft.r, 0x1B / 255.0, 0.04);
  EXPECT_NEAR(topLeft.g, 0x2A / 255.0, 0.04);
  EXPECT_NEAR(topLeft.b, 0x6B / 255.0, 0.04);
  // The lane near the launcher is light.
  Color lane = img.GetPixel(270, 940);
  EXPECT_GT(lane.r + lane.g + lane.b, 2.2f);
  EXPECT_GT(ctx.GetRenderer().GetStats().drawCalls, 5);
}

}  // namespace engine
