/*
 * Turns the command line into a SimOptions. ParseSimOptions walks the arguments as flags with
 * values, range-checks numbers through WholeNumber and Real before storing them, and after the
 * loop tests the rules that tie options together. Options not given keep what the caller's object
 * held, apart from a job count of 0, which is filled in at the end. The first bad argument ends
 * the parse with false and an error text, and options before it are already stored by then.
 */
#include "SimOptions.h"

#include <algorithm>
#include <cstdlib>
#include <thread>

namespace {

// Takes the text only if all of it is a number in lo..hi, and leaves `out` alone otherwise.
bool WholeNumber(const std::string& text, long long lo, long long hi, long long& out) {
  char* end = nullptr;
  const long long v = std::strtoll(text.c_str(), &end, 10);
  // *end is the first character strtoll did not use, so "12x" fails. Empty text needs its own
  // test, because *end is then the terminator and the value 0. A number too large for long long
  // comes back as the largest one, which is above every `hi` passed here.
  if (text.empty() || *end || v < lo || v > hi) return false;
  out = v;
  return true;
}

bool Real(const std::string& text, double lo, double hi, double& out) {
  char* end = nullptr;
  const double v = std::strtod(text.c_str(), &end);
  // Written as a negated "in range" because strtod accepts "nan", and every comparison with NaN is
  // false: `v < lo || v > hi` would let it through.
  if (text.empty() || *end || !(v >= lo && v <= hi)) return false;
  out = v;
  return true;
}

}  // namespace

// The values --policy accepts. The usage text and the error for --policy repeat them by hand, so a
// new name goes there too.
const std::vector<std::string>& PolicyNames() {
  static const std::vector<std::string> names = {"random", "nearest-equal", "greedy"};
  return names;
}

// The defaults shown are plain text, not tied to the values in use, so a changed default has to be
// changed here as well.
const char* SimUsage() {
  return "usage: cubemerge-sim [options]\n"
         "       cubemerge-sim compare --tables A --tables B [options]\n"
         "  --players N           simulated players (default 20)\n"
         "  --days D              simulated days per player (default 7)\n"
         "  --session-minutes M   minutes of play per session (default 10)\n"
         "  --sessions-per-day K  sessions per day (default 3)\n"
         "  --policy NAME         aiming: random, nearest-equal, greedy (default nearest-equal)\n"
         "  --ad-watch P          chance that a player watches an offered ad (default 0.5)\n"
         "  --tables DIR          game tables to play with (default: the shipped set)\n"
         "  --seed S              seed every player is drawn from (default 1)\n"
         "  --jobs J              games run in parallel (default: the number of cores)\n"
         "  --shard K/N           simulate only share K (0..N-1) of N of the players\n"
         "  --out DIR             output folder (default sim-out)\n"
         "  --game FILE           the game binary (default: cubemerge next to this program)\n"
         "  --frame-seconds S     the game's frame time, its --fixed-dt (default 0.025)\n"
         "  --quiet               no progress bar\n";
}

// With --help the result is true and the closing checks are skipped, so the caller has to look at
// `help` before using the options.
bool ParseSimOptions(int argc, char** argv, SimOptions& o, bool& help, std::string& error) {
  help = false;
  int first = 1;
  // "compare" counts as the mode only in first place; further on it is refused like any unknown
  // argument.
  if (argc > 1 && std::string(argv[1]) == "compare") {
    o.compare = true;
    first = 2;
  }
  for (int i = first; i < argc; ++i) {
    const std::string arg = argv[i];
    if (arg == "--help" || arg == "-h") {
      help = true;
      return true;
    }
    // Flags without a value have to be handled before the next check, or --quiet as the last
    // argument would be told that it needs one.
    if (arg == "--quiet") {
      o.quiet = true;
      continue;
    }
    if (i + 1 >= argc) {
      error = arg + ": needs a value";
      // A last argument without dashes is no flag waiting for its value, so "foo" is reported as
      // unknown while "--days" needs a value.
      if (arg.rfind("--", 0) != 0) error = "unknown argument " + arg;
      return false;
    }
    const std::string v = argv[++i];
    long long n = 0;
    double d = 0.0;
    if (arg == "--players") {
      // The upper bounds of the whole-number options stored as int all fit one, so the casts lose
      // nothing.
      if (!WholeNumber(v, 1, 10000000, n)) return error = "--players needs a whole number from 1", false;
      o.players = static_cast<int>(n);
    } else if (arg == "--days") {
      if (!WholeNumber(v, 1, 3650, n)) return error = "--days needs a whole number from 1 to 3650", false;
      o.days = static_cast<int>(n);
    } else if (arg == "--session-minutes") {
      if (!Real(v, 0.1, 1440.0, d)) return error = "--session-minutes needs minutes from 0.1 to 1440", false;
      o.sessionMinutes = d;
    } else if (arg == "--sessions-per-day") {
      // At the limit of 24, SessionStart still sets sessions 720 / 24 = 30 minutes apart.
      if (!WholeNumber(v, 1, 24, n)) return error = "--sessions-per-day needs a whole number from 1 to 24", false;
      o.sessionsPerDay = static_cast<int>(n);
    } else if (arg == "--policy") {
      const auto& names = PolicyNames();
      if (std::find(names.begin(), names.end(), v) == names.end())
        return error = "--policy must be random, nearest-equal or greedy", false;
      o.policy = v;
    } else if (arg == "--ad-watch") {
      if (!Real(v, 0.0, 1.0, d)) return error = "--ad-watch needs a chance from 0 to 1", false;
      o.adWatch = d;
    } else if (arg == "--tables") {
      // Repeats are collected here, and their number is judged after the loop.
      o.tables.push_back(v);
    } else if (arg == "--seed") {
      if (!WholeNumber(v, 0, (1LL << 62), n)) return error = "--seed needs a whole number from 0", false;
      o.seed = static_cast<uint64_t>(n);
    } else if (arg == "--jobs") {
      if (!WholeNumber(v, 1, 1024, n)) return error = "--jobs needs a whole number from 1 to 1024", false;
      o.jobs = static_cast<int>(n);
    } else if (arg == "--shard") {
      const size_t slash = v.find('/');
      long long k = 0, count = 0;
      // "2/4" gives k = 2 and count = 4, while "4/4" fails because shares count from 0. "/4" fails
      // on the empty first part, and "1/2/3" because "2/3" is no whole number.
      if (slash == std::string::npos || !WholeNumber(v.substr(0, slash), 0, 100000, k) ||
          !WholeNumber(v.substr(slash + 1), 1, 100000, count) || k >= count)
        return error = "--shard needs K/N with 0 <= K < N", false;
      o.shardIndex = static_cast<int>(k);
      o.shardCount = static_cast<int>(count);
    } else if (arg == "--out") {
      if (v.empty()) return error = "--out needs a folder", false;
      o.out = v;
    } else if (arg == "--game") {
      o.game = v;
    } else if (arg == "--frame-seconds") {
      if (!Real(v, 0.005, 0.05, d)) return error = "--frame-seconds needs seconds from 0.005 to 0.05", false;
      o.frameSeconds = d;
    } else {
      error = "unknown flag " + arg;
      return false;
    }
  }
  // Exactly two table sets for compare, at most one otherwise; with none, the list stays as the
  // caller gave it.
  if (o.compare && o.tables.size() != 2) return error = "compare needs --tables A --tables B", false;
  if (!o.compare && o.tables.size() > 1) return error = "--tables once (compare takes two)", false;
  // --jobs refuses 0, so 0 here means that no number was chosen. hardware_concurrency may return 0
  // when it cannot tell, and max then still gives one job.
  if (o.jobs == 0) o.jobs = std::max(1u, std::thread::hardware_concurrency());
  return true;
}
