#pragma once
// How the ad code shows a toast: the toast window belongs to the UI, so the ad code calls
// AdHooks::ShowToast, which the boot unit assigns at start-up. Until then a toast is only logged.
#include <functional>
#include <string>

class ADToast {
 public:
  // The language-table key of the "no ad to play" toast.
  static constexpr const char* kNoADKey = "没有广告可播放";

  // Sets AdHooks::ShowToast: handler gets the language-table key and shows its localised text.
  static void SetHandler(std::function<void(const std::string& languageKey)> handler);
  static void Show(const std::string& languageKey);
  static int GetShownCount();  // toasts asked for since start (for tests and the driver)
};
