// The smaller widgets: the drop-down, the drag-axis rule, the recycling lists and the relay.
#include <gtest/gtest.h>

#include "engine/ui/ScrollRect.h"
#include "engine/ui/Text.h"
#include "game/ui/framework/CircularList.h"
#include "game/ui/framework/DropDownItem.h"
#include "game/ui/framework/MyDropDown.h"
#include "game/ui/framework/MyScrollView.h"
#include "game/ui/framework/PointerEventRelay.h"
#include "game/ui/framework/ScaleButton.h"
#include "game/ui/framework/SizeToDragMode.h"
#include "UiTestScene.h"

namespace {
// Fixture with a running window manager and three small layouts kept in memory. The scene's asset
// generator looks a layout up by key when it is requested, so a key here must match the path a
// test or a prefab attribute uses.
class WidgetsTest : public UiTestScene {
 protected:
  // The base set-up must come first: MakeManager builds its canvas in the scene and hands the
  // manager an asset loader that already answers "Test/" keys.
  void SetUp() override {
    UiTestScene::SetUp();
    MakeManager();
    AddLayout("Test/DropEntry",
              "<Layout><Object name=\"Entry\" size=\"400,80\"><Image/><ScaleButton/>"
              "<DropDownItem text=\"Label\" mark=\"Mark\"/>"
              "<Object name=\"Label\"><Text/></Object><Object name=\"Mark\"><Image/></Object></Object></Layout>");
    // The list starts inactive, so a test can tell from its active flag whether the drop-down
    // opened it. The attributes name objects by their path below W, so renaming a child means
    // changing them too.
    AddLayout("Test/Drop",
              "<Layout><Object name=\"W\" anchors=\"stretch\">"
              "<MyDropDown prafab=\"Test/DropEntry\" scroll=\"List\" content=\"List/Content\" mainBtn=\"Main\" mainText=\"Main/Text\"/>"
              "<Object name=\"Main\" size=\"400,80\"><Image/><ScaleButton/><Object name=\"Text\"><Text/></Object></Object>"
              "<Object name=\"List\" active=\"false\"><Object name=\"Content\"/></Object>"
              "</Object></Layout>");
    AddLayout("Test/Row", "<Layout><Object name=\"Row\" size=\"300,100\"><Object name=\"Text\"><Text/></Object></Object></Layout>");
  }
};

// Plays a full round through the real buttons: open, pick the third entry, then open and close
// again without picking.
TEST_F(WidgetsTest, DropDownMarksTheCurrentChoiceAndReportsThePick) {
  engine::SceneObject* w = mgr->CreateUIByPath("Test/Drop", true);
  auto* drop = w->GetComponent<MyDropDown>();
  int picked = -1;
  drop->SetData("Indonesian", {"English", "Indonesian", "Portuguese"}, [&picked](int32_t i) { picked = i; });
  Frames(1);
  drop->MainBtn->Click();
  ASSERT_TRUE(drop->isOpen);
  EXPECT_TRUE(drop->scroll->IsActiveSelf());
  ASSERT_EQ(drop->DropDownItem.size(), 3u);
  // "Indonesian" is the current choice and sits at index 1, so only that entry may show its mark.
  for (int i = 0; i < 3; ++i) EXPECT_EQ(drop->DropDownItem[i]->mark->IsActiveSelf(), i == 1);
  Frames(1);
  drop->DropDownItem[2]->clickBtn->Click();
  EXPECT_EQ(picked, 2);
  EXPECT_EQ(drop->MainText->GetText(), "Portuguese");
  EXPECT_FALSE(drop->isOpen);
  EXPECT_TRUE(drop->DropDownItem.empty());
  EXPECT_FALSE(drop->scroll->IsActiveSelf());
  // The entry list is expected empty straight after the pick, but the content's children are
  // counted only after a frame has run.
  Frames(1);
  EXPECT_EQ(drop->content->GetChildCount(), 0u);
  // The main button closes an open list without a pick.
  drop->MainBtn->Click();
  drop->MainBtn->Click();
  EXPECT_FALSE(drop->isOpen);
  // A close that wrongly reported a pick would have overwritten the 2 left by the earlier choice.
  EXPECT_EQ(picked, 2);
}

// The view is 500 by 600, and an axis may be dragged only where the content is larger than that.
TEST_F(WidgetsTest, DragOnlyAlongTheAxesWhereTheContentOverflows) {
  struct Case {
    glm::vec2 content;
    bool horizontal, vertical;
  };
  // For 800 by 400, 800 exceeds 500 but 400 stays within 600, so only horizontal drag is on. The
  // last case equals the view exactly, which does not count as overflow.
  for (const Case& c : {Case{{800, 400}, true, false}, Case{{400, 800}, false, true}, Case{{800, 800}, true, true},
                        Case{{500, 600}, false, false}}) {
    // Packs both sizes into one number for the failure message: 800 by 400 reads 8000400.
    SCOPED_TRACE(c.content.x * 10000 + c.content.y);
    engine::SceneObject* view = scene.CreateObject("View");
    engine::ui::RectTransform::Ensure(*view).SetSizeDelta({500, 600});
    auto* scroll = view->AddComponent<engine::ui::ScrollRect>();
    engine::SceneObject* content = scene.CreateObject("Content", view);
    engine::ui::RectTransform::Ensure(*content).SetSizeDelta(c.content);
    // Added after both sizes are set, because the flags are checked at once with no frame in
    // between.
    content->AddComponent<SizeToDragMode>();
    EXPECT_EQ(scroll->GetHorizontal(), c.horizontal);
    EXPECT_EQ(scroll->GetVertical(), c.vertical);
    scene.Destroy(view);
  }
}

TEST_F(WidgetsTest, SizeToDragModeFollowsTheContentsSize) {
  engine::SceneObject* view = scene.CreateObject("View");
  engine::ui::RectTransform::Ensure(*view).SetSizeDelta({500, 600});
  auto* scroll = view->AddComponent<engine::ui::ScrollRect>();
  engine::SceneObject* content = scene.CreateObject("Content", view);
  auto& rect = engine::ui::RectTransform::Ensure(*content);
  rect.SetSizeDelta({400, 400});
  content->AddComponent<SizeToDragMode>();
  EXPECT_FALSE(scroll->GetHorizontal());
  // Widening from 400 to 900 passes the view's 500. The component is not told, so a frame must run
  // before the flag is read.
  rect.SetSizeDelta({900, 400});
  Frames(1);
  EXPECT_TRUE(scroll->GetHorizontal());
  EXPECT_FALSE(scroll->GetVertical());
}

// Ten rows of height 100 in a view of height 300 are shown by four row objects, which take new
// names, texts and positions as the content moves.
TEST_F(WidgetsTest, ScrollViewRecyclesRowsAsTheContentMoves) {
  engine::SceneObject* view = scene.CreateObject("View", mgr->GetUIParent(::UIType::WindowUI));
  engine::ui::RectTransform::Ensure(*view).SetSizeDelta({300, 300});
  auto* scroll = view->AddComponent<engine::ui::ScrollRect>();
  engine::SceneObject* content = scene.CreateObject("Content", view);
  auto& contentRect = engine::ui::RectTransform::Ensure(*content);
  // Anchored and pivoted at the top, the content moves up as its y grows, so a positive y means
  // scrolled down by that much.
  contentRect.SetAnchors({0, 1}, {1, 1});
  contentRect.SetPivot({0.5f, 1});
  scroll->SetContent(&contentRect);
  auto* list = view->AddComponent<MyScrollView>();
  list->itemPrefab = "Test/Row";
  list->itemRect = {300, 100};
  list->maxItemCount = 3;
  list->datasNum = 10;
  Frames(1);
  // Three rows fill the view; the fourth covers the moment when the first and last are both partly
  // visible.
  ASSERT_EQ(list->itemList.size(), 4u);
  EXPECT_FLOAT_EQ(contentRect.GetSize().y, 1000.0f);
  EXPECT_FALSE(scroll->GetHorizontal());
  auto rows = [&] {
    std::string s;
    for (auto& item : list->itemList) s += item->GetName() + "=" + item->Find("Text")->GetComponent<engine::ui::Text>()->GetText() + " ";
    return s;
  };
  EXPECT_EQ(rows(), "0=0 1=1 2=2 3=3 ");
  // 250 / 100 is 2.5, so row 2 is the first still in view and the four objects show rows 2 to 5.
  contentRect.SetAnchoredPosition({0, 250});
  list->OnScroll();
  EXPECT_EQ(rows(), "2=2 3=3 4=4 5=5 ");
  // Row 5 hangs five row heights below the top: -5 * 100 = -500.
  EXPECT_FLOAT_EQ(engine::ui::RectTransform::Ensure(*list->itemList.back()).GetAnchoredPosition().y, -500.0f);
  // Far beyond the content's height of 1000, to show that the last index is held at 9.
  contentRect.SetAnchoredPosition({0, 5000});
  list->OnScroll();
  EXPECT_EQ(list->lastIndex, 9);  // never past the last row
  contentRect.SetAnchoredPosition({0, 50});
  list->OnScroll();
  EXPECT_EQ(rows(), "0=0 1=1 2=2 3=3 ");
}

TEST_F(WidgetsTest, CircularListRendersEachCellWhenItsDataChanges) {
  engine::SceneObject* grid = scene.CreateObject("Grid", mgr->GetUIParent(::UIType::WindowUI));
  auto& rect = engine::ui::RectTransform::Ensure(*grid);
  rect.SetSizeDelta({200, 300});
  // Half the 200 by 300 size is (100, 150), so the top-left corner is at (100 - 100, -150 + 150) =
  // (0, 0).
  rect.SetAnchoredPosition({100, -150});  // centred pivot: its top-left corner sits on the centre
  auto* list = grid->AddComponent<CircularList>();
  list->_cellSize = {100, 100};
  std::vector<std::pair<int32_t, int32_t>> renders;
  list->InitData(2, 3, [&renders](int32_t cell, int32_t data, glm::vec3) { renders.emplace_back(cell, data); });
  EXPECT_EQ(rect.GetPivot(), glm::vec2(0, 1));
  EXPECT_EQ(rect.GetAnchoredPosition(), glm::vec2(0, 0));  // the corner stayed where it was
  // -1 marks a cell that holds no data yet, so the first refresh renders all six.
  EXPECT_EQ(list->recordArr, std::vector<int32_t>(6, -1));
  list->RefreshData(2, 10);
  EXPECT_EQ(renders.size(), 6u);
  EXPECT_EQ(list->recordArr, (std::vector<int32_t>{0, 1, 2, 3, 4, 5}));
  renders.clear();
  list->UpdateRender(false);  // has not moved
  EXPECT_TRUE(renders.empty());
  // The visible data becomes 2 to 7. Cells 2 to 5 keep what they had, while cells 0 and 1, whose
  // row left at the top, are reused for 6 and 7.
  list->GoTo(0, 1);  // one row down: only the cells of the top row get new data
  list->UpdateRender(false);
  ASSERT_EQ(renders.size(), 2u);
  EXPECT_EQ(renders[0], std::make_pair(0, 6));
  EXPECT_EQ(renders[1], std::make_pair(1, 7));
}

// Adding a relay twice must return the same one, or actions set through the first pointer would be
// split from those set later.
TEST_F(WidgetsTest, RelayForwardsPointerEventsToItsActions) {
  engine::SceneObject* o = scene.CreateObject("Target");
  PointerEventRelay* relay = PointerEventRelay::Add(*o);
  EXPECT_EQ(PointerEventRelay::Add(*o), relay);
  int downs = 0, clicks = 0;
  relay->OnPointerDownEvent = [&downs](engine::ui::PointerEventData&) { ++downs; };
  relay->OnPointerClickEvent = [&clicks](engine::ui::PointerEventData&) { ++clicks; };
  engine::ui::PointerEventData e;
  relay->OnPointerDown(e);
  relay->OnPointerClick(e);
  relay->OnDrag(e);  // no action set: nothing happens
  EXPECT_EQ(downs, 1);
  EXPECT_EQ(clicks, 1);
}
}  // namespace
