// cubemerge-sim: simulated players through the real game, each a headless game driven by a bot,
// and the balance, cash-out and ad curves they make per table set.
#include <pthread.h>
#include <sched.h>
#include <sys/personality.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <atomic>
#include <mutex>
#include <thread>

#include "PlayerSim.h"
#include "SimOptions.h"
#include "SimReport.h"
#include "LoopbackAdmin.h"

namespace {

std::string DefaultGame(const char* argv0) {
  std::error_code ec;
  std::filesystem::path self = std::filesystem::read_symlink("/proc/self/exe", ec);
  if (ec) self = argv0;
  return (self.parent_path() / "cubemerge").string();
}

// The terminal line while a run goes: players done, simulated hours per wall second, time left.
void DrawProgress(const SimProgress& p, int players, int sessions, double seconds, bool final) {
  const int done = p.playersDone.load();
  const int sessionsDone = p.sessionsDone.load();
  const double hours = double(p.playedMilliseconds.load()) / 3.6e6;
  const double rate = seconds > 0 ? hours / seconds : 0.0;
  const double part = sessions > 0 ? double(sessionsDone) / sessions : 1.0;
  const double left = part > 0 ? seconds * (1.0 - part) / part : 0.0;
  constexpr int kWidth = 30;
  const int filled = static_cast<int>(part * kWidth);
  std::string bar(static_cast<size_t>(filled), '#');
  bar.resize(kWidth, '.');
  std::fprintf(stderr, "\r[%s] %d/%d players  %.1f sim h/s  %s %.0fs ", bar.c_str(), done, players, rate,
               final ? "took" : "left", final ? seconds : left);
  if (final) std::fputc('\n', stderr);
  std::fflush(stderr);
}

// Keeps a worker, and so the games it starts (a spawned process takes its thread's CPU set) and
// its admin server, on one processor of those the simulator may use: the bot and its game take
// turns over a pipe, and each turn that crosses to another processor waits for that one to wake.
// Only when there is a processor for every worker; otherwise the system places them.
void PinWorker(int slot, int workers) {
  cpu_set_t allowed;
  CPU_ZERO(&allowed);
  if (sched_getaffinity(0, sizeof allowed, &allowed) != 0 || CPU_COUNT(&allowed) < workers) return;
  int seen = 0;
  for (int cpu = 0; cpu < CPU_SETSIZE; ++cpu) {
    if (!CPU_ISSET(cpu, &allowed) || seen++ != slot) continue;
    cpu_set_t one;
    CPU_ZERO(&one);
    CPU_SET(cpu, &one);
    pthread_setaffinity_np(pthread_self(), sizeof one, &one);
    return;
  }
}

// Simulates this shard's players of one table set; the rows of all of them.
bool RunPlayers(const SimOptions& o, const std::string& tables, const std::string& outDir,
                std::vector<PlayerDay>& rows, double& hoursPlayed, double& wallSeconds) {
  std::vector<int> players;
  for (int p = 0; p < o.players; ++p)
    if (p % o.shardCount == o.shardIndex) players.push_back(p);
  PlayerRunConfig config;
  config.options = &o;
  config.tables = tables;
  config.workDir = (std::filesystem::path(outDir) / "work").string();
  SimProgress progress;
  std::mutex lock;
  size_t next = 0;
  const auto start = std::chrono::steady_clock::now();
  std::atomic<bool> adminFailed{false};
  const int jobs = std::max(1, std::min<int>(o.jobs, static_cast<int>(players.size())));
  auto worker = [&](int slot) {
    PinWorker(slot, jobs);
    LoopbackAdmin admin;
    if (!admin.Ok()) {
      adminFailed = true;
      std::lock_guard<std::mutex> guard(lock);
      next = players.size();
      return;
    }
    while (true) {
      int player;
      {
        std::lock_guard<std::mutex> guard(lock);
        if (next >= players.size()) return;
        player = players[next++];
      }
      std::vector<PlayerDay> mine = SimulatePlayer(config, admin, player, progress);
      std::lock_guard<std::mutex> guard(lock);
      rows.insert(rows.end(), mine.begin(), mine.end());
    }
  };
  std::vector<std::thread> threads;
  for (int j = 0; j < jobs; ++j) threads.emplace_back(worker, j);
  const bool tty = !o.quiet && isatty(STDERR_FILENO);
  const int sessions = static_cast<int>(players.size()) * o.days * o.sessionsPerDay;
  auto elapsed = [&] { return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count(); };
  while (progress.playersDone.load() < static_cast<int>(players.size()) && !adminFailed) {
    std::this_thread::sleep_for(std::chrono::milliseconds(250));
    if (tty) DrawProgress(progress, static_cast<int>(players.size()), sessions, elapsed(), false);
  }
  for (auto& t : threads) t.join();
  if (adminFailed) {
    std::fprintf(stderr, "\ncubemerge-sim: cannot start a loopback admin server\n");
    return false;
  }
  wallSeconds = elapsed();
  hoursPlayed = double(progress.playedMilliseconds.load()) / 3.6e6;
  if (!o.quiet) DrawProgress(progress, static_cast<int>(players.size()), sessions, wallSeconds, true);
  std::error_code ec;
  std::filesystem::remove(config.workDir, ec);  // empty unless a player's game failed
  int failed = 0;
  for (const PlayerDay& r : rows) failed += !r.ok;
  if (failed) std::fprintf(stderr, "cubemerge-sim: %d player-days had a game that stopped answering (logs under %s)\n",
                           failed, config.workDir.c_str());
  return true;
}

// Writes the CSV files and plots of one table set's run into `dir`.
bool Report(const std::string& dir, const std::vector<PlayerDay>& rows, std::vector<DaySummary>* summary = nullptr) {
  std::string error;
  std::vector<PlayerDay> written;
  if (!WriteCsvFiles(dir, rows, written, error)) {
    std::fprintf(stderr, "cubemerge-sim: %s\n", error.c_str());
    return false;
  }
  if (summary) *summary = Summarise(written);
  std::string why;
  if (!DrawPlots(dir, why)) std::fprintf(stderr, "cubemerge-sim: %s\n", why.c_str());
  return true;
}

std::string Label(const std::string& tables) {
  if (tables.empty()) return "shipped";
  const std::filesystem::path p = std::filesystem::path(tables).lexically_normal();
  return p.filename().empty() ? p.parent_path().filename().string() : p.filename().string();
}

int Merge(int argc, char** argv) {
  // cubemerge-sim merge --out DIR IN...: the shards' players.csv files into one run.
  std::string out;
  std::vector<std::string> inputs;
  for (int i = 2; i < argc; ++i) {
    const std::string arg = argv[i];
    if (arg == "--out" && i + 1 < argc) out = argv[++i];
    else inputs.push_back(arg);
  }
  if (out.empty() || inputs.empty()) {
    std::fprintf(stderr, "usage: cubemerge-sim merge --out DIR SHARD_DIR...\n");
    return 2;
  }
  std::vector<PlayerDay> rows;
  for (const std::string& in : inputs) {
    std::string error;
    if (!ReadPlayerCsv((std::filesystem::path(in) / "players.csv").string(), rows, error)) {
      std::fprintf(stderr, "cubemerge-sim: %s\n", error.c_str());
      return 3;
    }
  }
  std::error_code ec;
  std::filesystem::create_directories(out, ec);
  return Report(out, rows) ? 0 : 1;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc > 1 && std::string(argv[1]) == "merge") return Merge(argc, argv);
  // The games start without address-space randomisation (the setting passes to every process
  // started from here): the physics world orders some of its work by object address, so a board
  // played twice from the same start only moves the same when the objects sit at the same
  // addresses.
  const int persona = personality(0xffffffff);
  if (persona != -1 && !(persona & ADDR_NO_RANDOMIZE) && personality(persona | ADDR_NO_RANDOMIZE) == -1)
    std::fprintf(stderr, "cubemerge-sim: cannot turn off address randomisation; runs may not repeat exactly\n");
  SimOptions o;
  bool help = false;
  std::string error;
  if (!ParseSimOptions(argc, argv, o, help, error)) {
    std::fprintf(stderr, "cubemerge-sim: %s\n%s", error.c_str(), SimUsage());
    return 2;
  }
  if (help) {
    std::fputs(SimUsage(), stdout);
    std::puts("       cubemerge-sim merge --out DIR SHARD_DIR...   joins the shards' players.csv into one run");
    return 0;
  }
  if (o.game.empty()) o.game = DefaultGame(argv[0]);
  if (access(o.game.c_str(), X_OK) != 0) {
    std::fprintf(stderr, "cubemerge-sim: no game binary at %s (give --game)\n", o.game.c_str());
    return 2;
  }
  for (std::string& t : o.tables) {
    std::error_code ec;
    const std::filesystem::path abs = std::filesystem::absolute(t, ec);
    if (ec || !std::filesystem::is_directory(abs)) {
      std::fprintf(stderr, "cubemerge-sim: --tables %s: not a folder\n", t.c_str());
      return 2;
    }
    t = abs.string();
  }
  std::error_code ec;
  std::filesystem::create_directories(o.out, ec);
  if (ec) {
    std::fprintf(stderr, "cubemerge-sim: --out %s: %s\n", o.out.c_str(), ec.message().c_str());
    return 2;
  }
  o.out = std::filesystem::absolute(o.out).string();
  std::vector<std::string> sets = o.compare ? o.tables : std::vector<std::string>{o.tables.empty() ? "" : o.tables[0]};
  std::vector<std::vector<DaySummary>> summaries;
  for (size_t i = 0; i < sets.size(); ++i) {
    const std::string dir = o.compare ? (std::filesystem::path(o.out) / (i == 0 ? "A" : "B")).string() : o.out;
    std::filesystem::create_directories(dir, ec);
    std::vector<PlayerDay> rows;
    double hours = 0, seconds = 0;
    if (!o.quiet) std::fprintf(stderr, "cubemerge-sim: %s tables\n", Label(sets[i]).c_str());
    if (!RunPlayers(o, sets[i], dir, rows, hours, seconds)) return 1;
    std::printf("%s: %zu player-days, %.2f simulated hours in %.1f s (%.1f simulated hours per second)\n",
                Label(sets[i]).c_str(), rows.size(), hours, seconds, seconds > 0 ? hours / seconds : 0.0);
    summaries.emplace_back();
    if (!Report(dir, rows, &summaries.back())) return 1;
  }
  if (o.compare) {
    const std::string text = CompareText(Label(sets[0]), summaries[0], Label(sets[1]), summaries[1]);
    std::fputs(text.c_str(), stdout);
    std::string writeError;
    std::ofstream(std::filesystem::path(o.out) / "compare.txt") << text;
  }
  return 0;
}
