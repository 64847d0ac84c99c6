#pragma once
// The component on every window's root object. The window manager opens it (Init), keeps it under
// its GUID while it is open, and closes it by destroying it or hiding it for reuse (CloseType).
// A window closes itself only through Close().
#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "engine/scene/Component.h"
#include "engine/scene/WeakRef.h"
#include "game/ui/framework/UIType.h"

class UIMgr;

class UIBase : public engine::Component {
 public:
  static constexpr const char* kClickSound = "Assets/Resources/Music/UI/CommonBtnClick.mp3";

  std::function<void()> OnCloseCall;  // run when the window closes
  int64_t GUID = 0;
  std::string UIPath;   // the layout key the window came from
  bool IsClose = false;
  UIMgr* mgr = nullptr;

  // The window's layer; WindowUI unless a window says otherwise.
  virtual ::UIType UIType() const { return ::UIType::WindowUI; }
  // The window's own sort order; the layer's by default.
  virtual int32_t UIDepth() const { return static_cast<int32_t>(UIType()); }
  // 0: destroyed on close; 1: hidden on close and kept for reuse.
  virtual int32_t CloseType() const { return 0; }
  // Runs when the manager closes the window; overrides call the base first.
  virtual void OnClose();

 protected:
  void OnDestroy() override;

 public:

  // Called by the manager each time the window is registered as open. A pause made outside a
  // window just before (a tap that opens this window) becomes this window's hold.
  void Init(UIMgr* owner);

  // Stops play while this window is open (once per window, however often it asks). The hold
  // ends with ReleasePause or, at the latest, when the window closes or is destroyed; a window
  // that holds nothing resumes nothing, and play stays paused while another holder remains.
  void HoldPause();
  void ReleasePause();
  bool HoldsPause() const;
  // Whether a pause made just before this window opens becomes its hold: windows over play do;
  // the main screen, the flying-icon layer and toasts (which come and go on their own) do not.
  virtual bool TakesOverPause() const;
  // Closes the window (once; a second call finds it closed) and lets a pending reward window follow.
  void Close();

  // A touch-swallowing cover over the whole window, above its content.
  bool ScreenMask() const;
  void SetScreenMask(bool on);
  // Gives the window its own sort order when UIDepth differs from UIType.
  void SetChangeDepth();

  // Button feedback: the click sound when sound effects are on, then a haptic pulse.
  void ClickBtnAudio();
  void CloseBtnAudio();

  // True when the player has sound effects on (SettingData.SountEffect is 1).
  static bool SoundEffectOn();
  // Plays an effect sound once when sound effects are on.
  static void PlayEffect(const std::string& key);

  // The window class: the last segment of UIPath.
  std::string ClassName() const;

 private:
  friend class UIMgr;
  engine::WeakRef<engine::SceneObject> _screenmask;
  std::shared_ptr<const void> m_assetHandle;  // the layout, released with the window's object
};
