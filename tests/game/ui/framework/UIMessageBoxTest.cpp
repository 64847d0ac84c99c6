/*
 * Opens message boxes through the manager, presses their buttons in code and checks texts,
 * actions, animation and size. A box pops in, stays open until a button is clicked or the manager
 * closes it, and counts as open until its closing animation has ended. The tests therefore run
 * time forward after opening and again after clicking. The last test measures the box and its text
 * for three text lengths and passes the result through the layout lint.
 */
#include "game/ui/framework/UIMessageBox.h"

#include <gtest/gtest.h>

#include "engine/render/TextLayout.h"
#include "engine/ui/LayoutLint.h"
#include "engine/ui/RectTransform.h"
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
  // A null cancel action hides the cancel button; the confirm action is given, though it does
  // nothing.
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
  // The second call reused the open box, so the manager still counts one window.
  EXPECT_EQ(mgr->PanelCount(), 1);
}

TEST_F(UIMessageBoxTest, ConfirmRunsItsActionAfterTheBoxHasBegunToClose) {
  bool buttonsInertWhenRun = false;
  int sure = 0, cancel = 0;
  // Declared before the call because the confirm action captures it by reference; the action runs
  // on a later click, when the pointer has been assigned.
  UIMessageBox* box = nullptr;
  box = mgr->ShowMessageBox("Body", "", [&] {
    ++sure;
    buttonsInertWhenRun = !box->sureButton->Interactable() && !box->cancelButton->Interactable();
  }, [&] { ++cancel; });
  Run(0.4f);
  engine::WeakRef<UIMessageBox> ref(box);
  // Reading the sounds also clears them, so the count after the click leaves out whatever opening
  // the box played.
  Sounds();
  box->sureButton->Click();
  EXPECT_EQ(sure, 1);
  EXPECT_EQ(cancel, 0);
  EXPECT_TRUE(buttonsInertWhenRun);
  EXPECT_EQ(Sounds().size(), 2u);  // the confirm click and the close click
  box->sureButton->Click();        // inert now
  EXPECT_EQ(sure, 1);
  // The box still counts as open while it animates away; 0.35 s later it has left the manager and
  // the weak reference is empty.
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
  // This layout binds the text label alone: no title, no buttons. Init must cope with the missing
  // fields and still set the text.
  AddLayout("Test/BareBox",
            "<Layout><Object name=\"B\" anchors=\"stretch\"><UIMessageBox/>"
            "<Object name=\"T\" field=\"context\"><Text/></Object></Object></Layout>");
  auto* box = mgr->CreateUIByPath<UIMessageBox>("Test/BareBox", true);
  ASSERT_NE(box, nullptr);
  box->Init("Body", "Title", [] {}, [] {}, "k");
  EXPECT_EQ(box->context->GetText(), "Body");
  // Without buttons nothing could run the actions, and Init leaves them unset; the key stays empty
  // too, although "k" was passed.
  EXPECT_FALSE(box->OnSureEvent);
  EXPECT_FALSE(box->OnCancelEvent);
  EXPECT_EQ(box->key, "");
}
// The box holds its text: a short one in the box as laid out, a long one in a box grown to its
// lines, one too long for any box on the screen shrunk; the layout lint finds nothing.
TEST_F(UIMessageBoxTest, TheBoxGrowsForALongTextAndShrinksTheTextOnlyPastTheTallestBox) {
  // The sentence is 54 characters long with its space, so the long text has 432 characters and the
  // huge one 1080.
  std::string longText, hugeText;
  for (int i = 0; i < 8; ++i) longText += "Complete as missões e aguarde na fila pelo pagamento. ";
  for (int i = 0; i < 20; ++i) hugeText += "Complete as missões e aguarde na fila pelo pagamento. ";
  struct Case {
    std::string text;
    bool grows, shrunk;
  };
  const Case cases[] = {{"Body", false, false}, {longText, true, false}, {hugeText, true, true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text.substr(0, 20));
    UIMessageBox* box = mgr->ShowMessageBox(c.text, "Title", [] {}, [] {});
    ASSERT_NE(box, nullptr);
    Run(0.4f);
    engine::ui::Text* text = box->context.Get();
    const auto* textRect = engine::ui::RectTransform::Find(text->GetObject());
    const auto* boxRect = engine::ui::RectTransform::Find(*box->GetObject().Find("MainPanel"));
    engine::TextLayoutResult laid;
    // Lays the text out once more with the label's own style and current size, which tells the
    // font size reached and whether all of it fits.
    engine::DefaultTextLayout().Layout(text->GetText(), text->GetStyle(), textRect->GetSize(), laid);
    EXPECT_TRUE(laid.fits);
    // A height of up to 780.5 counts as the box as laid out; above that it has grown. The huge
    // text must do both: grow the box and go below font size 44.
    EXPECT_EQ(boxRect->GetSize().y > 780.5f, c.grows) << boxRect->GetSize().y;
    EXPECT_EQ(laid.fontSize < 44.0f, c.shrunk) << laid.fontSize;
    const engine::ScreenRect r = boxRect->GetScreenRect();
    EXPECT_GE(r.y, 0.0f);
    EXPECT_LE(r.Bottom(), 1920.0f);

    engine::ui::LintContext lint;
    lint.screen = {1080.0f, 1920.0f};
    std::vector<engine::ui::LintFinding> findings;
    engine::ui::LayoutLint::Check(lint, {&box->GetObject(), "UIMessageBox"}, findings);
    for (const auto& f : findings) ADD_FAILURE() << f.path << " " << f.kind << ": " << f.reason;
    // A box that is still open would be handed back for the next text, so it is closed by force,
    // and the frame lets its destruction finish. Each case then measures a new box.
    mgr->Close(box->GUID, true);
    Frames(1);
  }
}
}  // namespace
