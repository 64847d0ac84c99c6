/*
 * Draws small frames offscreen, reads them back as an image and compares a few chosen pixels with
 * the expected colours. A frame follows a fixed path: the renderer begins it, the UI batch records
 * shapes between its own begin and end, the renderer draws that batch, ends the frame, and only
 * then are pixels read. Tests that need a GLES context skip themselves when none can be made, so a
 * machine without one reports skips instead of failures. The last test covers the opposite case,
 * where creation has to fail with a message.
 */
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>

#include "RenderTestContext.h"
#include "engine/render/Image.h"

namespace engine {
namespace {

// Pixel close to a colour (8-bit channels).
::testing::AssertionResult Near(const Color& got, const Color& want, float tol = 0.04f) {
  // Alpha is not compared. The limit is inclusive and applies to each channel alone, so the
  // default 0.04 lets a channel be about 10 steps of 255 off.
  if (std::abs(got.r - want.r) <= tol && std::abs(got.g - want.g) <= tol && std::abs(got.b - want.b) <= tol)
    return ::testing::AssertionSuccess();
  return ::testing::AssertionFailure() << "got (" << got.r * 255 << "," << got.g * 255 << "," << got.b * 255
                                       << ") want (" << want.r * 255 << "," << want.g * 255 << "," << want.b * 255 << ")";
}

TEST(ScreenshotTest, FrameHasTheGradientAndARoundedRectAtSampledPixels) {
  RenderTestContext ctx(200, 400);
  // GTEST_SKIP returns from the test body, so the renderer and batch below are touched only with a
  // working context.
  if (!ctx.Ok()) GTEST_SKIP() << "no GLES context: " << ctx.Error();
  Renderer& r = ctx.GetRenderer();
  UiBatch& ui = ctx.GetUi();
  const Color top = Color::Hex(0x1B2A6B), bottom = Color::Hex(0x5B2C83), red = Color::Hex(0xE53935);
  r.BeginFrame(200, 400);
  r.DrawBackground(top, bottom);
  ui.Begin(200, 400);
  // The rect covers x 50 to 150 and y 100 to 200. With radius 30 the top-left arc is centred on
  // (80, 130), so the sample at (51, 101) lies about 41 px from that centre, well outside the arc.
  ui.DrawShape({50, 100, 100, 100}, ShapeStyle::Solid(red, 30));
  ui.End();
  r.DrawUi(ui);
  r.EndFrame();
  Image img;
  ASSERT_TRUE(r.ReadPixels(img));
  ASSERT_EQ(img.width, 200);
  ASSERT_EQ(img.height, 400);
  // Row 0 of the image must be the top of the screen. A readback left in bottom-up order would
  // swap the two colours and fail here.
  EXPECT_TRUE(Near(img.GetPixel(2, 0), top, 0.03f));
  EXPECT_TRUE(Near(img.GetPixel(2, 399), bottom, 0.03f));
  EXPECT_TRUE(Near(img.GetPixel(100, 150), red));  // inside
  EXPECT_TRUE(Near(img.GetPixel(100, 101), red));  // top edge, straight part
  // The rounded corner leaves the background showing at the rect's corner pixel.
  Color corner = img.GetPixel(51, 101);
  EXPECT_FALSE(Near(corner, red, 0.2f));
  // Outside the rect: the gradient between top and bottom.
  Color mid = img.GetPixel(10, 200);
  // Red runs from 27 at the top to 91 at the bottom, so halfway down it has to lie strictly
  // between them.
  EXPECT_GT(mid.r, top.r);
  EXPECT_LT(mid.r, bottom.r);

  const std::string path = std::string(CUBEMERGE_BINARY_DIR) + "/screenshot_test.png";
  ASSERT_TRUE(WritePng(path, img));
  std::ifstream in(path, std::ios::binary);
  // Zeroed so that a file that cannot be opened or read fails the comparison below instead of
  // comparing leftover stack bytes.
  char sig[8] = {};
  in.read(sig, 8);
  EXPECT_EQ(std::string(sig + 1, 3), "PNG");
  std::remove(path.c_str());
}

TEST(ScreenshotTest, TheSpotlightDarkensAllButItsHoleForBothShapes) {
  RenderTestContext ctx(200, 400);
  if (!ctx.Ok()) GTEST_SKIP() << "no GLES context: " << ctx.Error();
  Renderer& r = ctx.GetRenderer();
  UiBatch& ui = ctx.GetUi();
  const Color white = Color::White();
  // Radius and half size are both set for each shape. The pixel at (150, 150) tells them apart: 50
  // px right of the centre is beyond the circle's 40 but within the rect's 60.
  for (SpotlightShape shape : {SpotlightShape::Circle, SpotlightShape::Rect}) {
    SCOPED_TRACE(static_cast<int>(shape));
    SpotlightHole hole;
    hole.shape = shape;
    hole.center = {100, 150};
    hole.radius = 40;
    hole.halfSize = {60, 30};
    hole.softness = 8;
    r.BeginFrame(200, 400);
    ui.Begin(200, 400);
    ui.DrawShape({0, 0, 200, 400}, ShapeStyle::Solid(white));
    ui.DrawSpotlight({0, 0, 200, 400}, hole);
    ui.End();
    ASSERT_EQ(ui.GetSpotlights().size(), 1u);
    EXPECT_EQ(ui.GetSpotlights()[0].center, hole.center);
    r.DrawUi(ui);
    r.EndFrame();
    Image img;
    ASSERT_TRUE(r.ReadPixels(img));
    const Color dark(0.3f, 0.3f, 0.3f);  // white under a 70 % black cover
    EXPECT_TRUE(Near(img.GetPixel(100, 150), white));   // the hole's centre
    EXPECT_TRUE(Near(img.GetPixel(10, 390), dark));     // far outside
    EXPECT_TRUE(Near(img.GetPixel(100, 300), dark));
    if (shape == SpotlightShape::Circle) {
      // Samples keep more than the softness of 8 away from the edge, so the fade cannot reach them
      // whichever side it lies on: 30 is below 40 - 8, and 50 is above 40 + 8.
      EXPECT_TRUE(Near(img.GetPixel(100, 150 - 30), white));  // inside the radius
      EXPECT_TRUE(Near(img.GetPixel(150, 150), dark));        // outside the radius, inside the box
    } else {
      EXPECT_TRUE(Near(img.GetPixel(150, 150), white));  // inside the half width
      EXPECT_TRUE(Near(img.GetPixel(100, 190), dark));   // beyond the half height
    }
  }
}

TEST(ScreenshotTest, TexturedSpritesAndTextReachTheFrame) {
  RenderTestContext ctx(200, 200);
  if (!ctx.Ok()) GTEST_SKIP() << "no GLES context: " << ctx.Error();
  Renderer& r = ctx.GetRenderer();
  UiBatch& ui = ctx.GetUi();
  r.BeginFrame(200, 200);
  r.DrawBackground(Color::Black(), Color::Black());
  ui.Begin(200, 200);
  ui.DrawSprite("UI", "White", {0, 0, 100, 100}, SpriteStyle{Color::Hex(0x43C04A)});
  TextStyle t;
  t.size = 60;
  t.font = FontFace::Bold;
  t.color = Color::White();
  ui.DrawText("I", {120, 100, 80, 100}, t);
  ui.End();
  r.DrawUi(ui);
  r.EndFrame();
  Image img;
  ASSERT_TRUE(r.ReadPixels(img));
  EXPECT_TRUE(Near(img.GetPixel(50, 50), Color::Hex(0x43C04A)));
  // Somewhere in the glyph's column the text is white.
  float best = 0;
  // The glyph's exact place depends on the font's metrics, so the whole text box is searched for
  // its brightest green value.
  for (int y = 100; y < 200; ++y)
    for (int x = 120; x < 200; ++x) best = std::max(best, img.GetPixel(x, y).g);
  EXPECT_GT(best, 0.9f);
}

// Runs in a fresh process (video may already be up in this one) with a driver that does not exist.
int CreateWithMissingDriver() {
  ::setenv("SDL_VIDEODRIVER", "no-such-driver", 1);
  std::string error;
  auto ctx = GpuContext::CreateOffscreen(64, 64, &error);
  // The exit code tells the parent what happened: 0 for the expected error, 1 if a context was
  // made after all, 2 if the message was a different one.
  if (ctx) return 1;
  return error.find("no video driver") != std::string::npos ? 0 : 2;
}

TEST(ScreenshotTest, NoContextIsAnErrorValueNotACrash) {
  // The threadsafe style starts the test binary again for the child, so the changed environment
  // variable and the video state stay out of this process.
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  EXPECT_EXIT(std::exit(CreateWithMissingDriver()), ::testing::ExitedWithCode(0), "");

  std::string error;
  Renderer r;  // never initialised: draws nothing, reads nothing
  EXPECT_FALSE(r.IsReady());
  r.BeginFrame(10, 10);
  r.EndFrame();
  Image img;
  EXPECT_FALSE(r.ReadPixels(img));
  EXPECT_FALSE(r.SaveScreenshot("/tmp/never.png", &error));
  EXPECT_EQ(error, "no GLES context");
}

}  // namespace
}  // namespace engine
