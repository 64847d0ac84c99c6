#pragma once
// What one simulated player has at the end of one simulated day: the row of players.csv.
#include <array>
#include <string>
#include <vector>

// The places a player can watch a rewarded ad, in the columns' order ("other" is any window the
// simulator does not know by name).
inline const std::array<const char*, 9> kAdKinds = {"coin", "dia", "dollar", "amazon", "card",
                                                    "gameover", "scratch", "other", "interstitial"};

struct PlayerDay {
  int player = 0;
  int day = 0;  // from 1
  bool ok = true;  // every session of the day ran to its end
  double coin = 0, dia = 0, dollar = 0, amazon = 0, star = 0, ticket = 0, scratchCards = 0;
  int record = 0;  // the highest cube number reached
  std::array<int, kAdKinds.size()> ads{};  // cumulative, by kind
  int cashOutRequests = 0;  // cumulative
  double cashOutDollars = 0, cashOutCoins = 0;  // cumulative amounts charged by the requests
  int scratchUsed = 0;  // cumulative
  int raffleCodes = 0;  // cumulative joins of a draw
  int raffleWins = 0;   // draws won so far (the game keeps its last 20)
  int launches = 0, gameOvers = 0;  // cumulative
  int tutorialSteps = 0;  // distinct tutorial steps shown so far
  std::string tutorialLast;  // the last one shown
  double playHours = 0;  // cumulative
  double firstAffordableHour = -1;  // play hours when a cash-out option first was affordable; -1 not yet

  int AdsRewarded() const;
  int AdsTotal() const { return AdsRewarded() + ads.back(); }
  double AdsPerHour() const { return playHours > 0 ? AdsTotal() / playHours : 0.0; }
};

// players.csv: the header and one line per row.
std::string PlayerCsvHeader();
std::string PlayerCsvLine(const PlayerDay& row);
// Reads a players.csv written by PlayerCsvLine; false with `error` on a line it cannot read.
bool ReadPlayerCsv(const std::string& file, std::vector<PlayerDay>& rows, std::string& error);

// The numbers summary.csv takes percentiles of, by column name.
struct Metric {
  const char* name;
  double (*get)(const PlayerDay&);
};
const std::vector<Metric>& SummaryMetrics();
