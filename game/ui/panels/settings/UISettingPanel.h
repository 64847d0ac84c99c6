#pragma once
// The settings window: vibration, sound effects and music switches that take effect at once, the
// language list (every language of the language table, in its own name; a pick re-localises the
// game at once and is kept for the next start), and the privacy-policy and terms pages, opened in
// the browser at the addresses of the settings file. Pauses play while open.
#include <string>
#include <vector>

#include "engine/scene/WeakRef.h"
#include "game/ui/framework/UIBase.h"

class MyDropDown;
class ScaleButton;
namespace engine::ui {
class Toggle;
}

class UISettingPanel : public UIBase {
 public:
  static constexpr float kShowTime = 0.3f;

  engine::WeakRef<engine::SceneObject> Board;
  engine::WeakRef<engine::ui::Toggle> shakeToggle;   // vibration
  engine::WeakRef<engine::ui::Toggle> effectToggle;  // sound effects (SettingData.SountEffect)
  engine::WeakRef<engine::ui::Toggle> voiceToggle;   // music (SettingData.Voice)
  engine::WeakRef<ScaleButton> PolicyBtn;
  engine::WeakRef<ScaleButton> TermsBtn;
  engine::WeakRef<ScaleButton> CloseBtn;
  std::vector<std::string> str;  // the shown language names, in table order
  engine::WeakRef<MyDropDown> myDropDown;

  static UISettingPanel* OpenPanel();
  void InitPanel();
  void SetDropDownData();
  void Hide();
  // A language picked at list position i.
  void OnLanguagePicked(int i);

 protected:
  void Awake() override;
  void Start() override;

 private:
  bool m_hiding = false;
};
