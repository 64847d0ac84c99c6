#pragma once
// One simulated player over all its days: each session is a fresh start of the game (the player
// opens the app) on the player's own data folder, with the wall clock at the session's time, played
// for the session's length by the bot, then quit.
#include <atomic>
#include <cstdint>
#include <string>
#include <vector>

#include "PlayerDay.h"
#include "SimOptions.h"

struct SimProgress {
  std::atomic<int> playersDone{0};
  std::atomic<int> sessionsDone{0};
  std::atomic<int64_t> playedMilliseconds{0};  // simulated play, all players
};

struct PlayerRunConfig {
  const SimOptions* options = nullptr;
  std::string tables;    // table folder, or empty for the shipped set
  std::string adminUrl;  // the loopback admin server
  std::string workDir;   // where the player's data folder goes (removed when the player is done)
};

// The player's rows, one per day. A session whose game stopped answering marks its day not ok and
// the player goes on with the next session.
std::vector<PlayerDay> SimulatePlayer(const PlayerRunConfig& config, int player, SimProgress& progress);

// "MM/DD/YYYY HH:MM:SS" of a session's start: day 0 is 01/04/2027, sessions spread from 09:00 over
// the following 12 hours.
std::string SessionClock(int day, int session, int sessionsPerDay);
