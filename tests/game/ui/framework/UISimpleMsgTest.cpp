/*
 * Follows toasts from opening to reuse, on simulated time. A toast rises for one second, fades for
 * one, then closes itself and waits hidden, already reset, for the next message. Because toasts
 * are kept, the tests check that nothing from an earlier run, such as position, alpha, a pending
 * fade or a shrunk font, shows in the next one. Others cover the limited form, the sound, and how
 * the pill fits texts of different length.
 */
#include "game/ui/framework/UISimpleMsg.h"

#include <gtest/gtest.h>

#include "engine/ui/Image.h"
#include "engine/render/TextLayout.h"
#include "engine/ui/LayoutLint.h"
#include "engine/ui/RectTransform.h"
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
  // Height of the panel above its resting place: 0 at the start, 200 when the rise has ended.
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
  // An empty text opens no toast in either form, so callers must be ready for a null result.
  EXPECT_EQ(mgr->ShowSimpleMsg(""), nullptr);
  EXPECT_EQ(mgr->ShowSimpleMsg("", 5, true), nullptr);
}

TEST_F(UISimpleMsgTest, RisesForOneSecondFadesForOneAndIsKeptForReuse) {
  UISimpleMsg* toast = mgr->ShowSimpleMsg("hello", false);  // the flag comes too late to pop it
  Run(0.5f);
  EXPECT_GT(PanelY(toast), 0.0f);
  EXPECT_LT(PanelY(toast), 200.0f);
  // 1.05 s in all: the rise is over. The next 0.5 s lead to the middle of the fade, and the last
  // 0.6 s to 2.15 s, past the end at 2 s.
  Run(0.55f);
  EXPECT_NEAR(PanelY(toast), 200.0f, 0.01f);
  Run(0.5f);
  EXPECT_GT(TextAlpha(toast), 0.2f);
  EXPECT_LT(TextAlpha(toast), 0.8f);
  EXPECT_EQ(mgr->PanelCount(), 1);
  Run(0.6f);
  EXPECT_EQ(mgr->PanelCount(), 0);
  EXPECT_FALSE(toast->GetObject().IsActiveSelf());
  // The toast was hidden and not destroyed, so its pointer is still good for the checks below.
  // They show that the reset happens on closing, before anyone asks for the next toast.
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
  // The toasts are now about 2.35 s, 2.05 s and 1.75 s old, so the first two have passed their 2 s
  // and the third has not.
  Run(1.75f);
  EXPECT_EQ(mgr->PanelCount(), 1);  // a and b are done, c still fades
  Run(0.5f);
  EXPECT_EQ(mgr->PanelCount(), 0);
  UISimpleMsg* next = mgr->ShowSimpleMsg("four");
  // The third toast closed last and is the first to be reused; its GUID is 4 because three numbers
  // were already given out.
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
  // 0.5 s + 1.5 s is when the first run would have ended. The reused toast is only 1.5 s old and
  // must still be open; another 0.6 s takes it past its own end.
  Run(1.5f);
  EXPECT_EQ(mgr->PanelCount(), 1);  // the first run's fade did not close the reused toast
  Run(0.6f);
  EXPECT_EQ(mgr->PanelCount(), 0);
}

TEST_F(UISimpleMsgTest, LimitedToastCountsVisibleToastsOfTheSameText) {
  // The number also fills the {0} in the text, so 1 is shown as "Cards +1".
  UISimpleMsg* first = mgr->ShowSimpleMsg("Cards +{0}", 1, true);
  ASSERT_NE(first, nullptr);
  EXPECT_EQ(first->TextMsgShow->GetText(), "Cards +1");
  // One toast of this text is up, so asking again with 1 is refused. With 2 one more gets through,
  // and the repeat of that is refused as well.
  EXPECT_EQ(mgr->ShowSimpleMsg("Cards +{0}", 1, true), nullptr);
  EXPECT_NE(mgr->ShowSimpleMsg("Cards +{0}", 2, true), nullptr);
  EXPECT_EQ(mgr->ShowSimpleMsg("Cards +{0}", 2, true), nullptr);
  EXPECT_NE(mgr->ShowSimpleMsg("other", 1, true), nullptr);
  // After 2.1 s the earlier toasts have closed themselves and no longer count, so 1 is accepted
  // again.
  Run(2.1f);
  EXPECT_NE(mgr->ShowSimpleMsg("Cards +{0}", 1, true), nullptr);
}

TEST_F(UISimpleMsgTest, AToastSoundsOnceInBothFormsAndFollowsTheSoundSwitch) {
  Sounds();
  mgr->ShowSimpleMsg("sound");
  EXPECT_EQ(Sounds(), (std::vector<std::string>{UIMgr::kToastSound}));
  mgr->ShowSimpleMsg("Cards +{0}", 2, true);
  // The list holds just one entry: reading it above cleared the first toast's sound, and the
  // limited form adds a single one.
  EXPECT_EQ(Sounds(), (std::vector<std::string>{UIMgr::kToastSound}));
  SetSoundEffect(0);
  mgr->ShowSimpleMsg("quiet");
  EXPECT_TRUE(Sounds().empty());
}

// The pill holds its text whatever its length: a short one on one line, a long Portuguese one
// wrapped inside the screen's margins, one too long even for three lines shrunk; the layout lint
// finds nothing in any of them.
TEST_F(UISimpleMsgTest, TheToastWrapsWithinItsMaximumWidthGrowsItsPillAndShrinksOnlyAsALastResort) {
  struct Case {
    std::string text;
    bool wraps;
    bool shrunk;
  };
  const std::string longPt = "Nenhum vídeo disponível agora, tente novamente mais tarde ou junte gemas suficientes";
  const Case cases[] = {{"Ad not ready.", false, false}, {longPt, true, false}, {longPt + " " + longPt + " " + longPt, true, true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    UISimpleMsg* toast = mgr->ShowSimpleMsg(c.text);
    ASSERT_NE(toast, nullptr);
    // The sizes are read after one frame, when the pill has been fitted to its text.
    Frames(1);
    engine::ui::Text* text = toast->TextMsgShow.Get();
    const auto* textRect = engine::ui::RectTransform::Find(text->GetObject());
    const auto* pillRect = engine::ui::RectTransform::Find(*toast->MainPanel);
    engine::TextLayoutResult laid;
    // Repeats the layout with the label's own style and size to learn the line count and the font
    // size reached; 44 is the laid-out size, so anything below it means shrunk.
    engine::DefaultTextLayout().Layout(text->GetText(), text->GetStyle(), textRect->GetSize(), laid);
    EXPECT_TRUE(laid.fits);
    EXPECT_EQ(laid.lines.size() > 1, c.wraps) << laid.lines.size() << " lines";
    EXPECT_EQ(laid.fontSize < 44.0f, c.shrunk) << laid.fontSize;
    const engine::ScreenRect t = textRect->GetScreenRect(), p = pillRect->GetScreenRect();
    EXPECT_GE(t.x, p.x);
    EXPECT_LE(t.Right(), p.Right());
    EXPECT_GE(t.y, p.y);
    EXPECT_LE(t.Bottom(), p.Bottom());
    EXPECT_GE(p.x, 40.0f) << "inside the screen's margins";
    // The pill must end by 1080 - 40 = 1040, which with the left margin leaves it at most 1000
    // wide.
    EXPECT_LE(p.Right(), 1080.0f - 40.0f);

    engine::ui::LintContext context;
    context.screen = {1080.0f, 1920.0f};
    std::vector<engine::ui::LintFinding> findings;
    engine::ui::LayoutLint::Check(context, {&toast->GetObject(), "UISimpleMsg"}, findings);
    for (const auto& f : findings) ADD_FAILURE() << f.path << " " << f.kind << ": " << f.reason;
    // Not forced, so the toast goes to the reuse list and the next case gets the same object. Each
    // case thus also proves that the size left by the one before is undone.
    mgr->Close(toast->GUID, false);
  }
  // A short text after a shrunk one is drawn at the laid-out size again.
  UISimpleMsg* again = mgr->ShowSimpleMsg("Ad not ready.");
  EXPECT_FALSE(again->TextMsgShow->GetBestFit());
  EXPECT_FLOAT_EQ(again->TextMsgShow->GetFontSize(), 44.0f);
}
}  // namespace
