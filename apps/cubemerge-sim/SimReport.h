#pragma once
// The run's files: players.csv, summary.csv (p10/p50/p90 of every metric per day) and the plots,
// drawn by gnuplot when it is installed.
#include <string>
#include <vector>

#include "PlayerDay.h"

struct DaySummary {
  int day = 0;
  int players = 0;
  std::vector<double> p10, p50, p90;  // by SummaryMetrics()
  double affordableShare = 0;  // share of players who could afford a cash-out by this day
};

// Percentile q (0..1) of `values`, linear between the nearest ranks; 0 for none.
double Percentile(std::vector<double> values, double q);
std::vector<DaySummary> Summarise(const std::vector<PlayerDay>& rows);

// Writes players.csv and summary.csv in `dir`; `written` gets the rows as players.csv holds them
// (rounded as written, sorted). False with `error` when a file cannot be written.
bool WriteCsvFiles(const std::string& dir, std::vector<PlayerDay> rows, std::vector<PlayerDay>& written,
                   std::string& error);
// Draws balance.png, cashout.png and ads.png from the CSV files in `dir` with gnuplot; false with
// `why` when gnuplot is missing or failed (the CSV files are there either way).
bool DrawPlots(const std::string& dir, std::string& why);
// The side-by-side differences of two summaries, as printed by compare.
std::string CompareText(const std::string& nameA, const std::vector<DaySummary>& a, const std::string& nameB,
                        const std::vector<DaySummary>& b);
