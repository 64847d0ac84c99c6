/*
 * Turns a player's end-of-day figures into a line of CSV and back, and lists the named numbers
 * that can be taken from a row. PlayerCsvHeader, PlayerCsvLine and ReadPlayerCsv spell out the
 * same column order by hand, so a new column has to go into all three at the same place; the ad
 * columns follow kAdKinds. ReadPlayerCsv compares the first line with the current header, so a
 * file with other columns is refused before a row is read.
 */
#include "PlayerDay.h"

#include <cstdio>
#include <fstream>
#include <sstream>

namespace {

// Fixed decimals so that two runs of the same players write the same bytes.
std::string Num(double v, int decimals) {
  char buffer[64];
  // Num(2.5, 2) gives "2.50". A text over 63 characters would be cut at the buffer's end.
  std::snprintf(buffer, sizeof buffer, "%.*f", decimals, v);
  return buffer;
}

// There is no quoting: a comma ends a cell wherever it stands, so text cells such as tutorialLast
// must not hold one.
std::vector<std::string> SplitCsv(const std::string& line) {
  std::vector<std::string> out;
  std::string cell;
  std::stringstream in(line);
  while (std::getline(in, cell, ',')) out.push_back(cell);
  // getline gives no cell after a final comma. "a,b," yields "a" and "b" in the loop and the empty
  // third cell here, which keeps the column count right.
  if (!line.empty() && line.back() == ',') out.emplace_back();
  return out;
}

}  // namespace

int PlayerDay::AdsRewarded() const {
  int n = 0;
  // Stops before the last kind, "interstitial", which AdsTotal adds back. With nine kinds this
  // sums indexes 0 to 7, so a new rewarded kind must go in before the last.
  for (size_t i = 0; i + 1 < ads.size(); ++i) n += ads[i];
  return n;
}

std::string PlayerCsvHeader() {
  std::string h = "player,day,ok,coin,dia,dollar,amazon,star,ticket,scratch_cards,record";
  for (const char* kind : kAdKinds) h += std::string(",ads_") + kind;
  h += ",cashout_requests,cashout_dollars,cashout_coins,scratch_used,raffle_codes,raffle_wins,launches,"
       "game_overs,tutorial_steps,tutorial_last,play_hours,first_affordable_hour";
  return h;
}

// Amounts are rounded as they are written, so reading a file back gives 0.3333 for 0.33333 hours.
// The -1 of firstAffordableHour becomes "-1.0000" and comes back as exactly -1.
std::string PlayerCsvLine(const PlayerDay& r) {
  std::string l = std::to_string(r.player) + "," + std::to_string(r.day) + "," + (r.ok ? "1" : "0") + "," +
                  Num(r.coin, 0) + "," + Num(r.dia, 0) + "," + Num(r.dollar, 2) + "," + Num(r.amazon, 2) + "," +
                  Num(r.star, 0) + "," + Num(r.ticket, 0) + "," + Num(r.scratchCards, 0) + "," +
                  std::to_string(r.record);
  for (int n : r.ads) l += "," + std::to_string(n);
  l += "," + std::to_string(r.cashOutRequests) + "," + Num(r.cashOutDollars, 2) + "," + Num(r.cashOutCoins, 0) + "," +
       std::to_string(r.scratchUsed) + "," + std::to_string(r.raffleCodes) + "," + std::to_string(r.raffleWins) + "," +
       std::to_string(r.launches) + "," + std::to_string(r.gameOvers) + "," + std::to_string(r.tutorialSteps) + "," +
       r.tutorialLast + "," + Num(r.playHours, 4) + "," + Num(r.firstAffordableHour, 4);
  return l;
}

// Rows are added to what `rows` already holds, and those read before a bad line stay there when
// the result is false.
bool ReadPlayerCsv(const std::string& file, std::vector<PlayerDay>& rows, std::string& error) {
  std::ifstream in(file);
  if (!in) return error = file + ": cannot open", false;
  std::string line;
  if (!std::getline(in, line) || line != PlayerCsvHeader()) return error = file + ":1: not a players.csv header", false;
  // Counted from the header so that the check follows the columns by itself: 11 before the ads, 9
  // ad kinds and 12 after make 32.
  const size_t columns = SplitCsv(PlayerCsvHeader()).size();
  for (int number = 2; std::getline(in, line); ++number) {
    if (line.empty()) continue;
    const std::vector<std::string> c = SplitCsv(line);
    // This check keeps every c[i++] below within range.
    if (c.size() != columns) return error = file + ":" + std::to_string(number) + ": wrong number of cells", false;
    // stoi and stod throw when a cell holds no number or one too large. The row is added after its
    // last cell, so a half-read one never reaches `rows`.
    try {
      PlayerDay r;
      size_t i = 0;
      r.player = std::stoi(c[i++]);
      r.day = std::stoi(c[i++]);
      r.ok = c[i++] == "1";
      // The order of this list, and of the one for the int fields below, is the column order;
      // changing it would silently swap values.
      for (double* v : {&r.coin, &r.dia, &r.dollar, &r.amazon, &r.star, &r.ticket, &r.scratchCards}) *v = std::stod(c[i++]);
      r.record = std::stoi(c[i++]);
      for (int& n : r.ads) n = std::stoi(c[i++]);
      r.cashOutRequests = std::stoi(c[i++]);
      r.cashOutDollars = std::stod(c[i++]);
      r.cashOutCoins = std::stod(c[i++]);
      for (int* v : {&r.scratchUsed, &r.raffleCodes, &r.raffleWins, &r.launches, &r.gameOvers, &r.tutorialSteps})
        *v = std::stoi(c[i++]);
      r.tutorialLast = c[i++];
      r.playHours = std::stod(c[i++]);
      r.firstAffordableHour = std::stod(c[i++]);
      rows.push_back(r);
    } catch (const std::exception&) {
      return error = file + ":" + std::to_string(number) + ": not a number where one belongs", false;
    }
  }
  return true;
}

const std::vector<Metric>& SummaryMetrics() {
  // Built once, at the first call, so the returned reference stays valid. Metric holds plain
  // function pointers, which is why these lambdas cannot capture anything.
  static const std::vector<Metric> metrics = {
      {"coin", [](const PlayerDay& r) { return r.coin; }},
      {"dia", [](const PlayerDay& r) { return r.dia; }},
      {"dollar", [](const PlayerDay& r) { return r.dollar; }},
      {"amazon", [](const PlayerDay& r) { return r.amazon; }},
      {"ticket", [](const PlayerDay& r) { return r.ticket; }},
      {"scratch_cards", [](const PlayerDay& r) { return r.scratchCards; }},
      {"record", [](const PlayerDay& r) { return double(r.record); }},
      {"ads_rewarded", [](const PlayerDay& r) { return double(r.AdsRewarded()); }},
      {"ads_interstitial", [](const PlayerDay& r) { return double(r.ads.back()); }},
      {"ads_per_hour", [](const PlayerDay& r) { return r.AdsPerHour(); }},
      {"cashout_requests", [](const PlayerDay& r) { return double(r.cashOutRequests); }},
      {"cashout_dollars", [](const PlayerDay& r) { return r.cashOutDollars; }},
      {"scratch_used", [](const PlayerDay& r) { return double(r.scratchUsed); }},
      {"raffle_codes", [](const PlayerDay& r) { return double(r.raffleCodes); }},
      {"raffle_wins", [](const PlayerDay& r) { return double(r.raffleWins); }},
      {"game_overs", [](const PlayerDay& r) { return double(r.gameOvers); }},
      {"tutorial_steps", [](const PlayerDay& r) { return double(r.tutorialSteps); }},
      // Dollars the game has promised so far: the balance plus what requests have taken from it.
      {"dollars_promised", [](const PlayerDay& r) { return r.dollar + r.cashOutDollars; }},
  };
  return metrics;
}
