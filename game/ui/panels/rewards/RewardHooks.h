#pragma once
// What the reward windows ask of windows that live beside them (the tutorial, the main
// screen, the interstitial break). The boot unit assigns them all at start-up
// (game/boot/GameHooks); an empty hook does nothing, so a reward window still pays and closes
// without them.
#include <functional>
#include <string>

#include "game/core/HookList.h"
#include "game/data/GuideStruct.h"

struct RewardHooks {
  // UIGuidePanel.OpenPanel(guide): the pointing hand over a button.
  static inline std::function<void(const GuideStruct& guide)> OpenGuidePanel;
  // UIADBreakPanel.OpenPanel(adType): the break before an interstitial; the break window itself
  // when unset.
  static inline std::function<void(const std::string& adType)> OpenADBreakPanel;
  // UIMainPanel.CheckGuide(): the main screen's next tutorial step, after a window closed.
  static inline std::function<void()> MainCheckGuide;
  // UIMainPanel.Guide_ReddemGameCoin(): the exchange tutorial step after the free gems.
  // Kept as spelt (docs/names.md): named after the stored tutorial step GuideData.Guide_ReddemGameCoin.
  static inline std::function<void()> MainGuideReddemGameCoin;

  template <typename Visit>
  static void ForEach(Visit&& visit) {
    visit("RewardHooks::OpenGuidePanel", OpenGuidePanel);
    visit("RewardHooks::OpenADBreakPanel", OpenADBreakPanel);
    visit("RewardHooks::MainCheckGuide", MainCheckGuide);
    visit("RewardHooks::MainGuideReddemGameCoin", MainGuideReddemGameCoin);
  }
  static void ResetAll() { ClearHooks<RewardHooks>(); }
};
