/*
 * Checks where layout groups place their children and how large a fitter makes a label, using
 * numbers worked out by hand. Each test builds objects, sets the layout properties and runs a
 * Step, after which the rectangles can be read. Positions are read in screen pixels with y growing
 * downwards, so an object centred on the 1080x1920 screen starts at half of what its size leaves
 * over.
 */
#include <gtest/gtest.h>

#include "UiFixture.h"
#include "engine/ui/ContentSizeFitter.h"
#include "engine/ui/GridLayoutGroup.h"
#include "engine/ui/HorizontalLayoutGroup.h"
#include "engine/ui/LayoutElement.h"
#include "engine/ui/Text.h"

namespace uitest {

class LayoutGroupTest : public UiFixture {
 protected:
  ScreenRect ScreenOf(SceneObject* o) { return o->GetComponent<RectTransform>()->GetScreenRect(); }
};

TEST_F(LayoutGroupTest, HorizontalRowWithPaddingSpacingAndAlignment) {
  // A 1000x200 row centred on the screen: x 40..1040, y 860..1060.
  SceneObject* row = Rect("Row", nullptr, {0, 0}, {1000, 200});
  auto* group = row->AddComponent<HorizontalLayoutGroup>();
  // The order is left, right, top, bottom, which leaves 1000 - 10 - 20 = 970 across and 200 - 30 -
  // 40 = 130 down.
  group->SetPadding({10, 20, 30, 40});
  group->SetSpacing(5);
  group->SetChildAlignment(TextAnchor::MiddleCenter);
  SceneObject* a = Rect("A", row, {0, 0}, {100, 50});
  SceneObject* b = Rect("B", row, {0, 0}, {200, 80});
  SceneObject* skipped = Rect("Skipped", row, {0, 0}, {999, 10});
  // This child and the hidden one are 999 wide, so counting either would visibly upset the sums
  // below.
  skipped->AddComponent<LayoutElement>()->SetIgnoreLayout(true);
  SceneObject* hidden = Rect("Hidden", row, {0, 0}, {999, 10});
  hidden->SetActive(false);
  Step();
  // Content 305 wide inside 970 of room: starts at 10 + (970 - 305) / 2 = 342.5.
  EXPECT_NEAR(ScreenOf(a).x, 40 + 342.5f, 1e-2f);
  // B follows A's width of 100 and the spacing of 5.
  EXPECT_NEAR(ScreenOf(b).x, 40 + 342.5f + 105, 1e-2f);
  // Middle of the 130 high room below the 30 top padding.
  EXPECT_NEAR(ScreenOf(a).y, 860 + 30 + (130 - 50) / 2.0f, 1e-2f);
  EXPECT_NEAR(ScreenOf(b).y, 860 + 30 + (130 - 80) / 2.0f, 1e-2f);
  // Preferred size is padding plus content: 335 wide, and 150 high because the tallest child, B,
  // sets the height.
  EXPECT_EQ(group->GetPreferredSize(), glm::vec2(10 + 20 + 305, 30 + 40 + 80));

  // Controlled and force-expanded children share the row.
  group->SetControlChildSize(true, true);
  group->SetChildForceExpand(true, true);
  Step();
  // The children divide the 970 of room less one spacing of 5. Only their sum is checked, not the
  // share each one gets.
  EXPECT_NEAR(ScreenOf(a).w + ScreenOf(b).w, 965.0f, 1e-2f);
  EXPECT_NEAR(ScreenOf(a).h, 130.0f, 1e-2f);
}

TEST_F(LayoutGroupTest, GridFillsRowsFromTheCorner) {
  SceneObject* grid = Rect("Grid", nullptr, {0, 0}, {340, 400});
  auto* g = grid->AddComponent<GridLayoutGroup>();
  g->SetCellSize({100, 50});
  g->SetSpacing({20, 10});
  std::vector<SceneObject*> cells;
  // The cells start at 1x1, so a width of 100 later proves that the grid sized them.
  for (int i = 0; i < 7; ++i) cells.push_back(Rect(Named("C", i), grid, {0, 0}, {1, 1}));
  Step();
  // Three columns fit in 340 (3 * 100 + 2 * 20). Grid top-left is (370, 760).
  EXPECT_NEAR(ScreenOf(cells[0]).x, 370.0f, 1e-2f);
  EXPECT_NEAR(ScreenOf(cells[2]).x, 370.0f + 240.0f, 1e-2f);
  // Index 3 opens the second row, one cell height plus one gap down: 50 + 10 = 60. Index 6 is
  // alone in the third row, at 120.
  EXPECT_NEAR(ScreenOf(cells[3]).y, 760.0f + 60.0f, 1e-2f);
  EXPECT_NEAR(ScreenOf(cells[6]).y, 760.0f + 120.0f, 1e-2f);
  EXPECT_NEAR(ScreenOf(cells[6]).w, 100.0f, 1e-2f);
  g->SetConstraint(GridLayoutGroup::Constraint::FixedColumnCount, 2);
  g->SetStartCorner(GridLayoutGroup::Corner::UpperRight);
  Step();
  // From the upper right, the first cell takes the right column at 100 + 20 = 120 and the second
  // takes the left. The two columns still begin at the grid's left edge.
  EXPECT_NEAR(ScreenOf(cells[0]).x, 370.0f + 120.0f, 1e-2f);
  EXPECT_NEAR(ScreenOf(cells[1]).x, 370.0f, 1e-2f);
  // Seven cells in two columns need four rows, giving 220 by 230.
  EXPECT_EQ(g->GetPreferredSize(), glm::vec2(220, 4 * 50 + 3 * 10));
}

TEST_F(LayoutGroupTest, FitterSizesALabelToItsText) {
  SceneObject* o = Rect("Label", nullptr, {0, 0}, {10, 10});
  Text* text = o->AddComponent<Text>();
  text->SetText("Hello");
  text->SetFontSize(40);
  auto* fitter = o->AddComponent<ContentSizeFitter>();
  fitter->SetHorizontalFit(ContentSizeFitter::FitMode::PreferredSize);
  fitter->SetVerticalFit(ContentSizeFitter::FitMode::PreferredSize);
  Step();
  const glm::vec2 small = o->GetComponent<RectTransform>()->GetSize();
  // Loose bounds, since the exact size depends on the font; they only show that the label outgrew
  // its 10x10 start.
  EXPECT_GT(small.x, 40.0f);
  EXPECT_GT(small.y, 30.0f);
  text->SetText("Hello, hello, hello");
  Step();
  // The text grows from 5 to 19 characters, so a factor of 2.5 leaves room for narrow glyphs.
  EXPECT_GT(o->GetComponent<RectTransform>()->GetSize().x, small.x * 2.5f);
}

}  // namespace uitest
