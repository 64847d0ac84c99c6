/*
 * Checks that labels take their text from a key lookup and that a label's settings end up in the
 * style used for drawing. The lookup is a static provider shared by all labels, so a changed table
 * reaches existing labels through RefreshKeys.
 */
#include "engine/ui/Text.h"

#include <gtest/gtest.h>

#include <map>

#include "UiFixture.h"

namespace uitest {

class TextTest : public UiFixture {
 protected:
  // The provider outlives a test, and its lambda refers to a table local to the test body, so it
  // must not stay installed.
  void TearDown() override { Text::SetTextProvider(nullptr); }
};

TEST_F(TextTest, KeyedLabelsFollowTheLanguageTable) {
  std::map<std::string, std::string> table = {{"Restart", "Restart"}};
  Text::SetTextProvider([&](std::string_view key) {
    auto it = table.find(std::string(key));
    return it == table.end() ? std::string() : it->second;
  });
  Text* keyed = Rect("A", nullptr, {0, 0}, {300, 80})->AddComponent<Text>();
  keyed->SetKey("Restart");
  Text* plain = Rect("B", nullptr, {0, 0}, {300, 80})->AddComponent<Text>();
  plain->SetText("laid out");
  plain->SetKey("");
  Text* hidden = Rect("C", nullptr, {0, 0}, {300, 80})->AddComponent<Text>();
  hidden->SetKey("Missing");
  hidden->GetObject().SetActive(false);
  EXPECT_EQ(keyed->GetText(), "Restart");
  EXPECT_EQ(plain->GetText(), "laid out");  // an empty key keeps the text it was laid out with
  EXPECT_EQ(hidden->GetText(), "");         // a key missing from the table gives an empty text

  table["Restart"] = "Mulai lagi";
  table["Missing"] = "Ada";
  // The count covers the two labels with a key, including the one on an inactive object; the label
  // with the empty key is left out.
  EXPECT_EQ(Text::RefreshKeys(scene), 2);
  EXPECT_EQ(keyed->GetText(), "Mulai lagi");
  EXPECT_EQ(hidden->GetText(), "Ada");
  EXPECT_EQ(plain->GetText(), "laid out");
}

TEST_F(TextTest, StyleCarriesAlignmentFitAndOutline) {
  Text* t = Rect("A", nullptr, {0, 0}, {300, 80})->AddComponent<Text>();
  t->SetAlignment(TextAnchor::LowerRight);
  t->SetBestFit(true, 20, 60);
  t->SetOutline(3, Color::Black());
  t->SetColor(Color(1, 1, 1, 0.5f));
  const TextStyle s = t->GetStyle(0.5f);
  EXPECT_EQ(s.hAlign, TextHAlign::Right);
  EXPECT_EQ(s.vAlign, TextVAlign::Bottom);
  EXPECT_TRUE(s.bestFit);
  EXPECT_EQ(s.maxSize, 60.0f);
  // The opacity passed in multiplies each alpha separately: 0.5 x 0.5 = 0.25 for the text, 1 x 0.5
  // for the outline.
  EXPECT_FLOAT_EQ(s.color.a, 0.25f);
  EXPECT_FLOAT_EQ(s.outlineColor.a, 0.5f);
}

}  // namespace uitest
