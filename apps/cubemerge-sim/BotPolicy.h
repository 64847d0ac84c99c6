#pragma once
// How a simulated player plays one frame's worth of decisions: where to aim the waiting cube
// (strategies random, nearest-equal, greedy) and how to answer the window on top. Windows are
// found in the driver state's `windows` and answered by class name; a window the bot does not
// know is answered by the buttons such windows commonly have (an ad button with the player's ad
// chance, else a take/collect/join button, else a close button), so windows added to the game
// later are used without a change here.
#include <functional>
#include <map>
#include <set>
#include <string>

#include <nlohmann/json.hpp>

#include "DriverClient.h"
#include "PlayerDay.h"
#include "SimRandom.h"

class BotPolicy {
 public:
  BotPolicy(const std::string& policy, double adWatch, uint64_t seed, int player);

  // Everything the bot counts, carried over from session to session.
  PlayerDay& Tally() { return m_tally; }
  // Seconds of play from the session's start, kept by the session loop.
  void SetSessionClock(double played, double length) { m_played = played, m_length = length; }
  void StartSession() { m_visited.clear(); }

  // One decision on the game in `state`: a window answered, the tutorial followed, a feature
  // visited or a cube launched, then some game time run and the game read again (State()).
  // False when the game stopped answering.
  bool Act(DriverClient& game, const nlohmann::json& state);
  // The game's state after the last Act.
  const nlohmann::json& State() const { return m_state; }

  // Game seconds as the game last answered a run.
  double Time() const { return m_time; }
  void SetTime(double seconds) { m_time = seconds; }

  // Hours of play so far, for the first affordable cash-out.
  double playHoursBefore = 0;

 private:
  double AimDx(const nlohmann::json& state);
  bool Tap(DriverClient& game, const std::string& path);
  bool Active(DriverClient& game, const std::string& path);
  // Runs `seconds` of game time and reads the state, after `before` (commands sent in the same
  // write, their answers ignored but for `firstOk`).
  bool Run(DriverClient& game, double seconds, const std::vector<nlohmann::json>& before = {}, bool* firstOk = nullptr);
  bool Answer(DriverClient& game, const nlohmann::json& state, const std::string& window, int guid);
  bool AnswerCashOut(DriverClient& game, const nlohmann::json& state, int guid);
  bool AnswerUnknown(DriverClient& game, const std::string& window, int guid);
  bool AnswerAwardChoice(DriverClient& game, int guid);
  bool VisitFeatures(DriverClient& game, const nlohmann::json& state);
  bool WatchAd(int guid);  // the player's choice for this window, drawn once per window
  void NoteAdWindows(const nlohmann::json& state);

  std::string m_policy;
  double m_adWatch;
  SimRandom m_random;
  int m_player;
  PlayerDay m_tally;
  double m_played = 0, m_length = 0;
  std::map<int, bool> m_watchChoice;     // window guid → watches the ad
  std::map<int, int> m_attempts;         // window guid → answers tried
  std::map<int, size_t> m_yesTried;      // window guid → "yes" buttons tried
  std::set<int> m_adsSeen;               // ad windows already counted
  std::set<int> m_cashOutRowsTried;      // cash-out windows whose rows were tried
  std::set<std::string> m_visited;       // features visited this session
  std::set<std::string> m_steps;         // tutorial steps seen
  std::string m_adKind;                  // the kind of the rewarded ad just asked for
  double m_adAskedAt = -1;
  double m_time = 0;                     // game seconds, as last answered
  nlohmann::json m_state;                // the state read at the end of the last Act
};
