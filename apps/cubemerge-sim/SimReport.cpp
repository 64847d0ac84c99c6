/*
 * Turns simulated player-days into the report files of one run. WriteCsvFiles sorts the rows,
 * writes players.csv, reads that file back and derives summary.csv and cashout_curve.csv from what
 * it read. DrawPlots then builds a gnuplot script over those two derived files, so it has to run
 * after WriteCsvFiles on the same folder, which must already exist. Summarise and Percentile
 * supply the per-day figures, in the order of SummaryMetrics(); the CSV header, the plot columns
 * and CompareText all index by that order.
 */
#include "SimReport.h"

#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <spawn.h>

extern char** environ;

namespace {

// Fixed notation with four decimals, so 1/3 becomes 0.3333 and the CSV columns never switch to
// exponents.
std::string Num(double v) {
  char buffer[64];
  std::snprintf(buffer, sizeof buffer, "%.4f", v);
  return buffer;
}

bool WriteFile(const std::filesystem::path& file, const std::string& text, std::string& error) {
  std::ofstream out(file, std::ios::binary | std::ios::trunc);
  out << text;
  // Closed before the check so that a failure while flushing the last buffered bytes counts too. A
  // file that could not be opened also ends up here, since the stream stays failed and ignores the
  // write.
  out.close();
  if (!out) return error = file.string() + ": cannot write", false;
  return true;
}

// Runs gnuplot on `script` from `dir`; its exit code, or -1 when it cannot be started.
int RunGnuplot(const std::string& dir, const std::string& script) {
  const std::string file = (std::filesystem::path(dir) / "plots.gp").string();
  std::string ignored;
  if (!WriteFile(file, script, ignored)) return -1;
  std::vector<std::string> argv = {"gnuplot", file};
  // cargv holds pointers into the strings of argv, so argv must stay alive and unchanged until the
  // spawn call returns.
  std::vector<char*> cargv;
  for (auto& a : argv) cargv.push_back(a.data());
  cargv.push_back(nullptr);
  pid_t pid = -1;
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  const std::string log = (std::filesystem::path(dir) / "plots.log").string();
  // Standard output is dropped, while standard error goes to plots.log, emptied on each run, which
  // is where the failure message of DrawPlots sends the reader.
  posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
  posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, log.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
  // Looks gnuplot up on PATH. The result is an error number rather than -1 with errno, hence the
  // test against 0.
  const int rc = posix_spawnp(&pid, "gnuplot", &actions, nullptr, cargv.data(), environ);
  posix_spawn_file_actions_destroy(&actions);
  if (rc != 0) return -1;
  int status = 0;
  waitpid(pid, &status, 0);
  return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

// Position of a metric in SummaryMetrics(), or -1 for an unknown name. The names DrawPlots passes
// have to exist there, because its column arithmetic does not check for -1.
int MetricIndex(const std::string& name) {
  const auto& m = SummaryMetrics();
  for (size_t i = 0; i < m.size(); ++i)
    if (name == m[i].name) return static_cast<int>(i);
  return -1;
}

// The share of players who could afford a cash-out by each hour of play, as steps: each
// player's last row counts once, from the hour it first could.
std::string CashOutCurve(const std::vector<PlayerDay>& rows) {
  // The row with the highest day wins for each player, whatever the order of the input; of two
  // rows for the same day the first one is kept.
  std::map<int, const PlayerDay*> last;
  for (const PlayerDay& r : rows)
    if (!last.count(r.player) || last[r.player]->day < r.day) last[r.player] = &r;
  std::vector<double> hours;
  double played = 0;
  for (const auto& [player, r] : last) {
    // A negative hour means the player could not afford a cash-out; such players add no step but
    // still count in the divisor.
    if (r->firstAffordableHour >= 0) hours.push_back(r->firstAffordableHour);
    played = std::max(played, r->playHours);
  }
  std::sort(hours.begin(), hours.end());
  // At least 1, so that an empty input gives a share of 0 instead of dividing by zero.
  const double players = std::max<size_t>(1, last.size());
  std::string out = "hours,share\n0.0000,0.0000\n";
  for (size_t i = 0; i < hours.size(); ++i) out += Num(hours[i]) + "," + Num(double(i + 1) / players) + "\n";
  // Extends the last step flat to the longest play time. With four players, two of them affording
  // at hours 1.5 and 3 and the longest play 5 hours, the points are 0/0, 1.5/0.25, 3/0.5 and
  // 5/0.5.
  out += Num(played) + "," + Num(double(hours.size()) / players) + "\n";
  return out;
}

}  // namespace

double Percentile(std::vector<double> values, double q) {
  if (values.empty()) return 0.0;
  std::sort(values.begin(), values.end());
  // A fractional position in the sorted values. For 10, 20, 40 and q 0.9 it is 1.8, giving 20 +
  // (40 - 20) * 0.8 = 36. At q 1 the upper neighbour is clamped to the last value.
  const double at = q * double(values.size() - 1);
  const size_t lo = static_cast<size_t>(std::floor(at));
  const size_t hi = std::min(values.size() - 1, lo + 1);
  return values[lo] + (values[hi] - values[lo]) * (at - double(lo));
}

std::vector<DaySummary> Summarise(const std::vector<PlayerDay>& rows) {
  // Groups pointers into rows, without copying them; the ordered map makes the summaries come out
  // by ascending day.
  std::map<int, std::vector<const PlayerDay*>> byDay;
  for (const PlayerDay& r : rows) byDay[r.day].push_back(&r);
  const auto& metrics = SummaryMetrics();
  std::vector<DaySummary> out;
  for (const auto& [day, list] : byDay) {
    DaySummary s;
    s.day = day;
    s.players = static_cast<int>(list.size());
    int affordable = 0;
    for (const Metric& m : metrics) {
      std::vector<double> values;
      for (const PlayerDay* r : list) values.push_back(m.get(*r));
      s.p10.push_back(Percentile(values, 0.1));
      s.p50.push_back(Percentile(values, 0.5));
      s.p90.push_back(Percentile(values, 0.9));
    }
    for (const PlayerDay* r : list) affordable += r->firstAffordableHour >= 0;
    s.affordableShare = list.empty() ? 0.0 : double(affordable) / double(list.size());
    out.push_back(s);
  }
  return out;
}

bool WriteCsvFiles(const std::string& dir, std::vector<PlayerDay> rows, std::vector<PlayerDay>& written,
                   std::string& error) {
  // Ordering by player, then day makes the file independent of the order in which rows were
  // gathered.
  std::sort(rows.begin(), rows.end(),
            [](const PlayerDay& a, const PlayerDay& b) { return a.player != b.player ? a.player < b.player : a.day < b.day; });
  std::string players = PlayerCsvHeader() + "\n";
  for (const PlayerDay& r : rows) players += PlayerCsvLine(r) + "\n";
  const std::filesystem::path playersFile = std::filesystem::path(dir) / "players.csv";
  if (!WriteFile(playersFile, players, error)) return false;
  // The summary is taken of the rows as the file holds them, so that a merge of shards' files
  // summarises to exactly the same numbers as the run that wrote them.
  rows.clear();
  if (!ReadPlayerCsv(playersFile.string(), rows, error)) return false;
  written = rows;
  // Day and players are columns 1 and 2, followed by three columns per metric. DrawPlots computes
  // its column numbers from this layout, so both must change together.
  std::string summary = "day,players";
  for (const Metric& m : SummaryMetrics())
    summary += std::string(",") + m.name + "_p10," + m.name + "_p50," + m.name + "_p90";
  summary += ",cashout_affordable_share\n";
  for (const DaySummary& s : Summarise(rows)) {
    summary += std::to_string(s.day) + "," + std::to_string(s.players);
    for (size_t i = 0; i < s.p50.size(); ++i) summary += "," + Num(s.p10[i]) + "," + Num(s.p50[i]) + "," + Num(s.p90[i]);
    summary += "," + Num(s.affordableShare) + "\n";
  }
  if (!WriteFile(std::filesystem::path(dir) / "summary.csv", summary, error)) return false;
  return WriteFile(std::filesystem::path(dir) / "cashout_curve.csv", CashOutCurve(rows), error);
}

bool DrawPlots(const std::string& dir, std::string& why) {
  // Columns of summary.csv: day, players, then p10/p50/p90 of each metric in order.
  auto col = [](const char* metric, int which) { return std::to_string(3 + MetricIndex(metric) * 3 + which); };
  // In the plot commands, "every ::1" skips the CSV header. The second argument of col picks p10,
  // p50 or p90 as 0, 1 or 2: the median of the metric at index 2 is column 3 + 2 * 3 + 1 = 10.
  std::string gp =
      "set datafile separator ','\n"
      "set terminal pngcairo size 960,600 noenhanced font 'DejaVu Sans,11'\n"
      "set key top left\nset grid\nset xlabel 'day'\n"
      "set style fill transparent solid 0.25 noborder\n";
  gp += "set output 'balance.png'\nset title 'Balances at the end of each day: median and p10-p90 band'\n"
        "set ylabel 'coins'\nset y2label 'dollars'\nset ytics nomirror\nset y2tics\n"
        "plot 'summary.csv' every ::1 using 1:" + col("coin", 0) + ":" + col("coin", 2) +
        " with filledcurves lc rgb '#e0a000' title 'coins p10-p90', "
        "'' every ::1 using 1:" + col("coin", 1) + " with linespoints lw 2 lc rgb '#a06000' title 'coins p50', "
        "'' every ::1 using 1:" + col("dollar", 0) + ":" + col("dollar", 2) +
        " axes x1y2 with filledcurves lc rgb '#30a050' title 'dollars p10-p90', "
        "'' every ::1 using 1:" + col("dollar", 1) +
        " axes x1y2 with linespoints lw 2 lc rgb '#106030' title 'dollars p50'\n"
        "unset y2tics\nunset y2label\nset ytics mirror\n";
  // Gnuplot settings carry over from plot to plot, so the fixed 0 to 1 range and the hours label
  // are undone at the end, before the ads plot.
  gp += "set output 'cashout.png'\nset title 'Time to the first affordable cash-out'\n"
        "set xlabel 'hours of play'\nset ylabel 'share of players'\nset yrange [0:1]\n"
        "plot 'cashout_curve.csv' every ::1 using 1:2 with steps lw 2 lc rgb '#3060c0' "
        "title 'could afford a cash-out'\n"
        "set autoscale y\nset xlabel 'day'\n";
  gp += "set output 'ads.png'\nset title 'Ads watched per hour of play: median and p10-p90 band'\n"
        "set ylabel 'ads per hour'\n"
        "plot 'summary.csv' every ::1 using 1:" + col("ads_per_hour", 0) + ":" + col("ads_per_hour", 2) +
        " with filledcurves lc rgb '#c04040' title 'p10-p90', "
        "'' every ::1 using 1:" + col("ads_per_hour", 1) + " with linespoints lw 2 lc rgb '#802020' title 'p50'\n";
  // Relative file names in the script are the run's own files.
  std::string quoted;
  // Inside a single-quoted gnuplot string, a quote is written by doubling it.
  for (char c : std::filesystem::absolute(dir).string()) quoted += c == '\'' ? std::string("''") : std::string(1, c);
  gp = "cd '" + quoted + "'\n" + gp;
  const int rc = RunGnuplot(dir, gp);
  if (rc == 0) return true;
  why = rc < 0 ? "gnuplot is not installed (scripts/setup installs gnuplot-nox): no plots, the CSV files are written"
               : "gnuplot failed (exit " + std::to_string(rc) + ") on " + dir + "/plots.gp; see plots.log";
  return false;
}

std::string CompareText(const std::string& nameA, const std::vector<DaySummary>& a, const std::string& nameB,
                        const std::vector<DaySummary>& b) {
  const auto& metrics = SummaryMetrics();
  std::string out;
  char line[256];
  std::snprintf(line, sizeof line, "%-18s %4s  %-28s  %-28s  %12s\n", "metric", "day", ("A: " + nameA).c_str(),
                ("B: " + nameB).c_str(), "p50 B-A");
  out += line;
  std::snprintf(line, sizeof line, "%-18s %4s  %-28s  %-28s  %12s\n", "", "", "p10 / p50 / p90", "p10 / p50 / p90", "");
  out += line;
  for (size_t m = 0; m < metrics.size(); ++m) {
    // Days are paired by position and stop at the shorter summary; the printed day is taken from
    // A.
    for (size_t d = 0; d < std::min(a.size(), b.size()); ++d) {
      char ta[64], tb[64];
      std::snprintf(ta, sizeof ta, "%.6g / %.6g / %.6g", a[d].p10[m], a[d].p50[m], a[d].p90[m]);
      std::snprintf(tb, sizeof tb, "%.6g / %.6g / %.6g", b[d].p10[m], b[d].p50[m], b[d].p90[m]);
      // The sign is always shown, and positive means B is higher: medians of 100 in A and 120 in B
      // print +20.
      std::snprintf(line, sizeof line, "%-18s %4d  %-28s  %-28s  %+12.6g\n", metrics[m].name, a[d].day, ta, tb,
                    b[d].p50[m] - a[d].p50[m]);
      out += line;
    }
  }
  return out;
}
