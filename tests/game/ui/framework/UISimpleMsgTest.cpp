#include "game/ui/framework/UISimpleMsg.h"

#include <gtest/gtest.h>

#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/ui/framework/UIResourcePath.h"
#include "UiTestScene.h"

namespace {
class UISimpleMsgTest : public UiTestScene {
 protected:
  void SetUp() override {
    UiTestScene::SetUp();
    MakeManager();
  }
  static float PanelY(UISimpleMsg* t) { return t->MainPanel->GetTransform().GetLocalPosition().y; }
  static float TextAlpha(UISimpleMsg* t) { return t->TextMsgShow->GetColor().a; }
};

TEST_F(UISimpleMsgTest, ShippedLayoutBindsTheToastOnTheLoadingLayer) {
  UISimpleMsg* toast = mgr->ShowSimpleMsg("Ad not ready.");
  ASSERT_NE(toast, nullptr);
  ASSERT_TRUE(toast->TextMsgShow && toast->MainPanel && toast->TextBg);
  EXPECT_EQ(toast->TextMsgShow->GetText(), "Ad not ready.");
  EXPECT_EQ(toast->msg, "Ad not ready.");
  EXPECT_EQ(toast->GetObject().GetParent(), mgr->GetUIParent(::UIType::LoadingUI));
  EXPECT_EQ(toast->UIPath, UIResourcePath::UISimpleMsg);
  EXPECT_EQ(mgr->ShowSimpleMsg(""), nullptr);
  EXPECT_EQ(mgr->ShowSimpleMsg("", 5, true), nullptr);
}

TEST_F(UISimpleMsgTest, RisesForOneSecondFadesForOneAndIsKeptForReuse) {
  UISimpleMsg* toast = mgr->ShowSimpleMsg("hello", false);  // the flag comes too late to pop it
  Run(0.5f);
  EXPECT_GT(PanelY(toast), 0.0f);
  EXPECT_LT(PanelY(toast), 200.0f);
  Run(0.55f);
  EXPECT_NEAR(PanelY(toast), 200.0f, 0.01f);
  Run(0.5f);
  EXPECT_GT(TextAlpha(toast), 0.2f);
  EXPECT_LT(TextAlpha(toast), 0.8f);
  EXPECT_EQ(mgr->PanelCount(), 1);
  Run(0.6f);
  EXPECT_EQ(mgr->PanelCount(), 0);
  EXPECT_FALSE(toast->GetObject().IsActiveSelf());
  EXPECT_EQ(mgr->HiddenCount(UIResourcePath::UISimpleMsg), 1u);
  // Released for the next one.
  EXPECT_EQ(toast->TextMsgShow->GetText(), "");
  EXPECT_EQ(toast->msg, "");
  EXPECT_TRUE(toast->moveUp);
  EXPECT_FLOAT_EQ(TextAlpha(toast), 1.0f);
  EXPECT_FLOAT_EQ(toast->TextBg->GetColor().a, 1.0f);
  EXPECT_FLOAT_EQ(PanelY(toast), 0.0f);
}

TEST_F(UISimpleMsgTest, ToastsInQuickSuccessionAreSeparateAndReusedNewestFirst) {
  UISimpleMsg* a = mgr->ShowSimpleMsg("one");
  Run(0.3f);
  UISimpleMsg* b = mgr->ShowSimpleMsg("two");
  Run(0.3f);
  UISimpleMsg* c = mgr->ShowSimpleMsg("three");
  EXPECT_TRUE(a != b && b != c && a != c);
  EXPECT_EQ(mgr->PanelCount(), 3);
  Run(1.75f);
  EXPECT_EQ(mgr->PanelCount(), 1);  // a and b are done, c still fades
  Run(0.5f);
  EXPECT_EQ(mgr->PanelCount(), 0);
  UISimpleMsg* next = mgr->ShowSimpleMsg("four");
  EXPECT_EQ(next, c);
  EXPECT_EQ(next->GUID, 4);
  EXPECT_EQ(next->TextMsgShow->GetText(), "four");
  EXPECT_FLOAT_EQ(PanelY(next), 0.0f);
  EXPECT_FLOAT_EQ(TextAlpha(next), 1.0f);
  Run(0.5f);
  EXPECT_GT(PanelY(next), 0.0f);  // rises again on reuse
}

TEST_F(UISimpleMsgTest, ClosedEarlyItNeitherMovesOnNorClosesItselfLater) {
  UISimpleMsg* toast = mgr->ShowSimpleMsg("early");
  Run(0.5f);
  mgr->CloseAll(false);
  UISimpleMsg* again = mgr->ShowSimpleMsg("again");
  ASSERT_EQ(again, toast);
  Run(1.5f);
  EXPECT_EQ(mgr->PanelCount(), 1);  // the first run's fade did not close the reused toast
  Run(0.6f);
  EXPECT_EQ(mgr->PanelCount(), 0);
}

TEST_F(UISimpleMsgTest, LimitedToastCountsVisibleToastsOfTheSameText) {
  UISimpleMsg* first = mgr->ShowSimpleMsg("Cards +{0}", 1, true);
  ASSERT_NE(first, nullptr);
  EXPECT_EQ(first->TextMsgShow->GetText(), "Cards +1");
  EXPECT_EQ(mgr->ShowSimpleMsg("Cards +{0}", 1, true), nullptr);
  EXPECT_NE(mgr->ShowSimpleMsg("Cards +{0}", 2, true), nullptr);
  EXPECT_EQ(mgr->ShowSimpleMsg("Cards +{0}", 2, true), nullptr);
  EXPECT_NE(mgr->ShowSimpleMsg("other", 1, true), nullptr);
  Run(2.1f);
  EXPECT_NE(mgr->ShowSimpleMsg("Cards +{0}", 1, true), nullptr);
}

TEST_F(UISimpleMsgTest, ToastSoundsFollowTheSoundSwitch) {
  Sounds();
  mgr->ShowSimpleMsg("sound");
  EXPECT_EQ(Sounds(), (std::vector<std::string>{UIMgr::kToastSound, UIMgr::kToastSound}));
  SetSoundEffect(0);
  mgr->ShowSimpleMsg("quiet");
  EXPECT_TRUE(Sounds().empty());
}
}  // namespace
