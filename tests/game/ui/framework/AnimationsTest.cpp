// The show and attention animations: pop-up and drop-down windows, the shake and the squash.
#include <gtest/gtest.h>

#include "engine/ui/LayoutRegistry.h"
#include "game/ui/framework/UIAnim_DoSacle.h"
#include "game/ui/framework/UIBtnAni.h"
#include "game/ui/framework/UIJumpDown.h"
#include "game/ui/framework/UIPopUp.h"
#include "UiTestScene.h"

namespace {
// Counts the calls of OnShowFinish, so a test can tell that the show animation ended and that it
// ended once.
class TestPopUp : public UIPopUp {
 public:
  int shown = 0;

 protected:
  void OnShowFinish() override { ++shown; }
};
class TestJumpDown : public UIJumpDown {
 public:
  int shown = 0;

 protected:
  void OnShowFinish() override { ++shown; }
};

class AnimationsTest : public UiTestScene {
 protected:
  void SetUp() override {
    UiTestScene::SetUp();
    // The registered names are the tags used in the layouts below; without them the XML could not
    // be turned into these components.
    engine::ui::LayoutRegistry::RegisterComponent<TestPopUp>("TestPopUp");
    engine::ui::LayoutRegistry::RegisterComponent<TestJumpDown>("TestJumpDown");
    AddLayout("Test/Pop", "<Layout><Object name=\"W\" anchors=\"stretch\"><TestPopUp/><Object name=\"MainPanel\" pos=\"0,40\"/></Object></Layout>");
    AddLayout("Test/Bare", "<Layout><Object name=\"W\" anchors=\"stretch\"><TestPopUp/></Object></Layout>");
    AddLayout("Test/Drop", "<Layout><Object name=\"W\" anchors=\"stretch\"><TestJumpDown/><Object name=\"MainPanel\" pos=\"0,40\"/></Object></Layout>");
    MakeManager();
  }
  static glm::vec3 ScaleOf(engine::SceneObject* o) { return o->GetTransform().GetLocalScale(); }
};

TEST_F(AnimationsTest, PopUpScalesInOnceAndClosesAfterShrinking) {
  auto* pop = mgr->CreateUIByPath<TestPopUp>("Test/Pop", true);
  Frames(1);
  ASSERT_TRUE(pop->panel);
  // Checked after one frame, when the panel is still near the start of its growth.
  EXPECT_LT(ScaleOf(pop->panel.Get()).x, 0.5f);
  Run(0.2f);
  EXPECT_GT(ScaleOf(pop->panel.Get()).x, 1.0f);  // the overshoot
  // 0.35 s after the first frame the overshoot has settled at exactly 1, and the finish hook has
  // run a single time.
  Run(0.15f);
  EXPECT_FLOAT_EQ(ScaleOf(pop->panel.Get()).x, 1.0f);
  EXPECT_EQ(pop->shown, 1);
  pop->ClosePopup();
  Run(0.1f);
  // 0.1 s into the shrink the window still exists. It is removed when the shrink ends, which is
  // before 0.22 s.
  EXPECT_EQ(mgr->PanelCount(), 1);
  Run(0.12f);
  EXPECT_EQ(mgr->PanelCount(), 0);
  // Without a MainPanel there is nothing to show or shrink, and nothing closes.
  auto* bare = mgr->CreateUIByPath<TestPopUp>("Test/Bare", true);
  Frames(1);
  bare->ClosePopup();
  Run(0.3f);
  EXPECT_EQ(bare->shown, 0);
  // The panel counted here is the bare window, still open after ClosePopup.
  EXPECT_EQ(mgr->PanelCount(), 1);
}

TEST_F(AnimationsTest, JumpDownDropsFromAboveAndBouncesHome) {
  auto* drop = mgr->CreateUIByPath<TestJumpDown>("Test/Drop", true);
  engine::SceneObject* panel = drop->GetObject().Find("MainPanel");
  // Home must be read before the first frame, because that frame already moves the panel up.
  const float home = panel->GetTransform().GetLocalPosition().y;
  Frames(1);
  EXPECT_GT(panel->GetTransform().GetLocalPosition().y, home + 300.0f);
  Run(0.65f);
  EXPECT_NEAR(panel->GetTransform().GetLocalPosition().y, home, 0.01f);
  EXPECT_EQ(drop->shown, 1);
}

TEST_F(AnimationsTest, ShakeRunsOnTheFirstFrameSettlesAndRepeatsAfterItsPause) {
  engine::SceneObject* button = scene.CreateObject("Claim");
  auto* shake = button->AddComponent<UIAnim_DoSacle>();
  Frames(1);
  // The next shake is due 5 s after the current one starts, measured in scaled scene time, and the
  // first frame already sets it.
  EXPECT_FLOAT_EQ(shake->startButtonAnimTime, static_cast<float>(scene.GetTime().time) + 5.0f);
  Run(0.3f);
  EXPECT_NE(ScaleOf(button), glm::vec3(1.0f));
  // 1.1 s after the first frame the shake is over and the scale is back to exactly 1.
  Run(0.8f);
  EXPECT_EQ(ScaleOf(button), glm::vec3(1.0f));
  Run(3.0f);
  EXPECT_EQ(ScaleOf(button), glm::vec3(1.0f));  // resting between shakes
  // 0.3 + 0.8 + 3.0 + 1.3 makes 5.4 s, which is 0.4 s into the second shake.
  Run(1.3f);
  EXPECT_NE(ScaleOf(button), glm::vec3(1.0f));  // the second shake, 5 s after the first
  // Disabled in the middle of a shake, with no frame run before the check: the scale has to be
  // reset by the disabling itself, or the button would stay distorted.
  shake->SetEnabled(false);
  EXPECT_EQ(ScaleOf(button), glm::vec3(1.0f));
}

TEST_F(AnimationsTest, SquashWhilePressed) {
  engine::SceneObject* button = scene.CreateObject("Btn");
  auto* squash = button->AddComponent<UIBtnAni>();
  engine::ui::PointerEventData e;
  // The handlers are called directly, so no pointer hit test is involved.
  squash->OnPointerDown(e);
  // 0.12 s is enough for the squash, and later for the release, to reach its final scale.
  Run(0.12f);
  EXPECT_FLOAT_EQ(ScaleOf(button).x, 0.9f);
  squash->OnPointerUp(e);
  Run(0.12f);
  EXPECT_FLOAT_EQ(ScaleOf(button).x, 1.0f);
}
}  // namespace
