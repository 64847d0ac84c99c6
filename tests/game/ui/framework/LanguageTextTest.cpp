#include "game/ui/framework/LanguageText.h"

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "engine/ui/Text.h"
#include "game/config/ConfigBinding.h"
#include "game/config/GameConfigMgr.h"
#include "game/ui/framework/LanguageManager.h"
#include "game/ui/framework/UIChangeFont.h"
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
              "</Object></Layout>");
  }
  void TearDown() override {
    GameConfigMgr::languageConfig.reset();
    engine::ui::Text::SetTextProvider(nullptr);
    UiTestScene::TearDown();
  }
  // The language change as the settings window makes it.
  void ChangeLanguage(const std::string& to, const std::string& font) {
    language = to;
    LanguageManager::Instance()->SentEvent();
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
  LanguageManager::InstallTextProvider();
  engine::SceneObject* w = mgr->CreateUIByPath("Test/Labels", true);
  EXPECT_EQ(TextOf(w, "Done"), "Success!");
  EXPECT_EQ(TextOf(w, "Plain"), "laid out");
  EXPECT_EQ(TextOf(w, "Missing"), "");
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
  Frames(1);
  ChangeLanguage("Portuguese", "Latin");
  EXPECT_EQ(TextOf(later, "Done"), "Sucesso!");
}

TEST_F(LanguageTextTest, FontChangesKeepTheLaidOutStyle) {
  UIHooks::CurFont = [this] { return currentFont; };
  engine::SceneObject* w = mgr->CreateUIByPath("Test/Labels", true);
  auto* font = w->Find("Bold")->GetComponent<UIChangeFont>();
  auto* label = w->Find("Bold")->GetComponent<engine::ui::Text>();
  EXPECT_EQ(font->CurrentFont(), "Latin");
  ChangeLanguage("Indonesian", "Other");
  EXPECT_EQ(font->CurrentFont(), "Other");
  EXPECT_EQ(label->GetFont(), engine::FontFace::Bold);
  engine::SceneObject* later = mgr->CreateUIByPath("Test/Labels", false);
  EXPECT_EQ(later->Find("Bold")->GetComponent<UIChangeFont>()->CurrentFont(), "Other");
}
}  // namespace
