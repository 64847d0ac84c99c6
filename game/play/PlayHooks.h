#pragma once
// The windows that play opens belong to the window layer, which is built on top of play; they
// register themselves here when they exist, so play never depends on them. A hook that no window
// has set yet does nothing.
#include <functional>

struct PlayHooks {
  static inline std::function<void()> OpenCardPanel;      // a card cube merged
  static inline std::function<void()> OpenGameOverPanel;  // a launched cube rests in the game-over zone
  static inline std::function<void()> OpenAppraisePanel;  // the rating prompt
  static inline std::function<void()> LuckyChanceBoxStartMove;
  // A skin fragment was picked up: the gift-card window with isBigCube false.
  static inline std::function<void(bool isFirst)> OpenAmazonChancePanel;
  // Opens the reward window of an offer; false when no window handles that type.
  static inline std::function<bool(int type, int number, bool isFirst)> OpenChancePanel;
  // Sends an analytics event to every back-end.
  static inline std::function<void(const char* name)> SendEvent;
};
