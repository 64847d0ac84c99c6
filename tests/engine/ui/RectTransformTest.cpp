/*
 * Checks how anchors, pivot, size delta and anchored position turn into a pixel rect on a
 * 1080x1920 screen. The tests build small trees with the fixture's Rect helper, change a rect, its
 * parent or the plain transform, and read the result back. No frame is stepped, so the getters
 * have to reflect a change at once. Canvas y grows upwards and screen y downwards, so expected
 * values flip the sign of y.
 */
#include <gtest/gtest.h>

#include "UiFixture.h"

namespace uitest {

class RectTransformTest : public UiFixture {};

struct RectCase {
  const char* name;
  glm::vec2 anchorMin, anchorMax, pivot, pos, size;
  ScreenRect expected;  // screen pixels, origin top-left
};

// Parent: a 400x200 rect whose centre sits at screen (540, 960), i.e. spans x 340..740, y 860..1060.
TEST_F(RectTransformTest, AnchorsPivotAndSizeGiveScreenRects) {
  // Where the anchors differ on an axis, the size delta is added to the span between them instead
  // of being the size itself. In the inset case that gives 400 - 40 = 360 by 200 - 20 = 180, and
  // around the centre (540, 960) a top-left of (360, 870).
  const RectCase cases[] = {
      {"centred", {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {100, 50}, {490, 935, 100, 50}},
      {"moved up is up on screen", {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 100}, {100, 50}, {490, 835, 100, 50}},
      {"pivot bottom-left", {0.5f, 0.5f}, {0.5f, 0.5f}, {0.0f, 0.0f}, {0, 0}, {100, 50}, {540, 910, 100, 50}},
      {"top-left anchor", {0.0f, 1.0f}, {0.0f, 1.0f}, {0.0f, 1.0f}, {10, -20}, {100, 50}, {350, 880, 100, 50}},
      {"stretched, inset", {0.0f, 0.0f}, {1.0f, 1.0f}, {0.5f, 0.5f}, {0, 0}, {-40, -20}, {360, 870, 360, 180}},
      {"top strip", {0.0f, 1.0f}, {1.0f, 1.0f}, {0.5f, 1.0f}, {0, 0}, {0, 30}, {340, 860, 400, 30}},
  };
  SceneObject* parent = Rect("Parent", nullptr, {0, 0}, {400, 200});
  for (const RectCase& c : cases) {
    SCOPED_TRACE(c.name);
    SceneObject* o = Rect(c.name, parent, {0, 0}, {100, 100});
    RectTransform* r = o->GetComponent<RectTransform>();
    r->SetAnchors(c.anchorMin, c.anchorMax);
    r->SetPivot(c.pivot);
    r->SetSizeDelta(c.size);
    r->SetAnchoredPosition(c.pos);
    const ScreenRect s = r->GetScreenRect();
    EXPECT_NEAR(s.x, c.expected.x, 1e-3f);
    EXPECT_NEAR(s.y, c.expected.y, 1e-3f);
    EXPECT_NEAR(s.w, c.expected.w, 1e-3f);
    EXPECT_NEAR(s.h, c.expected.h, 1e-3f);
  }
}

TEST_F(RectTransformTest, StretchedChildFollowsParentResize) {
  SceneObject* parent = Rect("Parent", nullptr, {0, 0}, {400, 200});
  SceneObject* child = Rect("Child", parent, {0, 0}, {0, 0});
  child->GetComponent<RectTransform>()->Stretch();
  // The minimum offset belongs to the bottom-left corner, so only the left and bottom edges move
  // inwards: the height becomes 300 - 10 = 290.
  child->GetComponent<RectTransform>()->SetOffsetMin({10, 10});
  parent->GetComponent<RectTransform>()->SetSizeDelta({600, 300});
  const ScreenRect s = child->GetComponent<RectTransform>()->GetScreenRect();
  EXPECT_NEAR(s.x, 250.0f, 1e-3f);   // 540 - 300 + 10
  EXPECT_NEAR(s.w, 590.0f, 1e-3f);
  EXPECT_NEAR(s.h, 290.0f, 1e-3f);
  EXPECT_NEAR(s.y, 810.0f, 1e-3f);   // top edge unchanged at 960 - 150
}

TEST_F(RectTransformTest, OffsetsAndSizeDeltaAgree) {
  SceneObject* parent = Rect("Parent", nullptr, {0, 0}, {400, 200});
  RectTransform* r = Rect("Child", parent, {0, 0}, {0, 0})->GetComponent<RectTransform>();
  r->SetAnchors({0, 0}, {1, 1});
  // The size has to follow from the offsets alone, 400 - 20 - 30 = 350 and 200 - 10 - 40 = 150. An
  // uneven pivot exposes a conversion that assumes a centred one.
  r->SetPivot({0.25f, 0.75f});
  r->SetOffsetMin({20, 10});
  r->SetOffsetMax({-30, -40});
  EXPECT_NEAR(r->GetSize().x, 350.0f, 1e-3f);
  EXPECT_NEAR(r->GetSize().y, 150.0f, 1e-3f);
  EXPECT_NEAR(r->GetOffsetMin().x, 20.0f, 1e-3f);
  EXPECT_NEAR(r->GetOffsetMax().y, -40.0f, 1e-3f);
}

TEST_F(RectTransformTest, TransformMovedByOthersBecomesTheAnchoredPosition) {
  SceneObject* parent = Rect("Parent", nullptr, {0, 0}, {400, 200});
  SceneObject* child = Rect("Child", parent, {0, 0}, {50, 50});
  RectTransform* r = child->GetComponent<RectTransform>();
  r->SetAnchors({0, 0}, {0, 0});  // bottom-left of the parent: local position (-200, -100)
  child->GetTransform().SetLocalPosition({-200.0f, 100.0f, 0.0f});  // what a tween of the local y does
  // The anchor lies 100 below the parent's centre, so local y 100 is 200 above it.
  EXPECT_NEAR(r->GetAnchoredPosition().y, 200.0f, 1e-3f);
  // And it is kept when the parent resizes.
  parent->GetComponent<RectTransform>()->SetSizeDelta({400, 400});
  EXPECT_NEAR(r->GetAnchoredPosition().y, 200.0f, 1e-3f);
  // The parent's bottom edge is now at local y -200, and 200 above that is 0.
  EXPECT_NEAR(child->GetTransform().GetLocalPosition().y, 0.0f, 1e-3f);
}

TEST_F(RectTransformTest, ReparentingKeepsTheScreenPlace) {
  SceneObject* a = Rect("A", nullptr, {-200, 300}, {400, 400});
  SceneObject* b = Rect("B", nullptr, {250, -300}, {300, 300});
  SceneObject* icon = Rect("Icon", a, {50, 50}, {100, 100});
  icon->GetComponent<RectTransform>()->SetAnchors({0, 0}, {0, 0});
  // A's bottom-left corner is at screen (140, 860), which puts the icon's centre at (190, 810). To
  // stay there under B, whose corner is at (640, 1410), its anchored position has to become (-450,
  // 600).
  const ScreenRect before = icon->GetComponent<RectTransform>()->GetScreenRect();
  icon->SetParent(b, true);  // a reward icon flying from one panel to a counter
  const ScreenRect after = icon->GetComponent<RectTransform>()->GetScreenRect();
  EXPECT_NEAR(after.x, before.x, 1e-3f);
  EXPECT_NEAR(after.y, before.y, 1e-3f);
  EXPECT_NEAR(after.w, 100.0f, 1e-3f);
  // And it is laid out against its new parent from now on.
  b->GetComponent<RectTransform>()->SetAnchoredPosition({350, -300});
  EXPECT_NEAR(icon->GetComponent<RectTransform>()->GetScreenRect().x, before.x + 100.0f, 1e-3f);
}

TEST_F(RectTransformTest, ScaleAndRotationFromTheTransform) {
  SceneObject* o = Rect("Box", nullptr, {0, 0}, {100, 50});
  o->GetTransform().SetLocalScale({2.0f, 2.0f, 1.0f});
  ScreenRect s = o->GetComponent<RectTransform>()->GetScreenRect();
  EXPECT_NEAR(s.w, 200.0f, 1e-3f);
  EXPECT_NEAR(s.h, 100.0f, 1e-3f);
  o->GetTransform().SetLocalScale({1.0f, 1.0f, 1.0f});
  o->GetTransform().SetLocalEulerAngles({0.0f, 0.0f, 90.0f});
  s = o->GetComponent<RectTransform>()->GetScreenRect();
  EXPECT_NEAR(s.w, 50.0f, 1e-3f);
  EXPECT_NEAR(s.h, 100.0f, 1e-3f);
  // The turned box covers x 515..565 and y 910..1010. The first point lies only in the turned box
  // and the second only in the unturned one, so the hit test has to follow the rotation.
  EXPECT_TRUE(o->GetComponent<RectTransform>()->ContainsScreenPoint({540.0f, 1000.0f}));
  EXPECT_FALSE(o->GetComponent<RectTransform>()->ContainsScreenPoint({580.0f, 960.0f}));
}

}  // namespace uitest
