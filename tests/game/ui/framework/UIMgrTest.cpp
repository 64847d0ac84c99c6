/*
 * Checks how the window manager builds its layers, opens windows from layout keys, numbers them,
 * and closes, hides or reuses them. The fixture registers three small window classes and the
 * layouts that use them, while each test makes its own manager, since some need a special screen
 * or no canvas. Opened windows get a GUID and a place in the open list; closing takes them out of
 * it and either destroys them at the next frame or puts them on a reuse list kept per layout key.
 * Asynchronous requests end in the same open list once the asset completions are pumped. A few
 * tests read the manager's own members to reach states that are hard to set up from outside.
 */
#include "game/ui/framework/UIMgr.h"

#include <gtest/gtest.h>

#include <limits>

#include "engine/scene/Layers.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/LayoutRegistry.h"
#include "game/ui/framework/UIResourcePath.h"
#include "UiTestScene.h"

namespace {
// A window destroyed on close, counting its closes.
class TestPanel : public UIBase {
 public:
  int closes = 0;
  // The base handler runs first, so counting adds to the normal close and does not replace it.
  void OnClose() override {
    UIBase::OnClose();
    ++closes;
  }
};
// A window kept for reuse, on the top layer.
class TestPooled : public UIBase {
 public:
  ::UIType UIType() const override { return ::UIType::TopUI; }
  // With 1 a closed window is hidden and put on the reuse list; TestPanel, which keeps the
  // default, is destroyed instead.
  int32_t CloseType() const override { return 1; }
};
// A window with a sort order of its own.
class TestDeep : public UIBase {
 public:
  // 150 differs from the 100 of the window layer this class sits on, so SetChangeDepth has to give
  // it a canvas of its own.
  int32_t UIDepth() const override { return 150; }
};

// Builds a layout around the given window component. The text lives in one static string, so a
// returned pointer holds good only until the next call.
const char* Window(const char* component) {
  static std::string xml;
  xml = std::string("<Layout><Object name=\"W\" anchors=\"stretch\"><") + component +
        "/><Object name=\"Body\" anchors=\"stretch\"><Image/></Object></Object></Layout>";
  return xml.c_str();
}

// Test/Panel and Test/Other share one class under two keys, which tells lookups by key from
// lookups by type. Test/Plain has no window component at all.
class UIMgrTest : public UiTestScene {
 protected:
  void SetUp() override {
    UiTestScene::SetUp();
    engine::ui::LayoutRegistry::RegisterComponent<TestPanel>("TestPanel");
    engine::ui::LayoutRegistry::RegisterComponent<TestPooled>("TestPooled");
    engine::ui::LayoutRegistry::RegisterComponent<TestDeep>("TestDeep");
    AddLayout("Test/Panel", Window("TestPanel"));
    AddLayout("Test/Other", Window("TestPanel"));
    AddLayout("Test/Pooled", Window("TestPooled"));
    AddLayout("Test/Deep", Window("TestDeep"));
    AddLayout("Test/Plain", "<Layout><Object name=\"P\" anchors=\"stretch\"/></Layout>");
  }
};

TEST_F(UIMgrTest, LayersAreNamedStackedAndSortedInDeclarationOrder) {
  MakeManager();
  ASSERT_TRUE(mgr->IsReady());
  struct Row {
    ::UIType type;
    const char* name;
    float z;
    bool ownCanvas;
    int sortOrder;
  };
  // Each layer lies 800 nearer than the one before: row i has z = 800 - 800 * i, so TopUI at i = 8
  // gets -5600. From SceneUI at i = 2 on, a layer has its own canvas with sort order 100 * (i -
  // 2), which gives TopUI 600.
  const Row rows[] = {{::UIType::HUDUI, "HUDUI", 800, false, 0},         {::UIType::SceneBack, "SceneBack", 0, false, 0},
                      {::UIType::SceneUI, "SceneUI", -800, true, 0},     {::UIType::WindowUI, "WindowUI", -1600, true, 100},
                      {::UIType::WarningUI, "WarningUI", -2400, true, 200}, {::UIType::BannerUI, "BannerUI", -3200, true, 300},
                      {::UIType::LoadingUI, "LoadingUI", -4000, true, 400}, {::UIType::DisplayUI, "DisplayUI", -4800, true, 500},
                      {::UIType::TopUI, "TopUI", -5600, true, 600}};
  engine::SceneObject* main = scene.Find("Canvas/Main");
  ASSERT_NE(main, nullptr);
  ASSERT_EQ(main->GetChildCount(), 9u);
  for (size_t i = 0; i < std::size(rows); ++i) {
    const Row& row = rows[i];
    SCOPED_TRACE(row.name);
    engine::SceneObject* layer = mgr->GetUIParent(row.type);
    ASSERT_NE(layer, nullptr);
    EXPECT_EQ(layer->GetName(), row.name);
    EXPECT_EQ(main->GetChild(i), layer);
    EXPECT_EQ(layer->GetLayer(), engine::Layers::kUI);
    auto& rect = *layer->GetComponent<engine::ui::RectTransform>();
    EXPECT_EQ(rect.GetAnchorMin(), glm::vec2(0.0f));
    EXPECT_EQ(rect.GetAnchorMax(), glm::vec2(1.0f));
    EXPECT_FLOAT_EQ(rect.GetAnchoredPosition3D().z, row.z);
    auto* own = layer->GetComponent<engine::ui::Canvas>();
    // Compared with an assert, so a layer that wrongly has or lacks a canvas ends the test before
    // its sort order is read.
    ASSERT_EQ(own != nullptr, row.ownCanvas);
    if (own) {
      EXPECT_TRUE(own->GetOverrideSorting());
      EXPECT_EQ(own->GetSortOrder(), row.sortOrder);
    }
  }
}

TEST_F(UIMgrTest, WideScreensMatchHeightOthersKeepTheLaidOutMatch) {
  struct Case {
    glm::vec2 screen;
    float expected;
  };
  // 2340 / 1080 is about 2.17 and switches the match to height, 1.0. 1920 / 1080 is about 1.78 and
  // keeps the 0.3 from the layout, as does the portrait screen.
  for (const Case& c : {Case{{2340, 1080}, 1.0f}, Case{{1920, 1080}, 0.3f}, Case{{1080, 2340}, 0.3f}}) {
    SCOPED_TRACE(c.screen.x);
    // Removes the canvas of the previous case, so the lookup by name below finds the one just
    // made.
    scene.Clear();
    MakeManager(c.screen, 0.3f);
    EXPECT_FLOAT_EQ(scene.Find("Canvas")->GetComponent<engine::ui::CanvasScaler>()->GetMatchWidthOrHeight(), c.expected);
  }
}

TEST_F(UIMgrTest, WithoutRootCanvasTheManagerIsNotUsable) {
  // Built directly because MakeManager would supply a canvas; here the scene has none.
  mgr = std::make_unique<UIMgr>(&assets, &scene);
  EXPECT_FALSE(mgr->IsReady());
  EXPECT_EQ(mgr->GetUIParent(::UIType::WindowUI), nullptr);
}

TEST_F(UIMgrTest, GuidsStartAtOneAndWrapToZeroBeforeTheLargestValue) {
  MakeManager();
  EXPECT_EQ(mgr->CreateUIByPath<TestPanel>("Test/Panel", true)->GUID, 1);
  // Set two below the largest value: the next GUID is max - 1, and the one after that is 0 where
  // max would have come. 0 is really handed out, and counting goes on with 1.
  mgr->m_nextGUID = std::numeric_limits<int64_t>::max() - 2;
  EXPECT_EQ(mgr->GetNextGUID(), std::numeric_limits<int64_t>::max() - 1);
  EXPECT_EQ(mgr->GetNextGUID(), 0);
  EXPECT_EQ(mgr->GetNextGUID(), 1);
}

TEST_F(UIMgrTest, AWindowSitsOnItsLayerAndFillsIt) {
  MakeManager();
  auto* panel = mgr->CreateUIByPath<TestPanel>("Test/Panel", true);
  auto* pooled = mgr->CreateUIByPath<TestPooled>("Test/Pooled", true);
  ASSERT_TRUE(panel && pooled);
  EXPECT_EQ(panel->GetObject().GetParent(), mgr->GetUIParent(::UIType::WindowUI));
  EXPECT_EQ(pooled->GetObject().GetParent(), mgr->GetUIParent(::UIType::TopUI));
  auto& rect = *panel->GetObject().GetComponent<engine::ui::RectTransform>();
  // With the window's stretched anchors, offsets of zero make it exactly as large as its layer.
  EXPECT_EQ(rect.GetOffsetMin(), glm::vec2(0.0f));
  EXPECT_EQ(rect.GetOffsetMax(), glm::vec2(0.0f));
  EXPECT_EQ(panel->UIPath, "Test/Panel");
  EXPECT_EQ(panel->mgr, mgr.get());
  // A layout without a window component gets a plain one.
  engine::SceneObject* plain = mgr->CreateUIByPath("Test/Plain", true);
  ASSERT_NE(plain, nullptr);
  EXPECT_NE(plain->GetComponent<UIBase>(), nullptr);
}

TEST_F(UIMgrTest, OnlyOneReturnsTheOpenWindowWithItsGuid) {
  MakeManager();
  auto* first = mgr->CreateUIByPath<TestPanel>("Test/Panel", true);
  // Switched off from outside, not closed: the window is still in the open list, so the next
  // request must find it and switch it on again.
  first->GetObject().SetActive(false);
  auto* again = mgr->CreateUIByPath<TestPanel>("Test/Panel", true);
  EXPECT_EQ(again, first);
  EXPECT_EQ(again->GUID, 1);
  EXPECT_TRUE(again->GetObject().IsActiveSelf());
  EXPECT_EQ(mgr->PanelCount(), 1);
  // Without onlyOne a second copy opens.
  auto* second = mgr->CreateUIByPath<TestPanel>("Test/Panel", false);
  EXPECT_NE(second, first);
  EXPECT_EQ(mgr->GetUIListByPath("Test/Panel").size(), 2u);
  // With two copies open, the lookup by key gives the older one and the lookup by class the newer
  // one. "Panel" is the last part of the key; the component itself is called TestPanel.
  EXPECT_EQ(mgr->GetUIByPath("Test/Panel"), first);
  EXPECT_EQ(mgr->GetNewestByClass("Panel"), second);
}

TEST_F(UIMgrTest, MissingLayoutsAndOtherClassesGiveNothing) {
  MakeManager();
  EXPECT_EQ(mgr->CreateUIByPath("Test/Missing", true), nullptr);
  EXPECT_EQ(mgr->CreateUIByPath<TestPooled>("Test/Panel", true), nullptr);
  EXPECT_EQ(mgr->PanelCount(), 1);  // the window opened; only the typed answer is empty
}

TEST_F(UIMgrTest, HiddenWindowsAreReusedLastClosedFirstWithNewGuids) {
  MakeManager();
  auto* a = mgr->CreateUIByPath<TestPooled>("Test/Pooled", false);
  auto* b = mgr->CreateUIByPath<TestPooled>("Test/Pooled", false);
  a->Close();
  b->Close();
  EXPECT_FALSE(a->GetObject().IsActiveSelf());
  EXPECT_EQ(mgr->HiddenCount("Test/Pooled"), 2u);
  EXPECT_EQ(mgr->PanelCount(), 0);
  auto* reused = mgr->CreateUIByPath<TestPooled>("Test/Pooled", false);
  EXPECT_EQ(reused, b);
  // The two windows had GUIDs 1 and 2. A reused window gets a new number, so an old GUID cannot
  // close it by mistake.
  EXPECT_EQ(reused->GUID, 3);
  EXPECT_FALSE(reused->IsClose);
  EXPECT_TRUE(reused->GetObject().IsActiveSelf());
  EXPECT_EQ(mgr->HiddenCount("Test/Pooled"), 1u);
  EXPECT_EQ(mgr->CreateUIByPath<TestPooled>("Test/Pooled", false), a);
}

TEST_F(UIMgrTest, ClosingDestroysRunsHandlersOnceAndAsksForRewardWindows) {
  MakeManager();
  auto* panel = mgr->CreateUIByPath<TestPanel>("Test/Panel", true);
  int calls = 0;
  panel->OnCloseCall = [&calls] { ++calls; };
  engine::WeakRef<TestPanel> ref(panel);
  panel->Close();
  // The panel may still be used here because its destruction waits for the next frame. The second
  // call must run neither OnClose nor OnCloseCall again, yet the award checks stand at 2 after
  // both calls.
  panel->Close();
  EXPECT_EQ(panel->closes, 1);
  EXPECT_EQ(calls, 1);
  EXPECT_EQ(awardChecks, 2);
  EXPECT_EQ(mgr->PanelCount(), 0);
  Frames(1);
  EXPECT_FALSE(ref);
  // Opening the key again makes a fresh copy.
  auto* fresh = mgr->CreateUIByPath<TestPanel>("Test/Panel", true);
  EXPECT_EQ(fresh->GUID, 2);
}

TEST_F(UIMgrTest, ForcedCloseDestroysEvenReusableWindows) {
  MakeManager();
  auto* pooled = mgr->CreateUIByPath<TestPooled>("Test/Pooled", false);
  engine::WeakRef<TestPooled> ref(pooled);
  // The forced flag overrides CloseType 1, so the window is destroyed and does not reach the reuse
  // list.
  mgr->Close(pooled->GUID, true);
  Frames(1);
  EXPECT_FALSE(ref);
  EXPECT_EQ(mgr->HiddenCount("Test/Pooled"), 0u);
}

TEST_F(UIMgrTest, ClosingAGoneWindowOnlyForgetsIt) {
  MakeManager();
  auto* panel = mgr->CreateUIByPath<TestPanel>("Test/Panel", true);
  // Copied before the window goes, because the panel pointer is dead after the next frame.
  const int64_t guid = panel->GUID;
  scene.Destroy(&panel->GetObject());
  Frames(1);
  // Destroying the object behind the manager's back leaves its entry in the open list until Close
  // is called with its GUID.
  EXPECT_EQ(mgr->PanelCount(), 1);
  mgr->Close(guid, false);
  EXPECT_EQ(mgr->PanelCount(), 0);
  mgr->Close(12345, false);  // never open
  EXPECT_EQ(mgr->PanelCount(), 0);
}

TEST_F(UIMgrTest, CloseAllButOneLeavesItAndKeepsReuseLists) {
  MakeManager();
  auto* hidden = mgr->CreateUIByPath<TestPooled>("Test/Pooled", false);
  hidden->Close();
  auto* keep = mgr->CreateUIByPath<TestPanel>("Test/Panel", true);
  mgr->CreateUIByPath<TestPanel>("Test/Other", true);
  // The first of these takes the hidden window off the reuse list, and the second finds the list
  // empty and makes a new one. CloseAll then hides both, which gives the count of 2.
  mgr->CreateUIByPath<TestPooled>("Test/Pooled", false);
  mgr->CreateUIByPath<TestPooled>("Test/Pooled", false);
  mgr->CloseAll(keep->GUID, false);
  ASSERT_EQ(mgr->PanelCount(), 1);
  EXPECT_EQ(mgr->m_UIOpening.front().first, keep->GUID);
  EXPECT_EQ(mgr->HiddenCount("Test/Pooled"), 2u);
  // This overload spares no window; false again means that reusable ones are hidden and not
  // destroyed.
  mgr->CloseAll(false);
  EXPECT_EQ(mgr->PanelCount(), 0);
}

TEST_F(UIMgrTest, AsyncRequestsInFlightShareOneNewWindow) {
  MakeManager();
  std::vector<engine::SceneObject*> got;
  mgr->CreateUIByPathAsync("Test/Panel", [&got](engine::SceneObject* o) { got.push_back(o); }, true);
  // Asks for a copy of its own with onlyOne off, but joins the load already in flight and gets the
  // same window.
  mgr->CreateUIByPathAsync("Test/Panel", [&got](engine::SceneObject* o) { got.push_back(o); }, false);
  EXPECT_TRUE(got.empty());
  EXPECT_EQ(mgr->PanelCount(), 0);
  assets.PumpCompletions();
  ASSERT_EQ(got.size(), 2u);
  ASSERT_NE(got[0], nullptr);
  EXPECT_EQ(got[0], got[1]);
  EXPECT_EQ(mgr->PanelCount(), 1);
  // Open already: delivered at once.
  TestPanel* typed = nullptr;
  // No completions are pumped before the check, so the callback must run inside this call.
  mgr->CreateUIByPathAsync<TestPanel>("Test/Panel", [&typed](TestPanel* p) { typed = p; }, true);
  EXPECT_EQ(&typed->GetObject(), got[0]);
  // A missing layout answers with nothing rather than never.
  bool answered = false;
  mgr->CreateUIByPathAsync("Test/Missing", [&answered](engine::SceneObject* o) { answered = (o == nullptr); }, true);
  assets.PumpCompletions();
  EXPECT_TRUE(answered);
  // Neither the finished loads nor the failed one may leave an entry, or a later request for that
  // key could wait on a load that is over.
  EXPECT_TRUE(mgr->_loadStateDic.empty());
}

TEST_F(UIMgrTest, ScreenMaskCoversTheWindowAboveItsContent) {
  MakeManager();
  auto* panel = mgr->CreateUIByPath<TestPanel>("Test/Panel", true);
  EXPECT_FALSE(panel->ScreenMask());
  panel->SetScreenMask(true);
  EXPECT_TRUE(panel->ScreenMask());
  engine::SceneObject& root = panel->GetObject();
  engine::SceneObject* mask = root.GetChild(root.GetChildCount() - 1);
  EXPECT_EQ(mask->GetName(), "__screenmask");
  EXPECT_TRUE(mask->GetComponent<engine::ui::Graphic>()->GetRaycastTarget());
  // Created after the mask, so it becomes the last child and lies above it until SetScreenMask is
  // called again. Switching the mask off keeps its object, which is why the child count ends at 3.
  scene.CreateObject("Late", &root);
  panel->SetScreenMask(false);
  EXPECT_FALSE(panel->ScreenMask());
  EXPECT_EQ(root.GetChild(root.GetChildCount() - 1), mask);  // moved back above the newcomer
  EXPECT_EQ(root.GetChildCount(), 3u);                       // Body, Late and the one mask
}

TEST_F(UIMgrTest, OwnSortOrderOnlyWhenDepthDiffersFromLayer) {
  MakeManager();
  auto* panel = mgr->CreateUIByPath<TestPanel>("Test/Panel", true);
  // TestPanel keeps the default depth, which agrees with its layer, so no canvas is added.
  panel->SetChangeDepth();
  EXPECT_EQ(panel->GetObject().GetComponent<engine::ui::Canvas>(), nullptr);
  auto* deep = mgr->CreateUIByPath<TestDeep>("Test/Deep", true);
  deep->SetChangeDepth();
  auto* own = deep->GetObject().GetComponent<engine::ui::Canvas>();
  ASSERT_NE(own, nullptr);
  EXPECT_TRUE(own->GetOverrideSorting());
  EXPECT_EQ(own->GetSortOrder(), 150);
}

TEST_F(UIMgrTest, ButtonFeedbackClicksOnlyWithSoundEffectsOnAndAlwaysPulses) {
  MakeManager();
  auto* panel = mgr->CreateUIByPath<TestPanel>("Test/Panel", true);
  // Empties the record, so sounds from opening the window are not counted below.
  Sounds();
  panel->ClickBtnAudio();
  EXPECT_EQ(Sounds(), std::vector<std::string>{UIBase::kClickSound});
  SetSoundEffect(0);
  panel->CloseBtnAudio();
  EXPECT_TRUE(Sounds().empty());
  // One pulse from each of the two calls, the second made with sound effects off.
  EXPECT_EQ(haptics, 2);
}

TEST(UIResourcePathTest, EveryKeyNamesItsWindowClass) {
  // The class name comes from the key's text, not from the constant's name: UIMain leads to
  // UIMainPanel.
  EXPECT_EQ(UIResourcePath::ClassNameOf(UIResourcePath::UIMain), "UIMainPanel");
  EXPECT_EQ(UIResourcePath::ClassNameOf(UIResourcePath::UIEntityReddemPanel), "UIEntityReddemPanel");
  EXPECT_EQ(UIResourcePath::ClassNameOf(UIResourcePath::UIRafflePanel), "UIRafflePanel");
  for (const char* key : UIResourcePath::All) EXPECT_EQ(std::string_view(key).substr(0, 12), UIResourcePath::PathBase);
}
}  // namespace
