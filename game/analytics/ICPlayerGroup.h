#pragma once
// Old or new player: analytics names and ad pacing depend on it. A player is old when the stored
// day count UserDistinctionData.days is greater than ConstData.UserDistinction; the player data
// installs that test at start-up. Until then every player counts as new.
#include <functional>
#include <string>

class ICPlayerGroup {
 public:
  static void SetIsOldPlayer(std::function<bool()> test);
  static bool IsOldPlayer();
  // oldName for an old player, newName otherwise, decided now.
  static std::string Pick(const char* oldName, const char* newName);
};
