#include "game/ui/framework/UIMessageBox.h"

#include <gtest/gtest.h>

#include "engine/ui/Text.h"
#include "game/ui/framework/ScaleButton.h"
#include "UiTestScene.h"

namespace {
class UIMessageBoxTest : public UiTestScene {
 protected:
  void SetUp() override {
    UiTestScene::SetUp();
    MakeManager();
  }
  static float Scale(engine::SceneObject* o) { return o->GetTransform().GetLocalScale().x; }
};

TEST_F(UIMessageBoxTest, PopsInAndShowsCancelOnlyWithACancelAction) {
  UIMessageBox* box = mgr->ShowMessageBox("Body", "Title", [] {}, nullptr);
  ASSERT_NE(box, nullptr);
  ASSERT_TRUE(box->sureButton && box->cancelButton && box->context && box->title && box->Main);
  EXPECT_EQ(box->context->GetText(), "Body");
  EXPECT_EQ(box->title->GetText(), "Title");
  EXPECT_FALSE(box->cancelButton->GetObject().IsActiveSelf());
  EXPECT_EQ(box->GetObject().GetParent(), mgr->GetUIParent(::UIType::LoadingUI));
  Frames(1);
  ASSERT_TRUE(box->panel);
  EXPECT_LT(Scale(box->panel.Get()), 0.5f);  // popping in from 0
  Run(0.35f);
  EXPECT_FLOAT_EQ(Scale(box->panel.Get()), 1.0f);
  EXPECT_FLOAT_EQ(Scale(box->Main.Get()), 1.0f);

  // Opened again while open: the same box, re-initialised, now with a cancel button.
  UIMessageBox* again = mgr->ShowMessageBox("", "Other", [] {}, [] {});
  EXPECT_EQ(again, box);
  EXPECT_EQ(box->context->GetText(), "Body");  // an empty text leaves the label
  EXPECT_EQ(box->title->GetText(), "Other");
  EXPECT_TRUE(box->cancelButton->GetObject().IsActiveSelf());
  EXPECT_EQ(mgr->PanelCount(), 1);
}

TEST_F(UIMessageBoxTest, ConfirmRunsItsActionAfterTheBoxHasBegunToClose) {
  bool buttonsInertWhenRun = false;
  int sure = 0, cancel = 0;
  UIMessageBox* box = nullptr;
  box = mgr->ShowMessageBox("Body", "", [&] {
    ++sure;
    buttonsInertWhenRun = !box->sureButton->Interactable() && !box->cancelButton->Interactable();
  }, [&] { ++cancel; });
  Run(0.4f);
  engine::WeakRef<UIMessageBox> ref(box);
  Sounds();
  box->sureButton->Click();
  EXPECT_EQ(sure, 1);
  EXPECT_EQ(cancel, 0);
  EXPECT_TRUE(buttonsInertWhenRun);
  EXPECT_EQ(Sounds().size(), 2u);  // the confirm click and the close click
  box->sureButton->Click();        // inert now
  EXPECT_EQ(sure, 1);
  EXPECT_EQ(mgr->PanelCount(), 1);
  Run(0.35f);
  EXPECT_EQ(mgr->PanelCount(), 0);
  EXPECT_FALSE(ref);
}

TEST_F(UIMessageBoxTest, CancelRunsTheCancelAction) {
  int sure = 0, cancel = 0;
  UIMessageBox* box = mgr->ShowMessageBox("Body", "", [&] { ++sure; }, [&] { ++cancel; });
  Run(0.4f);
  box->cancelButton->Click();
  Run(0.35f);
  EXPECT_EQ(sure, 0);
  EXPECT_EQ(cancel, 1);
  EXPECT_EQ(mgr->PanelCount(), 0);
}

TEST_F(UIMessageBoxTest, ALayoutWithoutButtonsStillTakesItsTexts) {
  AddLayout("Test/BareBox",
            "<Layout><Object name=\"B\" anchors=\"stretch\"><UIMessageBox/>"
            "<Object name=\"T\" field=\"context\"><Text/></Object></Object></Layout>");
  auto* box = mgr->CreateUIByPath<UIMessageBox>("Test/BareBox", true);
  ASSERT_NE(box, nullptr);
  box->Init("Body", "Title", [] {}, [] {}, "k");
  EXPECT_EQ(box->context->GetText(), "Body");
  EXPECT_FALSE(box->OnSureEvent);
  EXPECT_FALSE(box->OnCancelEvent);
  EXPECT_EQ(box->key, "");
}
}  // namespace
