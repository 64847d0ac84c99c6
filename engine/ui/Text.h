#pragma once
// A label. Its text is set directly or comes from the language table through a key: the game
// installs the text provider (its language table) once, and labels with a key ask it when the
// key is set and whenever RefreshKey runs.
#include <functional>
#include <string>
#include <string_view>

#include "engine/ui/LayoutEpoch.h"
#include "engine/render/TextLayout.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/LayoutGroup.h"

namespace engine {
class Scene;
}

namespace engine::ui {

using TextProvider = std::function<std::string(std::string_view key)>;

class Text : public Graphic {
 public:
  enum class HorizontalOverflow { Wrap, Overflow };
  enum class VerticalOverflow { Truncate, Overflow };

  static void SetTextProvider(TextProvider provider);
  static const TextProvider& GetTextProvider();
  // Runs the provider; the key itself when no provider is installed.
  static std::string Lookup(std::string_view key);
  // Re-reads every keyed label of the scene, hidden ones included (after a language change).
  // Returns how many labels have a key.
  static int RefreshKeys(const Scene& scene);

  const std::string& GetText() const { return m_text; }
  void SetText(std::string text) {
    if (text == m_text) return;
    m_text = std::move(text);
    MarkLayoutChanged();
  }
  const std::string& GetKey() const { return m_key; }
  // Sets the key and reads its text (an empty key leaves the text as it is).
  void SetKey(std::string key);
  void RefreshKey();

  FontFace GetFont() const { return m_font; }
  void SetFont(FontFace f) { m_font = f; MarkLayoutChanged(); }
  float GetFontSize() const { return m_fontSize; }
  void SetFontSize(float px) { m_fontSize = px; MarkLayoutChanged(); }
  TextAnchor GetAlignment() const { return m_alignment; }
  void SetAlignment(TextAnchor a) { m_alignment = a; }
  bool GetBestFit() const { return m_bestFit; }
  void SetBestFit(bool on, float minSize = 10.0f, float maxSize = 40.0f) { m_bestFit = on, m_minSize = minSize, m_maxSize = maxSize; MarkLayoutChanged(); }
  float GetMinSize() const { return m_minSize; }
  float GetMaxSize() const { return m_maxSize; }
  HorizontalOverflow GetHorizontalOverflow() const { return m_hOverflow; }
  void SetHorizontalOverflow(HorizontalOverflow o) { m_hOverflow = o; MarkLayoutChanged(); }
  VerticalOverflow GetVerticalOverflow() const { return m_vOverflow; }
  void SetVerticalOverflow(VerticalOverflow o) { m_vOverflow = o; MarkLayoutChanged(); }
  float GetLineSpacing() const { return m_lineSpacing; }
  void SetLineSpacing(float s) { m_lineSpacing = s; MarkLayoutChanged(); }
  void SetOutline(float width, Color color) { m_outlineWidth = width, m_outlineColor = color; MarkLayoutChanged(); }
  float GetOutlineWidth() const { return m_outlineWidth; }
  void SetShadow(glm::vec2 offset, Color color) { m_shadowOffset = offset, m_shadowColor = color; }

  // The style the label lays out with (colour with the group alpha applied).
  TextStyle GetStyle(float groupAlpha = 1.0f) const;

  void Draw(UiBatch& batch, const UiDrawState& state) override;
  // Width of the text on one line; height when wrapped at maxWidth.
  glm::vec2 GetPreferredSize(float maxWidth = 0.0f) const override;

 private:
  std::string m_text;
  std::string m_key;
  FontFace m_font = FontFace::Regular;
  float m_fontSize = 44.0f;
  TextAnchor m_alignment = TextAnchor::UpperLeft;
  bool m_bestFit = false;
  float m_minSize = 10.0f;
  float m_maxSize = 40.0f;
  HorizontalOverflow m_hOverflow = HorizontalOverflow::Wrap;
  VerticalOverflow m_vOverflow = VerticalOverflow::Truncate;
  float m_lineSpacing = 1.0f;
  float m_outlineWidth = 0.0f;
  Color m_outlineColor = Color::Black();
  glm::vec2 m_shadowOffset{0.0f, 0.0f};
  Color m_shadowColor = Color::Clear();
};

}  // namespace engine::ui
