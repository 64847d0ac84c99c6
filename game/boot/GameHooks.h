#pragma once
// Every hook of every layer (PlayHooks, UIHooks, RewardHooks, AdHooks) is assigned here, at
// start-up, by the one unit that sees all layers. After start-up none may be empty: GameBoot logs
// each empty one as an error by name, and the boot test asserts there is none.
#include <string>
#include <vector>

struct GameHooks {
  // Registers every window's layout elements and driver names (each window group also assigns
  // the hooks its windows answer) and assigns the other hooks. Call once before the play field
  // and the first window exist; calling again does no harm.
  static void WireAll();
  // "PlayHooks::OpenAppraisePanel", ... for every hook that is empty now.
  static std::vector<std::string> Empty();
  // Logs each empty hook as an error; returns how many there are.
  static int LogEmpty();
  // Clears every hook of every layer: at shutdown, and in test fixtures between tests.
  static void ResetAll();
};
