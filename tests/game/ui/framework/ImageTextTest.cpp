/*
 * Tests a number drawn with one picture per digit and an optional sign. The fixture builds four
 * digit places and the sprite lists by hand, and the test reads the result back from the sprites
 * of the active places.
 */
#include "game/ui/framework/ImageText.h"

#include <gtest/gtest.h>

#include "engine/scene/Scene.h"
#include "engine/ui/Image.h"

namespace {
class ImageTextTest : public ::testing::Test {
 protected:
  void SetUp() override {
    engine::SceneObject* root = scene.CreateObject("Number");
    text = root->AddComponent<ImageText>();
    sign = scene.CreateObject("Sign", root)->AddComponent<engine::ui::Image>();
    text->symbol = sign;
    for (int i = 0; i < 4; ++i) {
      auto* place = scene.CreateObject("D" + std::to_string(i), root)->AddComponent<engine::ui::Image>();
      place->GetObject().SetActive(false);
      text->sprites.emplace_back(place);
    }
    // The position in the list is the digit itself: entry 7 is the sprite "n7".
    for (int d = 0; d < 10; ++d) text->numSprites.push_back({"Digits", "n" + std::to_string(d)});
    text->symbolSprites = {{"Digits", "plus"}, {"Digits", "minus"}};
  }
  // The digit pictures shown, left to right.
  std::string Shown() const {
    // Dropping the leading "n" turns the sprites back into digits, so n3, n0, n5 read "305".
    std::string s;
    for (const auto& ref : text->sprites)
      if (ref->GetObject().IsActiveSelf()) s += ref->GetSprite().substr(1);
    return s;
  }
  engine::Scene scene;
  ImageText* text = nullptr;
  engine::ui::Image* sign = nullptr;
};

TEST_F(ImageTextTest, DigitsSignsAndOverflow) {
  struct Case {
    int64_t value;
    bool hasSymbol;
    const char* digits;
    const char* signSprite;  // nullptr: the sign is hidden
  };
  // Five digits do not fit in four places, so 12345 shows as 9999, and the negative one keeps its
  // minus.
  const Case cases[] = {
      {12345, false, "9999", nullptr}, {-7, true, "7", "minus"}, {305, true, "305", "plus"},
      {0, false, "0", nullptr},       {-12345, true, "9999", "minus"},
  };
  // One object serves all cases, so -7 after 9999 also shows that three places are hidden again.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.value);
    text->Value(c.value, c.hasSymbol);
    EXPECT_EQ(Shown(), c.digits);
    EXPECT_EQ(sign->GetObject().IsActiveSelf(), c.signSprite != nullptr);
    if (c.signSprite) {
      EXPECT_EQ(sign->GetSprite(), c.signSprite);
    }
    EXPECT_EQ(text->oldCount, static_cast<int32_t>(std::string(c.digits).size()));
  }
}
}  // namespace
