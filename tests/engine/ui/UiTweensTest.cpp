/*
 * Runs UI tweens through a stepped scene and checks the values they write, both halfway and at the
 * end, and what happens when their target is destroyed.
 */
#include <gtest/gtest.h>

#include "UiFixture.h"
#include "engine/tween/TweenSystem.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/UiTweens.h"

namespace uitest {

class UiTweensTest : public UiFixture {
 protected:
  void SetUp() override {
    UiFixture::SetUp();
    // The base fixture adds only the event system, so the tweens need this one to advance.
    scene.AddSystem<TweenSystem>(0);
  }
};

TEST_F(UiTweensTest, TweensMoveFadeAndFillUiValues) {
  SceneObject* o = Rect("Toast", nullptr, {0, 0}, {400, 100});
  auto* image = o->AddComponent<ui::Image>();
  image->SetType(ui::Image::Type::Filled);
  image->SetFillAmount(0.0f);
  auto* group = o->AddComponent<CanvasGroup>();
  RectTransform* rect = o->GetComponent<RectTransform>();
  // Linear easing makes the halfway value predictable: 0.5 s of 1 s gives 100 of 200.
  UiTweens::AnchorPosY(rect, 200.0f, 1.0f).SetEase(Ease::Linear);
  UiTweens::Fade(group, 0.0f, 0.5f);
  UiTweens::Fill(image, 1.0f, 0.5f);
  UiTweens::SizeDelta(rect, {800, 100}, 0.5f);
  Step(40);  // 0.5 s
  EXPECT_NEAR(rect->GetAnchoredPosition().y, 100.0f, 1.0f);
  EXPECT_NEAR(group->GetAlpha(), 0.0f, 1e-4f);
  EXPECT_NEAR(image->GetFillAmount(), 1.0f, 1e-4f);
  EXPECT_NEAR(rect->GetSize().x, 800.0f, 1e-3f);
  Step(40);
  EXPECT_NEAR(rect->GetAnchoredPosition().y, 200.0f, 1e-3f);
  EXPECT_NEAR(rect->GetScreenRect().y, 960.0f - 200.0f - 50.0f, 1e-2f);
}

TEST_F(UiTweensTest, ATweenOfADestroyedElementEndsQuietly) {
  SceneObject* o = Rect("Gone", nullptr, {0, 0}, {100, 100});
  auto* image = o->AddComponent<ui::Image>();
  UiTweens::Fade(image, 0.0f, 1.0f);
  Step(4);
  // The tween is 0.05 s into its 1 s run here, and the steps that follow last past its planned
  // end.
  scene.Destroy(o);
  Step(80);  // would write into freed memory if it went on
  EXPECT_EQ(scene.Find("Canvas/Gone"), nullptr);
}

}  // namespace uitest
