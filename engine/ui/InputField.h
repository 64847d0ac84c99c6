#pragma once
// A one-line text entry. A press selects it and starts editing; typed text arrives from the app
// (SDL text input) through EventSystem::FeedText/FeedKey. Enter, or a press elsewhere, ends the
// edit; Escape ends it and restores the text it started with. onValueChanged runs on every
// change, onEndEdit once per edit with the final text.
#include <string>

#include "engine/scene/WeakRef.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiEvent.h"

namespace engine::ui {

class Text;

class InputField : public Selectable, public PointerClickHandler, public SelectHandler, public TextInputHandler {
 public:
  enum class ContentType { Standard, IntegerNumber, DecimalNumber, Alphanumeric, EmailAddress, Password };

  InputField() { SetTransition(Transition::None); }

  const std::string& GetText() const { return m_text; }
  // Filtered by the content type and cut to the character limit; notifies when it changes.
  void SetText(std::string text, bool notify = true);
  ContentType GetContentType() const { return m_contentType; }
  void SetContentType(ContentType t) { m_contentType = t; }
  // Characters (code points); 0 = no limit.
  int GetCharacterLimit() const { return m_characterLimit; }
  void SetCharacterLimit(int limit);
  Text* GetTextComponent() const { return m_textComponent.Get(); }
  void SetTextComponent(Text* t);
  Text* GetPlaceholder() const { return m_placeholder.Get(); }
  void SetPlaceholder(Text* t);
  bool IsFocused() const { return m_focused; }
  // Caret position in code points, 0..length.
  int GetCaretPosition() const { return m_caret; }
  void SetCaretPosition(int pos);
  UiEvent<const std::string&>& OnValueChanged() { return m_onValueChanged; }
  UiEvent<const std::string&>& OnEndEdit() { return m_onEndEdit; }

  // Starts or ends editing from code (what a press and Enter do).
  void ActivateInputField();
  void DeactivateInputField();

  // Whether a character may go in at a code point position of the current text.
  bool IsValidChar(uint32_t c, int position) const;

  void OnPointerDown(PointerEventData& e) override;
  void OnPointerClick(PointerEventData& e) override;
  void OnSelect() override;
  void OnDeselect() override;
  void OnTextInput(std::string_view utf8) override;
  void OnKey(UiKey key) override;
  void OnComposition(std::string_view utf8) override;
  // What an input method is composing at the caret: drawn in the label, not part of the text.
  const std::string& GetComposition() const { return m_composition; }

 protected:
  void OnDisable() override;
  void LateUpdate() override;

 private:
  void Insert(uint32_t c);
  void UpdateLabel();
  int Length() const;

  std::string m_text;
  std::string m_originalText;
  std::string m_composition;
  ContentType m_contentType = ContentType::Standard;
  int m_characterLimit = 0;
  WeakRef<Text> m_textComponent;
  WeakRef<Text> m_placeholder;
  bool m_focused = false;
  int m_caret = 0;
  UiEvent<const std::string&> m_onValueChanged;
  UiEvent<const std::string&> m_onEndEdit;
};

}  // namespace engine::ui
