#pragma once
// What the window layer asks of parts built above it (the play controller, the platform's
// haptics). The boot unit assigns them all at start-up (game/boot/GameHooks); an empty hook
// does nothing.
#include <functional>
#include <string>

#include "game/core/HookList.h"

struct UIHooks {
  // DiceCtrlCenter.CheckOpenAwardPanel(): a closing window lets a pending reward window follow.
  static inline std::function<void()> CheckOpenAwardPanel;
  // A medium-impact haptic pulse; the haptics switch decides whether it is felt.
  static inline std::function<void()> HapticPulse;
  // DiceCtrlCenter.CurFont: the font of the player's language.
  static inline std::function<std::string()> CurFont;

  template <typename Visit>
  static void ForEach(Visit&& visit) {
    visit("UIHooks::CheckOpenAwardPanel", CheckOpenAwardPanel);
    visit("UIHooks::HapticPulse", HapticPulse);
    visit("UIHooks::CurFont", CurFont);
  }
  static void ResetAll() { ClearHooks<UIHooks>(); }
};
