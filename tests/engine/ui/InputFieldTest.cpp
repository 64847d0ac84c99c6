/*
 * Drives an input field the way a user would, with taps, typed text and keys, and checks its text,
 * its label and the events it reports. SetUp builds one field with a label and a placeholder, and
 * two listeners append to changes and ends, so a test can see both what was reported and how
 * often. Type and Key each feed one input and then run a Step, so the expectations after them read
 * the state once that input has been handled. A field has to be tapped before it takes text.
 */
#include <gtest/gtest.h>

#include "UiFixture.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Text.h"

namespace uitest {

class InputFieldTest : public UiFixture {
 protected:
  void SetUp() override {
    UiFixture::SetUp();
    fieldObj = Target("Email", nullptr, {0, 200}, {600, 100});
    field = fieldObj->AddComponent<InputField>();
    label = Rect("Text", fieldObj, {0, 0}, {560, 80})->AddComponent<Text>();
    placeholder = Rect("Placeholder", fieldObj, {0, 0}, {560, 80})->AddComponent<Text>();
    placeholder->SetText("your e-mail");
    field->SetTextComponent(label);
    field->SetPlaceholder(placeholder);
    field->OnValueChanged().AddListener([this](const std::string& t) { changes.push_back(t); });
    field->OnEndEdit().AddListener([this](const std::string& t) { ends.push_back(t); });
  }
  // Text is fed to the event system, not to the field, so it arrives only if the field has the
  // focus.
  void Type(const char* text) {
    events->FeedText(text);
    Step();
  }
  void Key(UiKey k) {
    events->FeedKey(k);
    Step();
  }

  SceneObject* fieldObj = nullptr;
  InputField* field = nullptr;
  Text* label = nullptr;
  Text* placeholder = nullptr;
  // Texts passed to the two listeners, in order of arrival; an edit reported twice would show as a
  // second entry in ends.
  std::vector<std::string> changes, ends;
};

TEST_F(InputFieldTest, TappedFieldTakesTypedTextAndReportsItsEndOfEdit) {
  Type("ignored");  // not selected yet
  EXPECT_EQ(field->GetText(), "");
  Tap(Center(fieldObj));
  ASSERT_TRUE(field->IsFocused());
  EXPECT_TRUE(events->WantsTextInput());
  EXPECT_FALSE(placeholder->IsEnabled());
  Type("ann");
  Type("@mail.com");
  Key(UiKey::Backspace);
  EXPECT_EQ(field->GetText(), "ann@mail.co");
  EXPECT_EQ(label->GetText(), "ann@mail.co");
  EXPECT_EQ(changes.back(), "ann@mail.co");
  // Typing and deleting report changes only; the end of the edit waits for Enter.
  EXPECT_TRUE(ends.empty());
  Key(UiKey::Enter);
  EXPECT_FALSE(field->IsFocused());
  EXPECT_FALSE(events->WantsTextInput());
  EXPECT_EQ(ends, (std::vector<std::string>{"ann@mail.co"}));
}

TEST_F(InputFieldTest, CompositionShowsAtTheCaretUntilCommitted) {
  field->SetContentType(InputField::ContentType::Standard);
  Tap(Center(fieldObj));
  Type("ab");
  events->FeedComposition("xy");
  Step();
  // The pending "xy" appears in the label alone, so code that reads GetText during composition
  // still gets "ab".
  EXPECT_EQ(field->GetText(), "ab");
  EXPECT_EQ(label->GetText(), "abxy");
  Type("Z");  // the input method commits
  EXPECT_EQ(field->GetText(), "abZ");
  EXPECT_EQ(label->GetText(), "abZ");
  EXPECT_EQ(field->GetComposition(), "");
}

TEST_F(InputFieldTest, PressingElsewhereEndsTheEditOnce) {
  Tap(Center(fieldObj));
  Type("x");
  // Far below the field, which is centred 200 units above the middle of the screen.
  Tap({540, 1800});
  EXPECT_FALSE(field->IsFocused());
  EXPECT_EQ(ends, (std::vector<std::string>{"x"}));
  // The field has already lost the focus, so this press must add no second entry.
  Tap({540, 1700});
  EXPECT_EQ(ends.size(), 1u);
}

TEST_F(InputFieldTest, EscapeRestoresTheTextTheEditStartedWith) {
  field->SetText("old", false);
  Tap(Center(fieldObj));
  Type("er");
  Key(UiKey::Escape);
  EXPECT_EQ(field->GetText(), "old");
  // Cancelling still reports an end of edit, with the restored text.
  EXPECT_EQ(ends, (std::vector<std::string>{"old"}));
}

TEST_F(InputFieldTest, CaretEditsInTheMiddleAndCountsCharactersNotBytes) {
  Tap(Center(fieldObj));
  // Five characters but six bytes in UTF-8, so a caret counted in bytes would give 6.
  Type("héllo");
  EXPECT_EQ(field->GetCaretPosition(), 5);
  Key(UiKey::Home);
  // The caret goes from 0 to 1, just before the é. Delete leaves "hllo", and the typed e makes
  // "hello" with the caret at 2.
  Key(UiKey::Right);
  Key(UiKey::Delete);  // removes the é
  Type("e");
  EXPECT_EQ(field->GetText(), "hello");
  EXPECT_EQ(field->GetCaretPosition(), 2);
}

struct ContentCase {
  InputField::ContentType type;
  int limit;
  const char* typed;
  const char* expected;
};

TEST_F(InputFieldTest, ContentTypesAndLimitFilterWhatIsTyped) {
  // A limit of 0 means no limit. A minus counts only in front, a number keeps one decimal point,
  // and an address keeps one @ and no doubled dot. The limit of 3 keeps three Japanese characters,
  // which are nine bytes. The last literal is split because \x01c would read as a single escape.
  const ContentCase cases[] = {
      {InputField::ContentType::IntegerNumber, 0, "-12a3-4", "-1234"},
      {InputField::ContentType::DecimalNumber, 0, "3.1.4x-", "3.14"},
      {InputField::ContentType::EmailAddress, 0, "a..b@@c d.e", "a.b@cd.e"},
      {InputField::ContentType::Alphanumeric, 0, "ab_c-12!", "abc12"},
      {InputField::ContentType::Standard, 4, "abcdef", "abcd"},
      {InputField::ContentType::Standard, 3, "日本語です", "日本語"},
      {InputField::ContentType::Standard, 0, "a\tb\x01" "c", "abc"},
  };
  for (const ContentCase& c : cases) {
    SCOPED_TRACE(c.typed);
    // The previous case left the field in an edit, so end it before the rules and the text change.
    field->DeactivateInputField();
    field->SetContentType(c.type);
    field->SetCharacterLimit(c.limit);
    field->SetText("", false);
    Tap(Center(fieldObj));
    Type(c.typed);
    EXPECT_EQ(field->GetText(), c.expected);
  }
}

TEST_F(InputFieldTest, NonInteractableFieldCannotBeEdited) {
  field->SetInteractable(false);
  Tap(Center(fieldObj));
  EXPECT_FALSE(field->IsFocused());
  Type("abc");
  EXPECT_EQ(field->GetText(), "");
}

TEST_F(InputFieldTest, PasswordShowsStars) {
  field->SetContentType(InputField::ContentType::Password);
  field->SetText("secret");
  // The mask is one star for each of the six characters, and only the label carries it.
  EXPECT_EQ(label->GetText(), "******");
  EXPECT_EQ(field->GetText(), "secret");
}

}  // namespace uitest
