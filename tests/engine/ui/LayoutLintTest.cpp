// The layout lint over a small window that plants one fault of each kind beside elements that
// are fine, on a 1080x1920 screen (one canvas unit is one pixel).
#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <utility>

#include "UiFixture.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/LayoutLibrary.h"
#include "engine/ui/LayoutLint.h"

namespace uitest {
namespace {

// Board is 600x800 about the screen's centre, so its edges lie 300 and 400 units out. Lid comes
// after Under and is larger at the same place, so it takes Under's touches. Meant sticks out 80
// units at the bottom, but AllowOverflow excuses it and its child. In List, 200 high, ScrolledAway
// lies wholly outside the mask and HalfAway is cut by its lower edge; neither may be reported.
const char* const kPlanted = R"(<Layout>
  <Object name="Win" anchors="stretch">
    <Object name="Board" size="600,800">
      <Image color="#FFFFFF"/>
      <Object name="Clipped" pos="0,300" size="300,60">
        <Text text="A text far too long for this little box" size="44" wrap="false" raycastTarget="false"/>
      </Object>
      <Object name="Wrapped" pos="0,200" size="300,60">
        <Text text="Two lines here do not fit" size="44" raycastTarget="false"/>
      </Object>
      <Object name="Shrunk" pos="0,120" size="200,60">
        <Text text="Fits by shrinking" bestFit="true" minSize="10" maxSize="44" wrap="false" raycastTarget="false"/>
      </Object>
      <Object name="Boxes" pos="0,40" size="500,60"><Text text="Ok &#xE000;" size="44" raycastTarget="false"/></Object>
      <Object name="Key" pos="0,-40" size="500,60"><Text text="确定" size="44" raycastTarget="false"/></Object>
      <Object name="Han" pos="0,-110" size="500,60"><Text text="Hello 世界" size="44" raycastTarget="false"/></Object>
      <Object name="Plain" pos="0,-180" size="500,60"><Text text="Fine words" size="44" raycastTarget="false"/></Object>
      <Object name="Sticking" pos="0,420" size="200,100"><Image raycastTarget="false"/></Object>
      <Object name="Meant" pos="0,-430" size="200,100">
        <Image raycastTarget="false"/>
        <AllowOverflow/>
        <Object name="Inner" anchors="stretch"><Image raycastTarget="false"/></Object>
      </Object>
      <Object name="Under" pos="-150,-300" size="160,100"><Image/><Button/></Object>
      <Object name="Lid" pos="-150,-300" size="200,140"><Image/></Object>
      <Object name="Ok" pos="150,-300" size="160,100">
        <Image/>
        <Button/>
        <Object name="Label" anchors="stretch"><Text text="Go" size="44" align="center" raycastTarget="false"/></Object>
      </Object>
      <Object name="Hidden" pos="0,420" size="900,100" active="false">
        <Image/>
        <Button/>
        <Text text="确定 far too long for its box" size="44"/>
      </Object>
    </Object>
    <Object name="Edge" anchors="left" pos="0,0" size="200,100"><Image/><Button/></Object>
    <Object name="List" pos="0,-700" size="400,200">
      <Image/>
      <RectMask/>
      <Object name="Shown" pos="0,0" size="300,80"><Image/><Button/></Object>
      <Object name="ScrolledAway" pos="0,-150" size="300,80"><Image/><Button/></Object>
      <Object name="HalfAway" pos="0,-110" size="300,80"><Image/><Button/></Object>
    </Object>
  </Object>
</Layout>)";

using Found = std::set<std::pair<std::string, std::string>>;

// Builds the planted window afresh for each test, so a test may hide or fade parts of it.
class LayoutLintTest : public UiFixture {
 protected:
  void SetUp() override {
    UiFixture::SetUp();
    // Answers every key with the planted text, so the key passed below only has to be some name.
    LayoutLibrary lib([](std::string_view) -> std::optional<LayoutSource> { return LayoutSource{kPlanted, "Win.xml"}; });
    std::string error;
    window = lib.Instantiate("Win", scene, canvasObject, &error);
    // A fatal failure in SetUp keeps the test body from running with a null window.
    ASSERT_NE(window, nullptr) << error;
    // Let the layout settle before a check reads positions.
    Step();
  }

  // Describes the screen and its windows to the lint. A test may add further windows to the
  // returned copy before checking.
  LintContext Context(bool chinese = false) {
    LintContext c;
    c.scene = &scene;
    c.events = events;
    c.screen = {1080.0f, 1920.0f};
    c.windows = {{window, "Win"}};
    // Plays the translation table with a single key, so "确定" counts as a key left on screen while
    // "世界" is merely Chinese text.
    c.isTableKey = [](std::string_view text) { return text == "确定"; };
    c.chineseShown = chinese;
    return c;
  }

  // Checks the planted window alone, the first in the list.
  std::vector<LintFinding> Lint(bool chinese = false) {
    std::vector<LintFinding> out;
    const LintContext c = Context(chinese);
    LayoutLint::Check(c, c.windows.front(), out);
    return out;
  }

  // Path and kind of each finding; without this machine's view of Chinese glyphs, which depends
  // on whether a CJK font is installed.
  static Found Kinds(const std::vector<LintFinding>& findings) {
    Found out;
    for (const LintFinding& f : findings) {
      // Only the glyph findings of these two are dropped; their "untranslated" findings stay and
      // are tested.
      const bool cjk = f.path == "Win/Board/Key" || f.path == "Win/Board/Han";
      if (!(cjk && f.kind == "missing-glyph")) out.insert({f.path, f.kind});
    }
    return out;
  }
  static std::string ReasonOf(const std::vector<LintFinding>& findings, const std::string& path, const std::string& kind) {
    for (const LintFinding& f : findings)
      if (f.path == path && f.kind == kind) return f.reason;
    return "<none>";
  }

  SceneObject* window = nullptr;
};

TEST_F(LayoutLintTest, FindsEachPlantedFaultWithItsPathAndKindAndNothingElse) {
  const std::vector<LintFinding> findings = Lint();
  // One object may have several findings: Edge breaks two rules with the same rectangle. Shrunk is
  // missing because best fit may reduce its text, and Hidden because it is inactive despite its
  // many faults.
  const Found expected = {
      {"Win/Board/Clipped", "text-fit"},   {"Win/Board/Wrapped", "text-fit"},
      {"Win/Board/Boxes", "missing-glyph"}, {"Win/Board/Key", "untranslated"},
      {"Win/Board/Han", "untranslated"},   {"Win/Board/Sticking", "off-board"},
      {"Win/Board/Under", "covered"},      {"Win/Edge", "off-screen"},
      {"Win/Edge", "off-board"},
  };
  // Comparing whole sets also fails on a finding too many, which guards the elements that are
  // fine.
  EXPECT_EQ(Kinds(findings), expected);
  EXPECT_EQ(ReasonOf(findings, "Win/Board/Under", "covered"), "covered by Win/Board/Lid");
  // U+E000 is a private use character, for which the font has no glyph.
  EXPECT_NE(ReasonOf(findings, "Win/Board/Boxes", "missing-glyph").find("U+E000"), std::string::npos);
  EXPECT_NE(ReasonOf(findings, "Win/Board/Sticking", "off-board").find("leaves Win/Board"), std::string::npos);
  // The centre is at 420 and half the height is 50, so the top reaches 470, which is 70 beyond the
  // board's 400.
  EXPECT_NE(ReasonOf(findings, "Win/Board/Sticking", "off-board").find("top by 70 px"), std::string::npos);
  // Edge is 200 wide and centred on the screen's left side, so half of it is outside.
  EXPECT_NE(ReasonOf(findings, "Win/Edge", "off-screen").find("left by 100 px"), std::string::npos);
}

TEST_F(LayoutLintTest, ChineseIsExpectedInAChineseLanguageAndWhatIsNotShownIsNotChecked) {
  Found kinds = Kinds(Lint(true));
  EXPECT_EQ(kinds.count({"Win/Board/Han", "untranslated"}), 0u);
  EXPECT_EQ(kinds.count({"Win/Board/Key", "untranslated"}), 1u) << "a key stays a key in any language";

  // A board faded out entirely (a window before its pop-in) shows nothing to check.
  window->Find("Board")->AddComponent<CanvasGroup>()->SetAlpha(0.0f);
  // No Step is needed after the fade, as the lint sees the new alpha at once. Edge lies outside
  // Board, so its two findings remain.
  kinds = Kinds(Lint());
  EXPECT_EQ(kinds, (Found{{"Win/Edge", "off-screen"}, {"Win/Edge", "off-board"}}));

  // Uncovered, the button under the lid is fine.
  window->Find("Board")->GetComponent<CanvasGroup>()->SetAlpha(1.0f);
  window->Find("Board/Lid")->SetActive(false);
  // Hiding the lid is followed by a Step before the lint looks again for what lies over the
  // button.
  Step();
  EXPECT_EQ(Kinds(Lint()).count({"Win/Board/Under", "covered"}), 0u);
}

TEST_F(LayoutLintTest, ACoverFromAnotherWindowCountsUnlessItIsThatWindowsFullScreenBlocker) {
  // A second window above the first: a small stray touch catcher over "Ok", then a modal dim.
  SceneObject* top = Rect("Top", canvasObject, {0.0f, 0.0f}, {1080.0f, 1920.0f});
  // Only 60x60 over the middle of the 160x100 button: a cover need not hide the whole button to be
  // reported.
  SceneObject* stray = Target("Stray", top, {150.0f, -300.0f}, {60.0f, 60.0f});
  LintContext c = Context();
  // Listing the second window lets the lint name the cover from its root, as "Top/Stray".
  c.windows.push_back({top, "Top"});
  Step();
  std::vector<LintFinding> out;
  LayoutLint::Check(c, c.windows.front(), out);
  EXPECT_EQ(ReasonOf(out, "Win/Board/Ok", "covered"), "covered by Top/Stray");

  // Remove the stray first, or it would go on covering the button and hide the effect of the dim.
  stray->SetActive(false);
  // The dim also lies over "Ok", but it fills the whole screen, which marks it as a blocker meant
  // to stop touches below.
  Target("Dim", top, {0.0f, 0.0f}, {1080.0f, 1920.0f});
  Step();
  // Empty the list so that the finding about the stray cannot answer for the second check.
  out.clear();
  LayoutLint::Check(c, c.windows.front(), out);
  EXPECT_EQ(ReasonOf(out, "Win/Board/Ok", "covered"), "<none>");
}

}  // namespace
}  // namespace uitest
