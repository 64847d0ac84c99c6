#pragma once
// What play asks of the windows above it. The windows belong to the window layer, which is built
// on top of play, so play only calls these; the boot unit assigns them all at start-up
// (game/boot/GameHooks). A hook that is empty does nothing (a bare play field in a test).
#include <cstdint>
#include <functional>

#include <glm/glm.hpp>

#include "game/core/HookList.h"
#include "game/play/FlyEffectType.h"

struct PlayHooks {
  static inline std::function<void()> OpenCardPanel;      // a card cube merged
  static inline std::function<void()> OpenGameOverPanel;  // a launched cube rests in the game-over zone
  // The rating prompt; true when a prompt window opened (only then is the prompt marked shown).
  static inline std::function<bool()> OpenAppraisePanel;
  static inline std::function<void()> LuckyChanceBoxStartMove;
  // A skin fragment was picked up: the gift-card window with isBigCube false.
  static inline std::function<void(bool isFirst)> OpenAmazonChancePanel;
  // Opens the reward window of an offer; false when no window handles that type.
  static inline std::function<bool(int type, int number, bool isFirst)> OpenChancePanel;
  // Sends an analytics event to every back-end.
  static inline std::function<void(const char* name)> SendEvent;
  // Open windows as the window manager counts them (the main screen and the flying-icon layer
  // make 2: "no other window is open").
  static inline std::function<int()> PanelCountSource;
  // The loading window, opened when the play controller is created.
  static inline std::function<void()> OpenLoadPanel;
  // The pause at the run start is the loading window's to hold (it ends when that window
  // closes); false when no loading window is open.
  static inline std::function<bool()> HoldStartPause;
  // Reward icons that fly from `pos` (a UI position when isUI, else a point of the play field) to
  // their counter; without it the reward is paid at once.
  static inline std::function<void(FlyEffectType type, float amount, const glm::vec3& pos, bool isUI)> FlyReward;
  // The icons of a payment already decided in the ledger; the landing of the last one settles
  // it. Without it the payment is settled at once.
  static inline std::function<void(int32_t ledgerId, const glm::vec3& pos, bool isUI)> FlyPayment;

  template <typename Visit>
  static void ForEach(Visit&& visit) {
    visit("PlayHooks::OpenCardPanel", OpenCardPanel);
    visit("PlayHooks::OpenGameOverPanel", OpenGameOverPanel);
    visit("PlayHooks::OpenAppraisePanel", OpenAppraisePanel);
    visit("PlayHooks::LuckyChanceBoxStartMove", LuckyChanceBoxStartMove);
    visit("PlayHooks::OpenAmazonChancePanel", OpenAmazonChancePanel);
    visit("PlayHooks::OpenChancePanel", OpenChancePanel);
    visit("PlayHooks::SendEvent", SendEvent);
    visit("PlayHooks::PanelCountSource", PanelCountSource);
    visit("PlayHooks::OpenLoadPanel", OpenLoadPanel);
    visit("PlayHooks::HoldStartPause", HoldStartPause);
    visit("PlayHooks::FlyReward", FlyReward);
    visit("PlayHooks::FlyPayment", FlyPayment);
  }
  static void ResetAll() { ClearHooks<PlayHooks>(); }
};
