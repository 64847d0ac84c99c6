#include "PlayerSim.h"

#include <cstdio>
#include <ctime>
#include <filesystem>

#include "BotPolicy.h"
#include "DriverClient.h"
#include "SimRandom.h"

using nlohmann::json;

std::string SessionClock(int day, int session, int sessionsPerDay) {
  std::tm start{};
  start.tm_year = 2027 - 1900;
  start.tm_mon = 0;
  start.tm_mday = 4;
  const time_t base = timegm(&start);
  const int minutes = 9 * 60 + session * (12 * 60 / sessionsPerDay);
  const time_t at = base + time_t(day) * 86400 + time_t(minutes) * 60;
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

// Runs one session; false when the game did not start or stopped answering.
bool PlaySession(const PlayerRunConfig& config, BotPolicy& bot, const std::string& dataDir, uint64_t gameSeed,
                 const std::string& clock, json& lastState, SimProgress& progress) {
  const SimOptions& o = *config.options;
  std::vector<std::string> args = {"--data-dir", dataDir, "--seed", std::to_string(gameSeed), "--clock", clock,
                                   "--admin-url", config.adminUrl, "--lang", "English", "--attribution",
                                   "non-organic", "--fixed-dt", std::to_string(o.frameSeconds)};
  if (!config.tables.empty()) args.insert(args.end(), {"--tables", config.tables});
  DriverClient game(o.game, args, dataDir + "/game.log");
  if (!game.Ready()) return false;
  // The loading screen, then the main screen.
  json state;
  for (int i = 0;; ++i) {
    const json answer = game.Send({{"cmd", "state"}});
    if (!answer.value("ok", false)) return false;
    state = answer["state"];
    if (HasWindow(state, "UIMainPanel") && !HasWindow(state, "UILoadPanel")) break;
    if (i > 240 || !game.Send({{"cmd", "run"}, {"seconds", 0.25}}).value("ok", false)) return false;
  }
  const json start = game.Send({{"cmd", "run"}, {"seconds", 0}});
  const double t0 = start.value("time", 0.0);
  bot.SetTime(t0);
  const double length = o.sessionMinutes * 60.0;
  double played = 0;
  bot.StartSession();
  double reported = 0;
  while (played < length) {
    bot.SetSessionClock(played, length);
    if (!bot.Act(game, state)) return false;
    const json answer = game.Send({{"cmd", "state"}});
    if (!answer.value("ok", false)) return false;
    state = answer["state"];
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
  game.Send({{"cmd", "run"}, {"seconds", 3.0}});
  const json last = game.Send({{"cmd", "state"}});
  if (last.value("ok", false)) state = last["state"];
  lastState = state;
  bot.playHoursBefore += played / 3600.0;
  return game.Quit() == 0;
}

}  // namespace

std::vector<PlayerDay> SimulatePlayer(const PlayerRunConfig& config, int player, SimProgress& progress) {
  const SimOptions& o = *config.options;
  const uint64_t playerSeed = SimRandom::Derive(o.seed, static_cast<uint64_t>(player));
  BotPolicy bot(o.policy, o.adWatch, playerSeed, player);
  const std::string dataDir = (std::filesystem::path(config.workDir) / ("player-" + std::to_string(player))).string();
  std::error_code ec;
  std::filesystem::remove_all(dataDir, ec);
  std::filesystem::create_directories(dataDir, ec);
  std::vector<PlayerDay> rows;
  json state;
  bool allOk = true;
  for (int day = 0; day < o.days; ++day) {
    bool dayOk = true;
    for (int s = 0; s < o.sessionsPerDay; ++s) {
      const uint64_t gameSeed = SimRandom::Derive(playerSeed, static_cast<uint64_t>(day * 100 + s)) >> 1;
      json last;
      if (!PlaySession(config, bot, dataDir, gameSeed, SessionClock(day, s, o.sessionsPerDay), last, progress))
        dayOk = false;
      if (!last.is_null()) state = last;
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
    rows.push_back(row);
    allOk = allOk && dayOk;
  }
  // A player whose game failed keeps its folder (and the game's log) for a look.
  if (allOk) std::filesystem::remove_all(dataDir, ec);
  ++progress.playersDone;
  return rows;
}
