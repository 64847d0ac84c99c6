/*
 * Tests that labels follow the player's language and font, using the language table from the
 * game's assets. A label gets its text from a key in the layout or from code, and LanguageManager
 * tells the living labels when the language or the font changes. The fixture loads the table, puts
 * it in the global configuration and defines a window with one object for each kind of label. The
 * tests create that window, switch languages and read the texts and fonts back.
 */
#include "game/ui/framework/LanguageText.h"

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "engine/ui/Text.h"
#include "game/config/ConfigBinding.h"
#include "game/config/GameConfigMgr.h"
#include "game/ui/framework/LanguageManager.h"
#include "game/ui/framework/UIChangeFont.h"
#include "engine/render/TextLayout.h"
#include "UiTestScene.h"

namespace {
// The shipped language table, answering in `language`.
class LanguageTextTest : public UiTestScene {
 protected:
  void SetUp() override {
    UiTestScene::SetUp();
    std::ifstream in(std::string(CUBEMERGE_SOURCE_DIR) + "/assets/Config/XmlConfig/Default/LanguageConfig.xml");
    std::stringstream text;
    text << in.rdbuf();
    auto table = std::make_shared<LanguageConfig>();
    ConfigErrors errors;
    ASSERT_TRUE(ReadXmlTable(text.str(), "LanguageConfig.xml", LanguageConfig::kXmlRoot, *table, errors));
    ASSERT_TRUE(table->InitData().empty());
    // The table asks for the language through this function, so changing the member is enough to
    // switch later lookups. It captures the fixture, which is why TearDown lets go of the table.
    table->SetLanguageSource([this] { return language; });
    GameConfigMgr::languageConfig = table;
    MakeManager();
    AddLayout("Test/Labels",
              "<Layout><Object name=\"W\" anchors=\"stretch\">"
              "<Object name=\"Done\"><Text text=\"laid out\"/><LanguageText key=\"成功！\"/></Object>"
              "<Object name=\"Plain\"><Text text=\"laid out\"/><LanguageText/></Object>"
              "<Object name=\"Missing\"><Text text=\"laid out\"/><LanguageText key=\"not in the table\"/></Object>"
              "<Object name=\"Extra\"><Text/><LanguageText key=\"卡片+{0}\" extraStr=\"3\"/></Object>"
              "<Object name=\"Keyed\"><Text key=\"成功！\"/></Object>"
              "<Object name=\"Bold\"><Text font=\"bold\"/><UIChangeFont/></Object>"
              "<Object name=\"Regular\"><Text/><UIChangeFont/></Object>"
              "</Object></Layout>");
  }
  void TearDown() override {
    // The table and the text provider are global; left in place, they would carry over into tests
    // that set up neither.
    GameConfigMgr::languageConfig.reset();
    engine::ui::Text::SetTextProvider(nullptr);
    UiTestScene::TearDown();
  }
  // The language change as the settings window makes it.
  void ChangeLanguage(const std::string& to, const std::string& font) {
    // The language has to change before the event is sent, because labels look their texts up
    // again while handling it.
    language = to;
    LanguageManager::Instance()->SentEvent();
    // Updated before the font notification, so that code asking for the current font and code
    // receiving the new one agree.
    currentFont = font;
    LanguageManager::Instance()->LanguageChangeFont(font);
  }
  static std::string TextOf(engine::SceneObject* w, const char* path) {
    return w->Find(path)->GetComponent<engine::ui::Text>()->GetText();
  }
  std::string language = "English";
  std::string currentFont = "Latin";
};

TEST_F(LanguageTextTest, LayoutLabelsFollowThePlayersLanguage) {
  // Installed before the window is made, so that a Text with its own key, the "Keyed" object, can
  // be translated without a LanguageText beside it.
  LanguageManager::InstallTextProvider();
  engine::SceneObject* w = mgr->CreateUIByPath("Test/Labels", true);
  EXPECT_EQ(TextOf(w, "Done"), "Success!");
  // Without a key the label leaves the laid out text alone.
  EXPECT_EQ(TextOf(w, "Plain"), "laid out");
  // A key missing from the table empties the label, which replaces the laid out text.
  EXPECT_EQ(TextOf(w, "Missing"), "");
  // The extraStr value 3 takes the place of {0} in the translated text.
  EXPECT_EQ(TextOf(w, "Extra"), "Cards +3");
  EXPECT_EQ(TextOf(w, "Keyed"), "Success!");
  ChangeLanguage("Indonesian", "Latin");
  EXPECT_EQ(TextOf(w, "Done"), "Berhasil!");
  EXPECT_EQ(TextOf(w, "Keyed"), "Berhasil!");
  EXPECT_EQ(TextOf(w, "Plain"), "laid out");
  // A label made after the change reads the new language at once.
  engine::SceneObject* later = mgr->CreateUIByPath("Test/Labels", false);
  EXPECT_EQ(TextOf(later, "Done"), "Berhasil!");
  // Destroyed labels drop out of the notification.
  scene.Destroy(w);
  // Gives the scene a frame to carry out the destruction before the next notification goes out.
  Frames(1);
  ChangeLanguage("Portuguese", "Latin");
  EXPECT_EQ(TextOf(later, "Done"), "Sucesso!");
}

// The font a language change gives is the font the labels draw with, bold staying bold.
TEST_F(LanguageTextTest, FontChangesApplyTheFontGivenAndKeepTheLaidOutStyle) {
  currentFont = "Default";
  UIHooks::CurFont = [this] { return currentFont; };
  engine::SceneObject* w = mgr->CreateUIByPath("Test/Labels", true);
  auto* bold = w->Find("Bold")->GetComponent<engine::ui::Text>();
  auto* regular = w->Find("Regular")->GetComponent<engine::ui::Text>();
  EXPECT_EQ(w->Find("Bold")->GetComponent<UIChangeFont>()->CurrentFont(), "Default");
  struct Case {
    const char* language;
    const char* font;
    engine::FontFace bold, regular;
  };
  // The font switches on every case, from Default to Fallback, back, and to Fallback again.
  // Returning to Bold and Regular shows that the style of the layout is remembered through a
  // condensed font.
  const Case cases[] = {{"Indonesian", "Fallback", engine::FontFace::CondensedBold, engine::FontFace::Condensed},
                        {"English", "Default", engine::FontFace::Bold, engine::FontFace::Regular},
                        {"Portuguese", "Fallback", engine::FontFace::CondensedBold, engine::FontFace::Condensed}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.font);
    ChangeLanguage(c.language, c.font);
    EXPECT_EQ(w->Find("Bold")->GetComponent<UIChangeFont>()->CurrentFont(), c.font);
    EXPECT_EQ(bold->GetFont(), c.bold);
    EXPECT_EQ(regular->GetFont(), c.regular);
  }
  // A label made after the change takes the current font at once.
  engine::SceneObject* later = mgr->CreateUIByPath("Test/Labels", false);
  // The last case left the current font at Fallback, so the new bold label starts out condensed.
  EXPECT_EQ(later->Find("Bold")->GetComponent<engine::ui::Text>()->GetFont(), engine::FontFace::CondensedBold);
  // The condensed cut draws the same text narrower.
  engine::TextStyle wide, narrow;
  narrow.font = engine::FontFace::Condensed;
  const std::string sample = "Complete as missões e aguarde na fila";
  // The factor asks for a text at least 5 percent narrower, so a condensed face that fell back to
  // the regular one would fail.
  EXPECT_LT(engine::DefaultTextLayout().Measure(sample, narrow).x, engine::DefaultTextLayout().Measure(sample, wide).x * 0.95f);
}
}  // namespace

// Texts a window composes in code: a key's text with a value, and table texts joined with values,
// shown again in the new language at a switch; a later plain key replaces a composed text for good.
TEST_F(LanguageTextTest, CodeBuiltTextsAreComposedAgainAtALanguageChange) {
  engine::SceneObject* w = mgr->CreateUIByPath("Test/Labels", true);
  auto* extra = w->Find("Extra")->GetComponent<engine::ui::Text>();
  auto* plain = w->Find("Plain")->GetComponent<engine::ui::Text>();
  // The value given in code takes over from the 3 in the layout, and it is kept for later language
  // changes.
  LanguageText::Show(extra, "卡片+{0}", "5");
  // The function is kept and run again at each change, so it must look its text up inside; a text
  // fetched beforehand would stay in the old language.
  LanguageText::Show(plain, [] { return "1. " + LanguageManager::GetStr("成功！"); });
  EXPECT_EQ(extra->GetText(), "Cards +5");
  EXPECT_EQ(plain->GetText(), "1. Success!");
  ChangeLanguage("Indonesian", "Latin");
  EXPECT_EQ(extra->GetText(), "Kartu +5");
  EXPECT_EQ(plain->GetText(), "1. Berhasil!");
  LanguageText::Show(plain, "成功！");
  ChangeLanguage("Portuguese", "Latin");
  // Had the function survived the new key, the label would read "1. Sucesso!" here.
  EXPECT_EQ(plain->GetText(), "Sucesso!") << "the composed text is gone with the new key";
  // The other label was not given a new key, so it is still composed from its template and the
  // value 5.
  EXPECT_EQ(extra->GetText(), "Cartões +5");
}
