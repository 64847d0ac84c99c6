#pragma once
// What the window layer asks of parts built above it (the play controller, the platform's
// haptics). Each owner sets its hook when it exists; a hook nobody has set does nothing.
#include <functional>
#include <string>

struct UIHooks {
  // DiceCtrlCenter.CheckOpenAwardPanel(): a closing window lets a pending reward window follow.
  static inline std::function<void()> CheckOpenAwardPanel;
  // A medium-impact haptic pulse; the haptics switch decides whether it is felt.
  static inline std::function<void()> HapticPulse;
  // DiceCtrlCenter.CurFont: the font of the player's language.
  static inline std::function<std::string()> CurFont;
};
