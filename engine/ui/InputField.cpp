/*
 * Holds one line of UTF-8 text and edits it by code point, decoding to a vector, changing it and
 * encoding back. Focus follows the event system's selection: activating or deactivating changes
 * the selection, and OnSelect and OnDeselect then switch the editing state. Typed and assigned
 * characters both pass IsValidChar, which judges them against the current m_text. After a change
 * the label is refreshed before onValueChanged runs, so listeners see both in step.
 */
#include "engine/ui/InputField.h"

#include <algorithm>
#include <string_view>

#include "engine/scene/Scene.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/InputCaret.h"
#include "engine/ui/Text.h"
#include "engine/ui/Utf8.h"

namespace engine::ui {
namespace {
constexpr std::string_view kEmailSpecials = "!#$%&'*+-/=?^_`{|}~";
bool IsAsciiDigit(uint32_t c) { return c >= '0' && c <= '9'; }
bool IsAsciiLetter(uint32_t c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); }
}  // namespace

int InputField::Length() const { return static_cast<int>(DecodeUtf8(m_text).size()); }

bool InputField::IsValidChar(uint32_t c, int position) const {
  // Control characters, delete and U+FFFD, the Unicode replacement character, are refused for
  // every content type.
  if (c < 0x20 || c == 0x7F || c == 0xFFFD) return false;
  const std::vector<uint32_t> cps = DecodeUtf8(m_text);
  const auto has = [&](uint32_t ch) { return std::find(cps.begin(), cps.end(), ch) != cps.end(); };
  switch (m_contentType) {
    case ContentType::Standard:
    case ContentType::Password:
      return true;
    case ContentType::IntegerNumber:
      // A digit may not go in front of an existing minus sign: 5 at position 0 of "-3" would give
      // "5-3".
      if (IsAsciiDigit(c)) return !(position == 0 && has('-'));
      return c == '-' && position == 0 && !has('-');
    case ContentType::DecimalNumber:
      if (IsAsciiDigit(c)) return !(position == 0 && has('-'));
      if (c == '-') return position == 0 && !has('-');
      return c == '.' && !has('.') && !(position == 0 && has('-'));
    case ContentType::Alphanumeric:
      return IsAsciiDigit(c) || IsAsciiLetter(c);
    case ContentType::EmailAddress: {
      if (IsAsciiDigit(c) || IsAsciiLetter(c)) return true;
      if (c == '@') return !has('@');
      if (c < 0x80 && kEmailSpecials.find(static_cast<char>(c)) != std::string_view::npos) return true;
      if (c == '.') {
        const size_t p = static_cast<size_t>(position);
        const uint32_t before = p > 0 && p <= cps.size() ? cps[p - 1] : ' ';
        const uint32_t after = p < cps.size() ? cps[p] : '\n';
        return before != '.' && after != '.';
      }
      return false;
    }
  }
  return false;
}

void InputField::SetCharacterLimit(int limit) {
  m_characterLimit = std::max(0, limit);
  // Running the current text through SetText cuts it to the new limit and notifies if that
  // shortened it. SetText takes its argument by value, so clearing m_text there does not destroy
  // the input.
  SetText(m_text);
}

void InputField::SetText(std::string text, bool notify) {
  // Filter through the same rules as typing, so a number field never holds letters.
  const std::vector<uint32_t> in = DecodeUtf8(text);
  const std::string before = m_text;
  // The text is rebuilt from empty because IsValidChar looks at m_text, so each character is
  // judged against those accepted before it. For an integer field, "1-2" becomes "12": the minus
  // is refused at position 1 and skipped.
  m_text.clear();
  int count = 0;
  for (uint32_t c : in) {
    if (m_characterLimit > 0 && count >= m_characterLimit) break;
    if (!IsValidChar(c, count)) continue;
    AppendUtf8(m_text, c);
    ++count;
  }
  m_caret = std::clamp(m_caret, 0, count);
  // While not being edited, the caret rests at the end of the text.
  if (!m_focused) m_caret = count;
  UpdateLabel();
  if (notify && m_text != before) m_onValueChanged.Invoke(m_text);
}

void InputField::SetCaretPosition(int pos) { m_caret = std::clamp(pos, 0, Length()); }

void InputField::SetTextComponent(Text* t) {
  m_textComponent = t;
  if (t && !t->GetObject().GetComponent<InputCaret>()) t->GetObject().AddComponent<InputCaret>()->SetField(this);
  UpdateLabel();
}

void InputField::SetPlaceholder(Text* t) {
  m_placeholder = t;
  UpdateLabel();
}

void InputField::UpdateLabel() {
  if (Text* label = m_textComponent.Get()) {
    // A password shows one asterisk per code point, and the composition is left out so that it
    // never appears in clear.
    if (m_contentType == ContentType::Password)
      label->SetText(std::string(static_cast<size_t>(Length()), '*'));
    else if (m_composition.empty())
      label->SetText(m_text);
    else {
      std::vector<uint32_t> cps = DecodeUtf8(m_text);
      const std::vector<uint32_t> composing = DecodeUtf8(m_composition);
      const size_t at = static_cast<size_t>(std::clamp(m_caret, 0, static_cast<int>(cps.size())));
      // The composing text is spliced into a copy, so m_text and what listeners receive stay free
      // of it.
      cps.insert(cps.begin() + static_cast<std::ptrdiff_t>(at), composing.begin(), composing.end());
      label->SetText(EncodeUtf8(cps));
    }
  }
  if (Text* placeholder = m_placeholder.Get()) placeholder->SetEnabled(m_text.empty() && !m_focused);
}

void InputField::ActivateInputField() {
  if (!IsActiveAndEnabled() || !IsInteractable()) return;
  // Going through the event system lets it move the selection here from another object. OnSelect
  // is called directly only when there is no event system or this object is already selected.
  if (EventSystem* es = GetScene().GetSystem<EventSystem>(); es && es->GetSelected() != &GetObject()) {
    es->SetSelected(&GetObject());
    return;  // OnSelect follows
  }
  OnSelect();
}

void InputField::DeactivateInputField() {
  if (!m_focused) return;
  if (EventSystem* es = GetScene().GetSystem<EventSystem>(); es && es->GetSelected() == &GetObject()) {
    es->SetSelected(nullptr);
    return;  // OnDeselect follows
  }
  OnDeselect();
}

void InputField::OnSelect() {
  if (m_focused) return;
  m_focused = true;
  // Kept so that Escape can put it back.
  m_originalText = m_text;
  m_caret = Length();
  UpdateLabel();
}

void InputField::OnDeselect() {
  if (!m_focused) return;
  m_focused = false;
  // Text still being composed was never committed, so it is dropped before the label and onEndEdit
  // see the final text.
  m_composition.clear();
  UpdateLabel();
  m_onEndEdit.Invoke(m_text);
}

void InputField::OnPointerDown(PointerEventData& e) {
  Selectable::OnPointerDown(e);
  if (IsInteractable()) ActivateInputField();
}

// Editing already started on the press, so the click has nothing left to do.
void InputField::OnPointerClick(PointerEventData&) {}

// Changes only the text and caret. The caller refreshes the label and notifies, so a chunk of
// several characters gives one notification.
void InputField::Insert(uint32_t c) {
  if (m_characterLimit > 0 && Length() >= m_characterLimit) return;
  if (!IsValidChar(c, m_caret)) return;
  std::vector<uint32_t> cps = DecodeUtf8(m_text);
  m_caret = std::clamp(m_caret, 0, static_cast<int>(cps.size()));
  cps.insert(cps.begin() + m_caret, c);
  m_text = EncodeUtf8(cps);
  ++m_caret;
}

void InputField::OnComposition(std::string_view utf8) {
  if (!m_focused || !IsInteractable()) return;
  m_composition = std::string(utf8);
  UpdateLabel();
}

void InputField::OnTextInput(std::string_view utf8) {
  if (!m_focused || !IsInteractable()) return;
  m_composition.clear();
  const std::string before = m_text;
  for (uint32_t c : DecodeUtf8(utf8)) Insert(c);
  if (m_text != before) {
    UpdateLabel();
    m_onValueChanged.Invoke(m_text);
  }
}

void InputField::OnKey(UiKey key) {
  if (!m_focused) return;
  std::vector<uint32_t> cps = DecodeUtf8(m_text);
  const int len = static_cast<int>(cps.size());
  // The erase calls below index with the caret, so it must lie within the decoded text.
  m_caret = std::clamp(m_caret, 0, len);
  switch (key) {
    case UiKey::Backspace:
      if (m_caret > 0) {
        // Erasing a whole code point keeps a multi-byte character from being split.
        cps.erase(cps.begin() + (m_caret - 1));
        --m_caret;
        m_text = EncodeUtf8(cps);
        UpdateLabel();
        m_onValueChanged.Invoke(m_text);
      }
      break;
    case UiKey::Delete:
      if (m_caret < len) {
        cps.erase(cps.begin() + m_caret);
        m_text = EncodeUtf8(cps);
        UpdateLabel();
        m_onValueChanged.Invoke(m_text);
      }
      break;
    case UiKey::Left: m_caret = std::max(0, m_caret - 1); break;
    case UiKey::Right: m_caret = std::min(len, m_caret + 1); break;
    case UiKey::Home: m_caret = 0; break;
    case UiKey::End: m_caret = len; break;
    case UiKey::Enter: DeactivateInputField(); break;
    case UiKey::Escape:
      // The old text is restored before editing ends, so onEndEdit reports the restored text and
      // not the abandoned one.
      if (m_text != m_originalText) {
        m_text = m_originalText;
        UpdateLabel();
        m_onValueChanged.Invoke(m_text);
      }
      DeactivateInputField();
      break;
  }
}

void InputField::OnDisable() {
  Selectable::OnDisable();
  // Disabling a field in the middle of an edit ends that edit too.
  DeactivateInputField();
}

void InputField::LateUpdate() {
  // A field that became non-interactable while editing stops editing.
  if (m_focused && !IsInteractable()) DeactivateInputField();
}

}  // namespace engine::ui
