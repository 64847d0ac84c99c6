#pragma once
// One simulated player over all its days: one game on the player's own data folder, started with
// the wall clock at the first session's time; each session is played for its length by the bot,
// and between sessions the wall clock is set to the next session's time.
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
  std::string workDir;   // where the player's data folder goes (removed when the player is done)
};

// The player's rows, one per day. A session whose game stopped answering marks its day not ok and
// the player goes on with the next session.
class LoopbackAdmin;
// `admin` serves this player's games only while it runs.
std::vector<PlayerDay> SimulatePlayer(const PlayerRunConfig& config, LoopbackAdmin& admin, int player,
                                      SimProgress& progress);

// "MM/DD/YYYY HH:MM:SS" of a session's start: day 0 is 01/04/2027, sessions spread from 09:00 over
// the following 12 hours.
std::string SessionClock(int day, int session, int sessionsPerDay);
// The same moment in seconds since 1970.
int64_t SessionStart(int day, int session, int sessionsPerDay);
