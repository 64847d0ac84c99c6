#pragma once
// The toast: a short text that rises for 1 s, fades for 1 s and closes itself. Hidden and reused
// on close (close type 1), since several can follow each other quickly. Layout fields:
// TextMsgShow (the label), MainPanel (what moves), TextBg (the picture behind the text).
#include <string>

#include <glm/glm.hpp>

#include "engine/scene/WeakRef.h"
#include "engine/ui/UiEvent.h"
#include "game/ui/framework/UIBase.h"

namespace engine::ui {
class Image;
class Text;
}  // namespace engine::ui

class UISimpleMsg : public UIBase {
 public:
  engine::WeakRef<engine::ui::Text> TextMsgShow;
  engine::WeakRef<engine::SceneObject> MainPanel;
  engine::WeakRef<engine::ui::Image> TextBg;
  bool moveUp = true;
  std::string msg;  // the text shown; toasts are counted by it
  float animTime = 3.0f;

  ::UIType UIType() const override { return ::UIType::LoadingUI; }
  // A toast comes and goes on its own: it never takes over a pause.
  bool TakesOverPause() const override { return false; }
  int32_t CloseType() const override { return 1; }

  // Shows msg; plays the toast sound when sound effects are on.
  void Init(const std::string& message, bool isMoveUp);
  // Shows the language table's text of `key` and shows it again, refitted, when the player's
  // language changes while the toast is up.
  // `extra` goes into the text's "{0}".
  void InitKey(const std::string& key, bool isMoveUp, const std::string& extra = "");
  // The language key of the text shown; "" for a text given as it stands.
  const std::string& Key() const { return m_key; }
  // Resets the toast for reuse: empty text, panel home, full opacity.
  void OnClose() override;

 protected:
  void Awake() override;
  // The animation starts each time the toast becomes active, chosen by moveUp at that moment.
  void OnEnable() override;
  void OnDestroy() override;

 private:
  // The pill's size for its text: a line of up to kMaxTextWidth, else wrapped lines up to
  // kMaxTextHeight, else best fit; padding around it.
  static constexpr float kMaxTextWidth = 900.0f;
  static constexpr float kMaxTextHeight = 170.0f;
  static constexpr float kMinTextSize = 26.0f;
  static constexpr glm::vec2 kPadding{50.0f, 20.0f};
  static constexpr glm::vec2 kMinPanel{360.0f, 140.0f};

  void Fit();
  void KillTweens();
  void Relocalise();
  static std::string KeyText(const std::string& key, const std::string& extra);

  std::string m_key;  // the language key of the text shown, when it came from the table
  std::string m_extra;  // what goes into the key's "{0}"
  engine::ui::ListenerId m_languageListener = 0;
};
