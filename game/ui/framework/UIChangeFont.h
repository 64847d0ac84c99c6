#pragma once
// On a label: takes the font of the player's language, now and whenever it changes, keeping the
// label's laid-out style (bold stays bold). The game's two fonts: "Default" (DejaVu Sans, for the
// first language) and "Fallback" (its condensed cut, for the other languages, whose texts run
// longer); an unknown name keeps the laid-out face.
#include <string>

#include "engine/render/TextLayout.h"
#include "engine/scene/Component.h"
#include "engine/scene/WeakRef.h"
#include "engine/ui/UiEvent.h"

namespace engine::ui {
class Text;
}

class UIChangeFont : public engine::Component {
 public:
  engine::WeakRef<engine::ui::Text> text;
  engine::FontFace FontStyle = engine::FontFace::Regular;  // as laid out

  // The font the label uses now (DiceCtrlCenter.CurFont when it was last told).
  const std::string& CurrentFont() const { return m_font; }
  void OnChangeFont(const std::string& font);
  // The face a label laid out in `laidOut` takes in `font`.
  static engine::FontFace FaceFor(const std::string& font, engine::FontFace laidOut);

 protected:
  void Awake() override;
  void OnDestroy() override;

 private:
  std::string m_font;
  engine::ui::ListenerId m_listener = 0;
};
