/*
 * Runs the raffle on lists in the player record: current periods, the player's entries with their
 * codes, last winning codes, waiting wins and win records. EnsurePool has to fill the periods
 * first. AddCode then collects codes in an entry that copies the period's prize; once the time is
 * up, Settle decides the win from that entry and StartNextPeriod moves the period on. Changes are
 * grouped in a StoreTransaction, and success is reported only after Commit.
 */
#include "game/ui/panels/raffle/RaffleDraws.h"

#include <algorithm>
#include <cstdio>
#include <vector>

#include "engine/scene/Log.h"
#include "engine/scene/Random.h"
#include "game/config/BaseConfig.h"
#include "game/config/GameConfigMgr.h"
#include "game/config/WeightConfig.h"
#include "game/data/MyUserData.h"
#include "game/data/PaymentLedger.h"
#include "game/data/StoreTransaction.h"

namespace {
constexpr const char* kTag = "Raffle";
constexpr int64_t kHour = 3600, kDay = 86400;

PlayerData& Data() { return *MyUserData::Instance().playerData; }

// The dollars-to-threshold ratio that picks the prize band.
float PrizeRatio() {
  if (!GameConfigMgr::BaseConfig) return 0.0f;
  std::vector<CashOutNeed> requests;
  Data().GameCashOutDatas.ForEach([&requests](const GameCashOutData& r) {
    requests.push_back({r.NeedType.Value(), r.NeedNumber.Value()});
    return true;
  });
  const int min = GameConfigMgr::BaseConfig->GetCashOutMin(3, requests);
  // A minimum of 0 or less gives ratio 0 instead of a division by zero; 30 dollars against a
  // minimum of 100 give 0.3.
  return min > 0 ? Data().DollarsNum.Value() / static_cast<float>(min) : 0.0f;
}

// The prize of a new period, or null (logged) when the tables have none for it.
const RaffleItemAwardData* DrawPrize(int type) {
  const float ratio = PrizeRatio();
  const RaffleItemAwardData* prize =
      GameConfigMgr::WeightConfig ? GameConfigMgr::WeightConfig->GetRaffleItemAwardData(type, ratio) : nullptr;
  if (!prize) CM_LOG_WARN(kTag, "raffle draw %d: the tables have no prize for ratio %g", type, ratio);
  return prize;
}

// Copied into the draw, so the period keeps its prize even when the player's dollars, and with
// them the ratio, change before it ends.
void SetPrize(LuckyDrawPoolData& draw, const RaffleItemAwardData& prize) {
  draw.AwardType = prize.Type;
  draw.AwardCount = prize.AwardCount;
  draw.Ratio = prize.Ratio;
  draw.Name = prize.Name;
}

std::optional<engine::DateTime> StartOf(const std::string& text) { return engine::DateTime::Parse(text); }
}  // namespace

// A kind outside 0 to 2 counts as weekly, here and in the switches below.
int64_t RaffleDraws::Length(int type) {
  switch (type) {
    case 0:
      return kHour;
    case 1:
      return 3 * kHour;
    case 2:
      return kDay;
    default:
      return 7 * kDay;
  }
}

const char* RaffleDraws::NameKey(int type) {
  switch (type) {
    case 0:
      return "一小时抽奖";
    case 1:
      return "三小时抽奖";
    case 2:
      return "一天抽奖";
    default:
      return "一周抽奖";
  }
}

// With a four-digit year the date fills the first eight characters, which is where RaffleCodeItem
// cuts the code. Number 42 is written as 0042, and AddCode relies on that width when it reads the
// last four characters back.
std::string RaffleDraws::PlayerCode(const engine::DateTime& day, int number) {
  char text[48];
  std::snprintf(text, sizeof text, "%04d%02d%02d%04d", day.Year(), day.Month(), day.Day(), std::max(number, 0));
  return text;
}

std::string RaffleDraws::GeneratedCode(const engine::DateTime& day, int number) {
  char text[48];
  std::snprintf(text, sizeof text, "%04d%02d%02d%d", day.Year(), day.Month(), day.Day(), std::max(number, 0));
  return text;
}

// Kinds 0, 1 and 3 move by whole periods: an hourly draw settled after 9000 seconds moves 7200, so
// 1800 seconds of the new period have already run. Kind 2 moves by the full elapsed time, so its
// next period begins at the moment of settlement.
int64_t RaffleDraws::Advance(int type, int64_t elapsed) {
  elapsed = std::max<int64_t>(elapsed, 0);
  switch (type) {
    case 0:
      return elapsed / kHour * kHour;
    case 1:
      return elapsed / kHour / 3 * 3 * kHour;
    case 2:
      return elapsed;
    default:
      return elapsed / kDay / 7 * 7 * kDay;
  }
}

// The first period in `elapsed` is the one being settled, so a missed one needs two full lengths:
// 7200 seconds for the hourly draw, 14 days for the weekly.
bool RaffleDraws::MissedWhole(int type, int64_t elapsed) {
  switch (type) {
    case 0:
      return elapsed >= 2 * kHour;
    case 1:
      return elapsed / kHour >= 6;
    case 2:
      return elapsed >= 2 * kDay;
    default:
      return elapsed / kDay >= 14;
  }
}

int64_t RaffleDraws::Elapsed(const LuckyDrawPoolData& draw, const engine::DateTime& now) {
  const std::optional<engine::DateTime> start = StartOf(draw.Time.Value());
  // A full length makes the period count as ended, so Settle runs and StartNextPeriod replaces the
  // damaged text.
  if (!start) return Length(draw.Type.Value());
  // Truncated to whole seconds; a start in the future (the clock was set back) counts as 0, so
  // the period neither ends early nor moves back.
  return std::max<int64_t>(static_cast<int64_t>(now.SecondsSince(*start)), 0);
}

float RaffleDraws::CountDown(const LuckyDrawPoolData& draw, const engine::DateTime& now) {
  return static_cast<float>(Length(draw.Type.Value()) - Elapsed(draw, now));
}

bool RaffleDraws::EnsurePool(engine::Random& random, const engine::DateTime& now) {
  PlayerData& pd = Data();
  if (pd.LuckyDrawPool.Count() > 0) return false;
  StoreTransaction scope;
  // First draws soon (hourly in 9 minutes, three-hourly in 35), the daily and weekly due at once;
  // the last codes dated as if earlier draws had run.
  const double startBack[kKinds] = {51.0 * 60, 145.0 * 60, double(kDay), double(7 * kDay)};
  const double codeBack[kKinds] = {double(kHour), double(kDay), double(3 * kDay), double(7 * kDay)};
  while (pd.LastAwardCode.Count() < kKinds) pd.LastAwardCode.AddLast();
  for (int type = 0; type < kKinds; ++type) {
    LuckyDrawPoolData* draw = pd.LuckyDrawPool.AddLast();
    draw->Type = type;
    draw->Time = now.AddSeconds(-startBack[type]).ToString();
    if (const RaffleItemAwardData* prize = DrawPrize(type)) SetPrize(*draw, *prize);
    SetLastCode(type, GeneratedCode(now.AddSeconds(-codeBack[type]), random.Range(0, 10000)));
  }
  return scope.Commit();
}

LuckyDrawPoolData* RaffleDraws::Draw(int type) {
  return Data().LuckyDrawPool.Find([type](const LuckyDrawPoolData& d) { return d.Type.Value() == type; });
}

// Settle searches by kind alone, so an entry whose start text differs from the draw's is still
// settled and removed.
LuckyDrawData* RaffleDraws::EntryOfType(int type) {
  LuckyDrawData* last = nullptr;
  Data().luckyDrawDatas.ForEach([&last, type](LuckyDrawData& e) {
    if (e.Type.Value() == type) last = &e;
    return true;
  });
  return last;
}

// Starts are compared as text, which works because AddCode copies the draw's text unchanged. Once
// StartNextPeriod writes a new start, an older entry no longer matches.
LuckyDrawData* RaffleDraws::EntryOf(const LuckyDrawPoolData& draw) {
  LuckyDrawData* found = nullptr;
  Data().luckyDrawDatas.ForEach([&found, &draw](LuckyDrawData& e) {
    if (e.Type.Value() == draw.Type.Value() && e.Time.Value() == draw.Time.Value()) found = &e;
    return true;
  });
  return found;
}

int RaffleDraws::CodeCount(const LuckyDrawPoolData& draw) {
  const LuckyDrawData* entry = EntryOf(draw);
  return entry ? entry->LuckDrawCode.Count() : 0;
}

bool RaffleDraws::TakesCode(const LuckyDrawPoolData& draw) {
  // A period the tables gave no prize has nothing to win: no codes are handed out for it.
  if (draw.AwardCount.Value() <= 0 || draw.Name.Value().empty()) return false;
  return CodeCount(draw) < kMaxCodes;
}

bool RaffleDraws::Settle(LuckyDrawPoolData& draw, engine::Random& random, const engine::DateTime& now, bool* won) {
  if (won) *won = false;
  const int64_t elapsed = Elapsed(draw, now);
  const int type = draw.Type.Value();
  if (elapsed < Length(type)) return false;
  PlayerData& pd = Data();
  StoreTransaction scope;
  bool win = false;
  if (LuckyDrawData* entry = EntryOfType(type)) {
    const std::vector<SString*> codes = entry->LuckDrawCode.ToList();
    // Each code adds the entry's ratio to the chance: ratio 0.05 with 4 codes wins when the random
    // value is below 0.2.
    const double chance = static_cast<double>(entry->Ratio.Value()) * static_cast<double>(codes.size());
    if (!codes.empty() && random.Value() < chance) {
      win = true;
      const std::string code = codes[static_cast<size_t>(random.Range(0, static_cast<int>(codes.size())))]->Value();
      entry->AwardCode = code;
      draw.AwardCode = code;
      SetLastCode(type, code);
      const int awardType = entry->AwardType.Value();
      const int count = entry->AwardCount.Value();
      int32_t payment = 0;
      const std::string reason = "raffle draw " + std::to_string(type) + " " + entry->Time.Value();
      // Award types other than 0 and 1 bypass the ledger and keep payment 0, but are still stored
      // as a waiting win and a record, so 0 alone does not mean an error.
      if (awardType == 0) payment = MyUserData::Instance().Ledger().Decide(PaymentKind::Coin, count, reason);
      if (awardType == 1) payment = MyUserData::Instance().Ledger().Decide(PaymentKind::Dollar, count, reason);
      if ((awardType == 0 || awardType == 1) && payment == 0)
        CM_LOG_ERROR(kTag, "raffle draw %d: the ledger refused the prize of %d", type, count);
      RaffleAwardWait* wait = pd.RaffleAwardWaits.AddLast();
      wait->Type = type;
      wait->AwardType = awardType;
      wait->AwardCount = count;
      wait->Name = entry->Name.Value();
      wait->Time = entry->Time.Value();
      wait->AwardCode = code;
      wait->PaymentId = payment;
      // Room is made before the new record is added, so the list ends at kMaxRecords at most; the
      // front is the oldest, since AddLast appends.
      while (pd.RaffleRecodeDatas.Count() >= kMaxRecords) {
        const std::vector<RaffleRecodeData*> records = pd.RaffleRecodeDatas.ToList();
        pd.RaffleRecodeDatas.Remove(records.front());
      }
      RaffleRecodeData* record = pd.RaffleRecodeDatas.AddLast();
      record->AwardName = entry->Name.Value();
      record->AwardCode = code;
      record->Time = entry->Time.Value();
    }
    // Removed after a loss too; otherwise EntryOfType would find the old codes again at the next
    // settlement. No read through `entry` may follow.
    pd.luckyDrawDatas.Remove(entry);
  }
  // Has to come before Commit, so that the result and the new start are stored together and the
  // ended period is not left due again.
  StartNextPeriod(draw, elapsed, random, now);
  if (!scope.Commit()) {
    CM_LOG_ERROR(kTag, "raffle draw %d: the settlement could not be stored; it runs again", type);
    return false;
  }
  if (won) *won = win;
  CM_LOG_INFO(kTag, "raffle draw %d settled (%s); next period from %s", type, win ? "won" : "no win",
              draw.Time.Value().c_str());
  return true;
}

// Works inside Settle's transaction and opens none itself. When a whole period was missed, a
// generated code dated one hour before the new start replaces the last code, even one that has
// just won.
void RaffleDraws::StartNextPeriod(LuckyDrawPoolData& draw, int64_t elapsed, engine::Random& random,
                                  const engine::DateTime& now) {
  const int type = draw.Type.Value();
  const std::optional<engine::DateTime> start = StartOf(draw.Time.Value());
  // A damaged start text starts the next period now.
  const engine::DateTime next = start ? start->AddSeconds(static_cast<double>(Advance(type, elapsed))) : now;
  draw.Time = next.ToString();
  if (const RaffleItemAwardData* prize = DrawPrize(type))
    SetPrize(draw, *prize);
  else
    CM_LOG_WARN(kTag, "raffle draw %d keeps the prize of the period before", type);
  if (MissedWhole(type, elapsed))
    SetLastCode(type, GeneratedCode(next.AddSeconds(-double(kHour)), random.Range(0, 10000)));
}

// One pass is enough after a long absence, because Advance skips the missed periods in one step. A
// settlement that could not be stored is not counted.
int RaffleDraws::SettleDue(engine::Random& random, const engine::DateTime& now) {
  int settled = 0;
  for (LuckyDrawPoolData* draw : Data().LuckyDrawPool.ToList())
    if (Settle(*draw, random, now)) ++settled;
  return settled;
}

std::string RaffleDraws::AddCode(LuckyDrawPoolData& draw, engine::Random& random, const engine::DateTime& now) {
  if (!TakesCode(draw)) return "";
  StoreTransaction scope;
  LuckyDrawData* entry = EntryOf(draw);
  int number = random.Range(0, 1000);
  if (entry && entry->LuckDrawCode.Count() > 0) {
    // Codes of one period increase: each is the last one's number plus 0 to 999.
    const std::string last = entry->LuckDrawCode.ToList().back()->Value();
    int base = 0;
    // Four characters hold the whole number, as six steps of at most 999 reach 5994. A last code
    // ending in 0950 and a random 500 give 1450.
    if (last.size() >= 4) std::sscanf(last.substr(last.size() - 4).c_str(), "%d", &base);
    number += base;
  }
  // The first code of a period creates its entry. EntryOf finds it by the copied start text, and
  // Settle pays from the copied prize.
  if (!entry) {
    entry = Data().luckyDrawDatas.AddLast();
    entry->AwardCode = draw.AwardCode.Value();
    entry->AwardCount = draw.AwardCount.Value();
    entry->AwardType = draw.AwardType.Value();
    entry->Time = draw.Time.Value();
    entry->Name = draw.Name.Value();
    entry->Type = draw.Type.Value();
    entry->Ratio = draw.Ratio.Value();
  }
  const std::string code = PlayerCode(now, number);
  *entry->LuckDrawCode.AddLast() = code;
  if (!scope.Commit()) return "";
  return code;
}

RaffleAwardWait* RaffleDraws::FirstWaiting() {
  const std::vector<RaffleAwardWait*> waits = Data().RaffleAwardWaits.ToList();
  return waits.empty() ? nullptr : waits.front();
}

// The payment id is read before Remove, since the wait belongs to the list and must not be used
// afterwards. A failed commit returns 0, just as a win without a ledger entry does.
int32_t RaffleDraws::ClaimWaiting(RaffleAwardWait* wait) {
  if (!wait) return 0;
  const int32_t payment = wait->PaymentId.Value();
  StoreTransaction scope;
  Data().RaffleAwardWaits.Remove(wait);
  return scope.Commit() ? payment : 0;
}

std::string RaffleDraws::LastCode(int type) {
  const std::vector<SString*> codes = Data().LastAwardCode.ToList();
  return type >= 0 && type < static_cast<int>(codes.size()) ? codes[static_cast<size_t>(type)]->Value() : "";
}

// The list is filled up to kKinds first so that the kind can serve as the index; a kind outside it
// is ignored.
void RaffleDraws::SetLastCode(int type, const std::string& code) {
  PlayerData& pd = Data();
  while (pd.LastAwardCode.Count() < kKinds) pd.LastAwardCode.AddLast();
  const std::vector<SString*> codes = pd.LastAwardCode.ToList();
  if (type >= 0 && type < static_cast<int>(codes.size())) *codes[static_cast<size_t>(type)] = code;
}
