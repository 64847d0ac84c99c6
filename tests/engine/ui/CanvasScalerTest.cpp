/*
 * Checks how a screen size becomes a canvas scale, first as a plain calculation and then on a live
 * canvas. The second part changes the screen size and the match value and reads the resulting
 * rectangles back, in reference units and in pixels.
 */
#include <gtest/gtest.h>

#include "UiFixture.h"

namespace uitest {

struct ScaleCase {
  glm::vec2 screen;
  float match;
  float expected;
};

TEST(CanvasScalerTest, ScaleBlendsWidthAndHeightInLogSpace) {
  // With match m the scale is (width / 1080)^(1 - m) * (height / 1920)^m, so 0 uses the width
  // alone and 1 the height alone.
  const ScaleCase cases[] = {
      {{1080, 1920}, 0.0f, 1.0f},
      {{540, 960}, 0.0f, 0.5f},
      {{540, 960}, 1.0f, 0.5f},
      {{1080, 2400}, 0.0f, 1.0f},        // taller phone, matched by width
      {{1080, 2400}, 1.0f, 1.25f},       // matched by height
      {{2160, 1920}, 0.5f, 1.41421356f}, // sqrt(2 * 1)
      {{2340, 1080}, 1.0f, 0.5625f},     // landscape matched by height
  };
  for (const ScaleCase& c : cases) {
    SCOPED_TRACE(testing::Message() << c.screen.x << "x" << c.screen.y << " match " << c.match);
    EXPECT_NEAR(engine::ui::CanvasScaler::ScaleForScreen(c.screen, {1080, 1920}, c.match), c.expected, 1e-4f);
  }
}

class CanvasScalerSceneTest : public UiFixture {};

TEST_F(CanvasScalerSceneTest, RootCanvasCoversTheScreenInReferenceUnits) {
  // Half the reference size gives a scale of 0.5, and 540 / 0.5 is again 1080 units.
  canvas->SetScreenSize({540, 960});
  RectTransform* root = canvasObject->GetComponent<RectTransform>();
  EXPECT_NEAR(root->GetSize().x, 1080.0f, 1e-3f);
  EXPECT_NEAR(root->GetSize().y, 1920.0f, 1e-3f);
  const ScreenRect s = root->GetScreenRect();
  EXPECT_NEAR(s.x, 0.0f, 1e-3f);
  EXPECT_NEAR(s.w, 540.0f, 1e-3f);
  EXPECT_NEAR(s.h, 960.0f, 1e-3f);
  // A 200-unit button at the top-right corner is 100 pixels there.
  SceneObject* b = Rect("Btn", nullptr, {0, 0}, {200, 200});
  auto* r = b->GetComponent<RectTransform>();
  r->SetAnchors({1, 1}, {1, 1});
  r->SetPivot({1, 1});
  const ScreenRect br = r->GetScreenRect();
  // Anchor and pivot share the corner, so the button ends at the right edge: 540 - 100 = 440. A y
  // of 0 is the top of the screen.
  EXPECT_NEAR(br.x, 440.0f, 1e-3f);
  EXPECT_NEAR(br.y, 0.0f, 1e-3f);
  EXPECT_NEAR(br.w, 100.0f, 1e-3f);

  canvasObject->GetComponent<CanvasScaler>()->SetMatchWidthOrHeight(1.0f);
  canvas->SetScreenSize({1080, 2400});
  EXPECT_NEAR(canvas->GetScaleFactor(), 1.25f, 1e-4f);
  // Matched by height the scale is 2400 / 1920 = 1.25, which leaves 1080 / 1.25 = 864 units of
  // width.
  EXPECT_NEAR(root->GetSize().x, 864.0f, 1e-2f);
}

}  // namespace uitest
