#include "PlayerSim.h"

#include <chrono>
#include <cstdio>
#include <ctime>
#include <filesystem>
#include <memory>
#include <thread>

#include "BotPolicy.h"
#include "DriverClient.h"
#include "LoopbackAdmin.h"
#include "SimRandom.h"

using nlohmann::json;

int64_t SessionStart(int day, int session, int sessionsPerDay) {
  std::tm start{};
  start.tm_year = 2027 - 1900;
  start.tm_mon = 0;
  start.tm_mday = 4;
  const time_t base = timegm(&start);
  const int minutes = 9 * 60 + session * (12 * 60 / sessionsPerDay);
  return int64_t(base) + int64_t(day) * 86400 + int64_t(minutes) * 60;
}

std::string SessionClock(int day, int session, int sessionsPerDay) {
  const time_t at = static_cast<time_t>(SessionStart(day, session, sessionsPerDay));
  std::tm t{};
  gmtime_r(&at, &t);
  char text[80];  // room for any int the format could see
  std::snprintf(text, sizeof text, "%02d/%02d/%04d %02d:%02d:%02d", t.tm_mon + 1, t.tm_mday, t.tm_year + 1900, t.tm_hour,
                t.tm_min, t.tm_sec);
  return text;
}

namespace {

bool HasWindow(const json& state, const char* name) {
  for (const json& w : state.value("windows", json::array()))
    if (w.value("name", "") == name) return true;
  return false;
}

// Steps the game one frame at a time through its start-up, and after every frame waits until the
// admin server has answered each request the game has made so far, plus a moment for the game's
// web thread to take the answer: every answer is then in the game at the next frame, so the frame
// it lands on is the same in every run. Done once the main screen is up, every request is
// answered and none has come for half a second of game time; false when the game stops answering.
bool StartUp(DriverClient& game, LoopbackAdmin& admin, json& state) {
  const int base = admin.Answered();
  int made = 0, quietFrames = 0;
  for (int frame = 0; frame < 80 * 60; ++frame) {
    if (!game.Send({{"cmd", "step"}, {"frames", 1}}).value("ok", false)) return false;
    const json http = game.Send({{"cmd", "http"}});
    if (!http.value("ok", false)) return false;
    const int newRequests = static_cast<int>(http.value("requests", json::array()).size());
    made += newRequests;
    quietFrames = newRequests > 0 ? 0 : quietFrames + 1;
    if (newRequests > 0) {
      const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(5);
      while (admin.Answered() - base < made && std::chrono::steady_clock::now() < deadline)
        std::this_thread::sleep_for(std::chrono::microseconds(200));
      std::this_thread::sleep_for(std::chrono::milliseconds(100));
    }
    if (frame % 8 != 7) continue;
    const json answer = game.Send({{"cmd", "state"}});
    if (!answer.value("ok", false)) return false;
    state = answer["state"];
    if (HasWindow(state, "UIMainPanel") && !HasWindow(state, "UILoadPanel") && made > 0 && quietFrames >= 40)
      return true;
  }
  return true;  // a start-up that never settles is played anyway, as a player would
}

// The draws the player has won, as the game keeps them (its last 20), from the store.
int RaffleWins(DriverClient& game) {
  const json answer = game.Send({{"cmd", "store"}, {"prefix", "PlayerData_RaffleRecodeDatas_"}});
  int wins = 0;
  for (const json& e : answer.value("entries", json::array())) {
    wins += e.value("key", "").ends_with("_AwardCode");
  }
  return wins;
}

// Starts the player's game with the wall clock at `clock`; null when it did not come up.
std::unique_ptr<DriverClient> StartGame(const PlayerRunConfig& config, LoopbackAdmin& admin, const std::string& dataDir,
                                        uint64_t gameSeed, const std::string& clock) {
  const SimOptions& o = *config.options;
  std::vector<std::string> args = {"--data-dir", dataDir, "--seed", std::to_string(gameSeed), "--clock", clock,
                                   "--admin-url", admin.Url(), "--lang", "English", "--attribution",
                                   "non-organic", "--fixed-dt", std::to_string(o.frameSeconds)};
  if (!config.tables.empty()) args.insert(args.end(), {"--tables", config.tables});
  auto game = std::make_unique<DriverClient>(o.game, args, dataDir + "/game.log");
  json state;
  if (!game->Ready() || !StartUp(*game, admin, state)) return nullptr;
  return game;
}

// Plays one session of the bot on a running game; false when the game stopped answering.
bool PlaySession(DriverClient& game, BotPolicy& bot, double length, json& lastState, SimProgress& progress) {
  const json start = game.Send({{"cmd", "run"}, {"seconds", 0}});
  if (!start.value("ok", false)) return false;
  const json first = game.Send({{"cmd", "state"}});
  if (!first.value("ok", false)) return false;
  json state = first["state"];
  const double t0 = start.value("time", 0.0);
  bot.SetTime(t0);
  double played = 0;
  bot.StartSession();
  double reported = 0;
  while (played < length) {
    bot.SetSessionClock(played, length);
    if (!bot.Act(game, state)) return false;
    state = bot.State();
    played = bot.Time() - t0;
    if (played - reported >= 5.0) {
      progress.playedMilliseconds += static_cast<int64_t>((played - reported) * 1000.0);
      reported = played;
    }
    const int record = state.value("curPassNumber", 0);
    if (record > bot.Tally().record) bot.Tally().record = record;
  }
  progress.playedMilliseconds += static_cast<int64_t>((played - reported) * 1000.0);
  // The flying icons of the last reward land before the player puts the phone away.
  if (!game.Send({{"cmd", "run"}, {"seconds", 3.0}}).value("ok", false)) return false;
  const json last = game.Send({{"cmd", "state"}});
  if (!last.value("ok", false)) return false;
  lastState = last["state"];
  bot.playHoursBefore += played / 3600.0;
  return true;
}

}  // namespace

std::vector<PlayerDay> SimulatePlayer(const PlayerRunConfig& config, LoopbackAdmin& admin, int player,
                                      SimProgress& progress) {
  const SimOptions& o = *config.options;
  const uint64_t playerSeed = SimRandom::Derive(o.seed, static_cast<uint64_t>(player));
  BotPolicy bot(o.policy, o.adWatch, playerSeed, player);
  const std::string dataDir = (std::filesystem::path(config.workDir) / ("player-" + std::to_string(player))).string();
  std::error_code ec;
  std::filesystem::remove_all(dataDir, ec);
  std::filesystem::create_directories(dataDir, ec);
  int64_t lastSessionEnd = 0;
  std::vector<PlayerDay> rows;
  json state;
  bool allOk = true;
  // One game for the player's whole run, as a phone keeps the app: between sessions the wall
  // clock is set to the next session's time. A game that stops answering is started again at the
  // next session.
  std::unique_ptr<DriverClient> game;
  const double length = o.sessionMinutes * 60.0;
  for (int day = 0; day < o.days; ++day) {
    bool dayOk = true;
    for (int s = 0; s < o.sessionsPerDay; ++s) {
      const std::string clock = SessionClock(day, s, o.sessionsPerDay);
      if (!game) {
        const uint64_t gameSeed = SimRandom::Derive(playerSeed, static_cast<uint64_t>(day * 100 + s)) >> 1;
        game = StartGame(config, admin, dataDir, gameSeed, clock);
      } else if (SessionStart(day, s, o.sessionsPerDay) > lastSessionEnd) {
        // The phone was put away: the next session starts at its own time (a session longer
        // than the gap just goes on).
        if (!game->Send({{"cmd", "clock"}, {"set", clock}}).value("ok", false)) game.reset();
      }
      json last;
      if (!game || !PlaySession(*game, bot, length, last, progress)) {
        dayOk = false;
        game.reset();
      }
      if (!last.is_null()) state = last;
      lastSessionEnd = SessionStart(day, s, o.sessionsPerDay) + static_cast<int64_t>(length) + 3;
      ++progress.sessionsDone;
    }
    PlayerDay row = bot.Tally();
    row.day = day + 1;
    row.ok = dayOk;
    const json& b = state.value("balances", json::object());
    auto balance = [&b](const char* name) { return b.contains(name) && b[name].is_number() ? b[name].get<double>() : 0.0; };
    row.coin = balance("coin");
    row.dia = balance("dia");
    row.dollar = balance("dollar");
    row.amazon = balance("amazon");
    row.star = balance("star");
    row.ticket = balance("ticket");
    row.scratchCards = balance("scratchCard");
    row.playHours = bot.playHoursBefore;
    if (game) row.raffleWins = RaffleWins(*game);
    rows.push_back(row);
    allOk = allOk && dayOk;
  }
  if (game && game->Quit() != 0) allOk = false;
  // A player whose game failed keeps its folder (and the game's log) for a look.
  if (allOk) std::filesystem::remove_all(dataDir, ec);
  ++progress.playersDone;
  return rows;
}
