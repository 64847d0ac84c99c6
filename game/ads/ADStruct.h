#pragma once
// One ad request: its placement code and the callbacks through which the caller learns the
// outcome. Shared: the caller creates it and the provider keeps the last one of each kind.
#include <functional>
#include <memory>
#include <string>

#include "game/ads/ADHandle.h"

struct ADStruct {
  ADHandle aDHandle = ADHandle::LOAD_INSERT;
  std::string adInfo;  // placement code, two digits ("07", "08", ...)
  // Load: the ad has loaded. Rewarded play: the reward is earned (the only signal to pay on).
  // Interstitial play: the ad is on screen.
  std::function<void()> successCallback;
  // Load: loading failed. Play: the ad failed to display.
  std::function<void()> failback;
  // Rewarded play only: the ad is on screen.
  std::function<void()> successShow;
  // Rewarded play only: the ad has closed, after its reward or without one (skipped).
  std::function<void()> hiddenCallback;
};

using ADStructPtr = std::shared_ptr<ADStruct>;
