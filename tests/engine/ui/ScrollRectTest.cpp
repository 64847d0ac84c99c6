/*
 * Exercises a vertical list from layout to touch: the group and fitter size the content, pointer
 * events pass through the real event system, and the scroll component moves the content's anchored
 * position. The tests read that position to check dragging, inertia, clamping and the elastic
 * pull. Elapsed time comes only from stepped frames of 0.0125 s, so waits are given as frame
 * counts.
 */
#include <gtest/gtest.h>

#include "UiFixture.h"
#include "engine/ui/Button.h"
#include "engine/ui/ContentSizeFitter.h"
#include "engine/ui/RectMask.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/VerticalLayoutGroup.h"

namespace uitest {

// A 600x1000 viewport over a column of 100 entries of 100 units, laid out by a vertical group
// and sized by a fitter, the usual list of a window.
class ScrollRectTest : public UiFixture {
 protected:
  void SetUp() override {
    UiFixture::SetUp();
    view = Target("Scroll", nullptr, {0, 0}, {600, 1000});
    view->AddComponent<RectMask>();
    scroll = view->AddComponent<ScrollRect>();
    scroll->SetHorizontal(false);
    contentObj = Rect("Content", view, {0, 0}, {0, 0});
    content = contentObj->GetComponent<RectTransform>();
    // Anchors on the parent's top edge with the pivot at the content's top make the column grow
    // downwards. Anchored y is then the distance scrolled: 0 at the top, larger further down the
    // list.
    content->SetAnchors({0, 1}, {1, 1});
    content->SetPivot({0.5f, 1.0f});
    content->SetAnchoredPosition({0, 0});
    auto* group = contentObj->AddComponent<VerticalLayoutGroup>();
    group->SetControlChildSize(true, true);
    group->SetChildForceExpand(true, false);
    contentObj->AddComponent<ContentSizeFitter>()->SetVerticalFit(ContentSizeFitter::FitMode::PreferredSize);
    for (int i = 0; i < 100; ++i) {
      SceneObject* entry = Target(Named("Entry", i), contentObj, {0, 0}, {600, 100});
      entry->AddComponent<Button>();
    }
    scroll->SetContent(content);
    Step();  // layout pass
  }
  float ContentY() const { return content->GetAnchoredPosition().y; }

  SceneObject* view = nullptr;
  SceneObject* contentObj = nullptr;
  RectTransform* content = nullptr;
  ScrollRect* scroll = nullptr;
};

TEST_F(ScrollRectTest, LayoutAndFitterBuildTheColumn) {
  EXPECT_NEAR(content->GetSize().y, 10000.0f, 1e-2f);
  const ScreenRect first = scene.Find("Canvas/Scroll/Content/Entry0")->GetComponent<RectTransform>()->GetScreenRect();
  const ScreenRect tenth = scene.Find("Canvas/Scroll/Content/Entry9")->GetComponent<RectTransform>()->GetScreenRect();
  EXPECT_NEAR(first.y, 460.0f, 1e-2f);  // top of the viewport
  // The viewport's top is at 960 - 500 = 460, and nine entries of 100 lie above this one.
  EXPECT_NEAR(tenth.y, 1360.0f, 1e-2f);
  EXPECT_NEAR(first.w, 600.0f, 1e-2f);
  EXPECT_NEAR(scroll->GetVerticalNormalizedPosition(), 1.0f, 1e-4f);
}

TEST_F(ScrollRectTest, DraggingUpScrollsTheListAndDoesNotClickTheEntry) {
  int clicks = 0;
  scene.Find("Canvas/Scroll/Content/Entry5")->GetComponent<Button>()->OnClick().AddListener([&] { ++clicks; });
  const glm::vec2 start = Center(scene.Find("Canvas/Scroll/Content/Entry5"));
  // Without this the content would coast on after the release and the exact 400 could not be
  // checked.
  scroll->SetInertia(false);
  Drag(start, start - glm::vec2(0, 400));
  EXPECT_NEAR(ContentY(), 400.0f, 0.5f);
  EXPECT_EQ(clicks, 0);
  // Entry5 started with its centre at screen y 1010. After 400 units of scrolling, the entry four
  // places further down is under that point.
  EXPECT_EQ(events->RaycastTop(scene, start), scene.Find("Canvas/Scroll/Content/Entry9"));
  // A plain tap still clicks an entry.
  Tap(Center(scene.Find("Canvas/Scroll/Content/Entry5")));
  EXPECT_EQ(clicks, 1);
}

TEST_F(ScrollRectTest, InertiaKeepsMovingAndSlowsDown) {
  const glm::vec2 start(540, 1300);
  Drag(start, start - glm::vec2(0, 300), 5);
  const float released = ContentY();
  Step(10);
  const float later = ContentY();
  EXPECT_GT(later, released + 10.0f);
  EXPECT_GT(scroll->GetVelocity().y, 0.0f);
  Step(400);
  // The comparison is exact, so the speed has to be set to zero at some point and not just decay
  // towards it. 400 frames are 5 s.
  EXPECT_EQ(scroll->GetVelocity().y, 0.0f);
}

TEST_F(ScrollRectTest, ClampedContentStopsAtItsEnds) {
  scroll->SetMovementType(ScrollRect::MovementType::Clamped);
  scroll->SetInertia(false);
  Drag({540, 900}, {540, 1500});  // pull down at the top
  EXPECT_NEAR(ContentY(), 0.0f, 1e-3f);
  scroll->SetVerticalNormalizedPosition(0.0f);
  // The furthest scroll is the content height less the viewport height, 10000 - 1000 = 9000, and
  // normalized position 0 stands for that bottom end.
  EXPECT_NEAR(ContentY(), 9000.0f, 0.5f);
  Drag({540, 1300}, {540, 500});  // push past the bottom
  EXPECT_NEAR(ContentY(), 9000.0f, 0.5f);
  EXPECT_NEAR(scroll->GetVerticalNormalizedPosition(), 0.0f, 1e-4f);
}

TEST_F(ScrollRectTest, ElasticContentStretchesPastTheEdgeAndSpringsBack) {
  scroll->SetMovementType(ScrollRect::MovementType::Elastic);
  const glm::vec2 start(540, 800);
  // The gesture is fed by hand because Drag would also release, and the stretch has to be read
  // while the finger is still down.
  Touch(start, PointerPhase::Began);
  for (int i = 1; i <= 10; ++i) Touch(start + glm::vec2(0, 40.0f * i), PointerPhase::Moved);
  // Pulled 400 down at the top: it follows, but less than the finger (rubber band).
  EXPECT_LT(ContentY(), -50.0f);
  EXPECT_GT(ContentY(), -400.0f);
  Touch(start + glm::vec2(0, 400), PointerPhase::Ended);
  Step(80);  // 1 s
  EXPECT_NEAR(ContentY(), 0.0f, 0.5f);
}

TEST_F(ScrollRectTest, RubberBandGrowsSlowerThanThePull) {
  const float view = 1000.0f;
  float last = 0.0f;
  // The pulls must stay in ascending order, since each result is compared with the one before it.
  // At 10000 the result still has to be below the view length of 1000.
  for (float pull : {10.0f, 100.0f, 1000.0f, 10000.0f}) {
    const float d = ScrollRect::RubberDelta(pull, view);
    EXPECT_GT(d, last);
    EXPECT_LT(d, pull);
    EXPECT_LT(d, view);
    last = d;
  }
  EXPECT_FLOAT_EQ(ScrollRect::RubberDelta(-100.0f, view), -ScrollRect::RubberDelta(100.0f, view));
}

}  // namespace uitest
