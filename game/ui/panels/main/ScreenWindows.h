#pragma once
// Registers the loading screen, the main screen, the flying icons, the ad break and the test ad:
// their layout elements (UILoadPanel, UIMainPanel, UIFlyMainPanel, UIFlyEffectPool,
// UIFlyEffectItem, UIFlyEffectFllow, UImainFlyText, AwardADButton, UIADBreakPanel, UITestAdPanel),
// their windows for the driver's `open`, and the hooks play and the reward windows call
// (PlayHooks::FlyReward, OpenLoadPanel and LuckyChanceBoxStartMove,
// RewardHooks::OpenADBreakPanel). Call once at start-up after RegisterUIFramework(); calling
// again does no harm.
void RegisterScreenWindows();
