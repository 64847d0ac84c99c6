// The endless carousel of the prize centre: copies of a template scroll left without gaps, and a
// drag moves them by hand, wrapping at both ends.
#include <algorithm>
#include <vector>

#include "engine/ui/RectTransform.h"
#include "game/ui/panels/rewards/UISlideshow.h"
#include "game/ui/panels/rewards/UISlideshowItem.h"
#include "tests/game/ui/framework/UiTestScene.h"

namespace {

class SlideshowTest : public UiTestScene {
 protected:
  void SetUp() override {
    UiTestScene::SetUp();
    engine::SceneObject* root = scene.CreateObject("Carousel");
    engine::ui::RectTransform::Ensure(*root);
    carousel = root->AddComponent<UISlideshow>();
    carousel->prafab.build = [](engine::Scene& s, engine::SceneObject* parent) {
      engine::SceneObject* o = s.CreateObject("Entry", parent);
      engine::ui::RectTransform::Ensure(*o);
      return o;
    };
    carousel->ItemSize = {100.0f, 100.0f};
    carousel->MoveSpeed = 50.0f;
    carousel->InitItem(4);  // entries at 50, 150, 250, 350; the row wraps at -50
    ASSERT_EQ(carousel->Items.size(), 4u);
  }

  std::vector<float> Xs() {
    std::vector<float> xs;
    for (auto& ref : carousel->Items) xs.push_back(ref->Rect->GetAnchoredPosition().x);
    return xs;
  }

  // The entries stand one slot apart, as a row with no gap and no overlap.
  static void ExpectEvenRow(std::vector<float> xs) {
    std::sort(xs.begin(), xs.end());
    for (size_t i = 1; i < xs.size(); ++i) EXPECT_NEAR(xs[i] - xs[i - 1], 100.0f, 0.5f) << i;
    EXPECT_GE(xs.front(), -50.0f);
    EXPECT_LE(xs.back(), 350.0f);
  }

  UISlideshow* carousel = nullptr;
};

TEST_F(SlideshowTest, TheRowScrollsLeftAndTheFirstEntryComesBackOnTheRight) {
  EXPECT_EQ(Xs(), (std::vector<float>{50.0f, 150.0f, 250.0f, 350.0f}));
  Run(1.0f);
  EXPECT_NEAR(Xs()[0], 0.0f, 1.0f);
  Run(1.1f);  // the first entry passed the left end
  EXPECT_GT(Xs()[0], 300.0f);
  ExpectEvenRow(Xs());
  Run(13.0f);  // many laps later the row is still even
  ExpectEvenRow(Xs());
}

TEST_F(SlideshowTest, ADragMovesTheRowByHandAndWrapsAtBothEnds) {
  carousel->BeginDrag(500.0f);
  const std::vector<float> held = Xs();
  Run(1.0f);
  EXPECT_EQ(Xs(), held);  // paused while held
  carousel->Drag(620.0f);  // 120 to the right: the last entry goes past the right end
  EXPECT_NEAR(Xs()[3], 70.0f, 0.01f);
  EXPECT_NEAR(Xs()[0], 170.0f, 0.01f);
  ExpectEvenRow(Xs());
  carousel->Drag(340.0f);  // 280 to the left: the first entries go past the left end
  ExpectEvenRow(Xs());
  EXPECT_NEAR(Xs()[3], 190.0f, 0.01f);
  carousel->EndDrag();
  const std::vector<float> released = Xs();
  Run(0.5f);
  EXPECT_NEAR(Xs()[3], released[3] - 25.0f, 1.0f);  // scrolling again
}

}  // namespace
