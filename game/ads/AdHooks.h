#pragma once
// What the ad code asks of the windows above it. The boot unit assigns them all at start-up
// (game/boot/GameHooks); while one is empty the ad code only logs.
#include <functional>
#include <string>

#include "game/core/HookList.h"

struct AdHooks {
  // Shows the localised text of a language-table key as a toast (ADToast::Show).
  static inline std::function<void(const std::string& languageKey)> ShowToast;

  template <typename Visit>
  static void ForEach(Visit&& visit) {
    visit("AdHooks::ShowToast", ShowToast);
  }
  static void ResetAll() { ClearHooks<AdHooks>(); }
};
