/*
 * Applies gains, charges, redemptions and cash-out requests to the player record, and brings its
 * daily counters up to date at start. A change of coins, gems or tickets writes the new balance
 * first, then tests milestones or cash-out missions against it, and posts its event last.
 * Redemptions and cash-outs check the balance, then charge and file inside one StoreTransaction,
 * so both parts are kept or dropped together. Cash-out history lines are paired with requests by
 * the order they were added, so the request must be added before its line. The saved board and
 * skin fragments bypass the record and go to the store as JSON text.
 */
#include "game/data/MyUserData.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <limits>
#include <utility>
#include <vector>

#include "engine/scene/Log.h"
#include "engine/scene/Scene.h"
#include "game/analytics/ICMgr.h"
#include "game/analytics/ICPlayerGroup.h"
#include "game/config/GameConfigMgr.h"
#include "game/core/EventKey.h"
#include "game/core/EventManager.h"
#include "game/data/EntityType.h"
#include "game/data/PlayerTime.h"
#include "game/data/PrefsStorage.h"
#include "game/data/StoreTransaction.h"

namespace {
constexpr const char* kTag = "DATA";
// Real prize types are 0 to 11; Null (-1) lies outside this range and gets no entry in
// InitEntityData.
constexpr int32_t kEntityTypeCount = static_cast<int32_t>(EntityType::Lenght);

// Balances are 32-bit; a change that would overflow stops at the limit instead of wrapping.
int32_t SaturatedAdd(int32_t a, int32_t b) {
  // The sum is taken in 64 bits because signed 32-bit overflow is undefined: 2147483647 + 5 gives
  // 2147483652 here, which is then cut to 2147483647.
  const int64_t sum = static_cast<int64_t>(a) + b;
  if (sum > std::numeric_limits<int32_t>::max()) return std::numeric_limits<int32_t>::max();
  if (sum < std::numeric_limits<int32_t>::min()) return std::numeric_limits<int32_t>::min();
  return static_cast<int32_t>(sum);
}

// Dollar and gift-card balances likewise stop at the largest float instead of becoming infinite
// (which no store or driver answer can show); a change that is not a number changes nothing.
float SaturatedAdd(float a, float b) {
  // This must come before the clamp: a NaN passes through std::clamp unchanged and would then
  // spoil each later sum.
  if (!std::isfinite(b)) {
    CM_LOG_ERROR(kTag, "a balance change of %g is not a number; the balance stays %g", static_cast<double>(b),
                 static_cast<double>(a));
    return a;
  }
  // In double even two largest floats add up without overflow, so the clamp sees the true sum. The
  // result is rounded back to float, so a small change to a huge balance can vanish: 16777216 + 1
  // stays 16777216.
  const double sum = static_cast<double>(a) + b;
  const double limit = std::numeric_limits<float>::max();
  return static_cast<float>(std::clamp(sum, -limit, limit));
}

// False when there is no hub to take the event (it is then lost, and logged).
bool SendAnalytics(const std::string& key) {
  // True means only that the hub was handed the event; CheckMilestones relies on this to decide
  // whether a flag may be set.
  if (ICMgr* hub = ICMgr::Instance()) {
    hub->SendEvent(key, IcSdkEnum::All);
    return true;
  }
  CM_LOG_WARN(kTag, "no analytics hub; event %s not sent", key.c_str());
  return false;
}

// The same contract for an event that carries a value, such as the amount earned.
bool SendAnalytics(const std::string& key, const std::string& value) {
  if (ICMgr* hub = ICMgr::Instance()) {
    hub->SendEvent(key, value, IcSdkEnum::All);
    return true;
  }
  CM_LOG_WARN(kTag, "no analytics hub; event %s not sent", key.c_str());
  return false;
}

// Callers name T explicitly, so the type stored under "Count" is fixed per event: float for
// dollars and gift cards, int32_t for the rest. The count is the change asked for, even when the
// balance stopped at its limit and moved by less.
template <class T>
void PostCount(const char* eventKey, T count) {
  EventMessageArgs args;
  args.AddOrReplaceMessage("Count", count);
  EventManager::PostEvent(eventKey, args, true);
}

// One balance threshold with its "already reported" flag. The flag is a pointer to member, so the
// table can be constexpr and still be applied to the live record passed to CheckMilestones.
struct Milestone {
  SInt AnalysisInfoData::*flag;
  const char* name;
  int32_t threshold;
};

// The event names are the flag names. "285m" stands for 2,850,000 like "120m" for 1,200,000.
constexpr Milestone kCoinMilestones[] = {
    {&AnalysisInfoData::play_GoldBalance120m, "play_GoldBalance120m", 1200000},
    {&AnalysisInfoData::play_GoldBalance180m, "play_GoldBalance180m", 1800000},
    {&AnalysisInfoData::play_GoldBalance255m, "play_GoldBalance255m", 2550000},
    {&AnalysisInfoData::play_GoldBalance285m, "play_GoldBalance285m", 2850000},
};
// Each row is tested on its own, so the order of rows decides only the order in which events go
// out.
constexpr Milestone kGemMilestones[] = {
    {&AnalysisInfoData::play_GemBalance4000, "play_GemBalance4000", 4000},
    {&AnalysisInfoData::play_GemBalance6000, "play_GemBalance6000", 6000},
    {&AnalysisInfoData::play_GemBalance8500, "play_GemBalance8500", 8500},
    {&AnalysisInfoData::play_GemBalance9500, "play_GemBalance9500", 9500},
};

// One call can report several rows: a coin balance jumping from 0 to 2,000,000 sends both the 120m
// and the 180m event. A flag is never cleared here, so dropping below a threshold and climbing
// back sends nothing more.
template <size_t N>
void CheckMilestones(AnalysisInfoData& info, int32_t balance, const Milestone (&rows)[N]) {
  for (const Milestone& row : rows) {
    SInt& flag = info.*row.flag;
    // The flag is set only once the event has gone out, so a missing hub does not lose it.
    if (flag.Value() == 0 && balance >= row.threshold && SendAnalytics(row.name)) flag = 1;
  }
}

// May return null, after logging it; callers must test the result before use.
const BaseConfig* Tables() {
  const BaseConfig* config = GameConfigMgr::BaseConfig.get();
  if (config == nullptr) CM_LOG_ERROR(kTag, "the base table is not loaded");
  return config;
}
}  // namespace

// The order matters. The record is made first because the steps below read it, and the day count
// is brought up to date before IsOldUser is offered to others. The ledger receives a reference to
// this object while it is still being built.
MyUserData::MyUserData() {
  playerData = std::make_unique<PlayerData>(PlayerData::kRootKey);
  m_ledger = std::make_unique<PaymentLedger>(Store(), *this);
  First();
  InitUserDistinctionData();
  InitPlayADCountData();
  InitPlayGameData();
  // Analytics names and ad pacing ask through this whether the player is old.
  ICPlayerGroup::SetIsOldPlayer([this] { return IsOldUser(); });
  // The language table's lookups read the stored language (the tables load before the record).
  if (GameConfigMgr::languageConfig)
    GameConfigMgr::languageConfig->SetLanguageSource([this] { return playerData->Language.Value(); });
}

// Both callbacks capture `this`, so they are taken back before the record is destroyed; a later
// call would otherwise reach a dead object.
MyUserData::~MyUserData() {
  ICPlayerGroup::SetIsOldPlayer(nullptr);
  if (GameConfigMgr::languageConfig) GameConfigMgr::languageConfig->SetLanguageSource(nullptr);
}

// Dereferenced without a test, so PlayerData::prefsStorage must be set before this object is made.
StorageBase& MyUserData::Store() const { return *PlayerData::prefsStorage; }

// ---- balances -------------------------------------------------------------------------------

void MyUserData::ChangeCoin(int32_t num) {
  // Only gains are tested against coin missions (kind 2) and reported as earnings; a charge or a
  // zero change skips both but still posts UpdateCoin.
  PlayerData& pd = *playerData;
  pd.CoinNum = SaturatedAdd(pd.CoinNum.Value(), num);
  if (num > 0) {
    CheckCashOutDataState(pd.CoinNum.Value(), 2);
    SendAnalytics(IsOldUser() ? "play_old_WinGold" : "play_new_WinGold", std::to_string(num));
  }
  // Runs after charges too, which gives a milestone that found no hub earlier another try while
  // the balance is still high enough.
  CheckCoinMilestones();
  PostCount<int32_t>(EventKey::UpdateCoin, num);
}

// Follows ChangeCoin, but no cash-out mission is tested against gems.
void MyUserData::ChangeDia(int32_t num) {
  PlayerData& pd = *playerData;
  pd.DiaNum = SaturatedAdd(pd.DiaNum.Value(), num);
  if (num > 0) SendAnalytics(IsOldUser() ? "play_old_WinGem" : "play_new_WinGem", std::to_string(num));
  CheckGemMilestones();
  PostCount<int32_t>(EventKey::UpdateDia, num);
}

// Stars change without an event or a milestone check, so a view showing them has to be refreshed
// some other way.
void MyUserData::ChangeStar(int32_t num) { playerData->StarNum = SaturatedAdd(playerData->StarNum.Value(), num); }

void MyUserData::ChangeDollar(float num) {
  playerData->DollarsNum = SaturatedAdd(playerData->DollarsNum.Value(), num);
  PostCount<float>(EventKey::UpdateDollar, num);
}

void MyUserData::ChangeTicket(int32_t num) {
  PlayerData& pd = *playerData;
  // The mission check takes the balance, not the change. Running it after a spend as well does no
  // harm, since a mission can only go from open to done.
  pd.TicketNum = SaturatedAdd(pd.TicketNum.Value(), num);
  CheckCashOutDataState(pd.TicketNum.Value(), 1);
  PostCount<int32_t>(EventKey::UpdateTicket, num);
}

void MyUserData::ChangeAmazon(float num) {
  playerData->AmazonNum = SaturatedAdd(playerData->AmazonNum.Value(), num);
  PostCount<float>(EventKey::UpdateAmazon, num);
}

void MyUserData::ChangeScratchCard(int32_t num) {
  playerData->ScratchCardNum = SaturatedAdd(playerData->ScratchCardNum.Value(), num);
}

// The comparison is strict: with a UserDistinction of 3, a player with 3 days is still new and one
// with 4 is old. Without constant data the limit is 0, so the player is old from day count 1.
bool MyUserData::IsOldUser() const {
  const ConstData* constData = GameConfigMgr::constData.get();
  const int32_t distinction = constData != nullptr ? constData->UserDistinction : 0;
  return distinction < playerData->UserDistinctionData.days.Value();
}

void MyUserData::CheckCoinMilestones() {
  CheckMilestones(playerData->AnalysisInfoData, playerData->CoinNum.Value(), kCoinMilestones);
}

void MyUserData::CheckGemMilestones() {
  CheckMilestones(playerData->AnalysisInfoData, playerData->DiaNum.Value(), kGemMilestones);
}

// ---- sign-in, skins, redemptions ------------------------------------------------------------

void MyUserData::SignIn() {
  // Stored DayCount stays within 0 to 6: the seventh sign-in raises it to 7, which adds a week and
  // returns it to 0. The previous SignInTime is not consulted, so the caller must make sure that
  // today has not been signed yet.
  PlayerRecord::SignInData& signIn = playerData->SignInData;
  signIn.SignInTime = PlayerTime::NowText();
  signIn.DayCount = signIn.DayCount.Value() + 1;
  if (signIn.DayCount.Value() >= 7) {
    signIn.WeekCount = signIn.WeekCount.Value() + 1;
    signIn.DayCount = 0;
  }
}

// Calling this again for the same game leaves the existing set and its collected fragments alone.
void MyUserData::SetAwardData(int32_t awardType) {
  auto& sets = playerData->SkinDatas;
  if (sets.Find([&](const PlayerRecord::SkinData& s) { return s.AwardType.Value() == awardType; })) return;
  const BaseConfig* config = Tables();
  const SkinAwardData* skins = config != nullptr ? config->GetSkinAwardData(awardType) : nullptr;
  if (skins == nullptr) {
    // An empty set would break every later draw from the sets, so none is made.
    CM_LOG_ERROR(kTag, "no skins of award type %d in the skin table; no skin set made", awardType);
    return;
  }
  PlayerRecord::SkinData* set = sets.AddLast();
  set->AwardType = awardType;
  // Index keeps the skin's place in the table.
  for (size_t j = 0; j < skins->AAA.size(); ++j) {
    SkinNeedData* need = set->NeedDatas.AddLast();
    need->AwardName = skins->AAA[j].Name;
    need->Number = 0.0f;
    need->Index = static_cast<int32_t>(j);
    need->AwardType = awardType;
  }
}

// Adds to the entries that match both game and name. An unknown game or name changes nothing, and
// no upper limit is applied.
void MyUserData::AddSkinFrag(int32_t awardType, const std::string& name, float num) {
  for (PlayerRecord::SkinData* set : playerData->SkinDatas.ToList()) {
    if (set->AwardType.Value() != awardType) continue;
    for (SkinNeedData* need : set->NeedDatas.ToList())
      if (need->AwardName.Value() == name) need->Number = need->Number.Value() + num;
  }
}

// Only files the request: it charges nothing and does not look for an earlier one. RedeemSkin does
// both around it.
void MyUserData::CashSkin(const SkinNeedData& data) {
  CashSkinData* cash = playerData->CashSkinDatas.AddLast();
  cash->AwardType = data.AwardType.Value();
  cash->FirstTime = PlayerTime::NowText();
  cash->SkinName = data.AwardName.Value();
}

// Game, amount and currency together form the key GetCashGameCoinData searches by, so all three
// have to be stored as given.
void MyUserData::CashGameCoin(int32_t type, const CoinData& data) {
  CashGameCoinData* cash = playerData->CashGameCoinDatas.AddLast();
  cash->AwardType = type;
  cash->NeedType = data.CashType;
  cash->CoinCount = data.Number;
  cash->FirstTime = PlayerTime::NowText();
}

// Null means this skin of this game was never requested; RedeemSkin takes that as leave to file.
CashSkinData* MyUserData::GetCashSkinData(const SkinNeedData& data) const {
  return playerData->CashSkinDatas.Find([&](const CashSkinData& c) {
    return c.AwardType.Value() == data.AwardType.Value() && c.SkinName.Value() == data.AwardName.Value();
  });
}

CashGameCoinData* MyUserData::GetCashGameCoinData(int32_t type, const CoinData& data) const {
  return playerData->CashGameCoinDatas.Find([&](const CashGameCoinData& c) {
    return c.AwardType.Value() == type && c.CoinCount.Value() == data.Number && c.NeedType.Value() == data.CashType;
  });
}

PlayerCashData* MyUserData::GetPlayerCashData(int32_t type) {
  PlayerCashData* found = nullptr;
  // The loop does not stop at a match, so the last element of the game wins.
  for (PlayerCashData* details : playerData->PlayerCashDatas.ToList())
    if (details->AwardType.Value() == type) found = details;
  if (found != nullptr) return found;
  // The new element belongs to that game at once, so a later lookup finds it instead of adding
  // another (and another game's blank element is never taken for game 0's).
  PlayerCashData* made = playerData->PlayerCashDatas.AddLast();
  made->AwardType = type;
  return made;
}

namespace {
// The stars of a redemption leave the balance and the card pick's star counter together.
void ChargeStars(MyUserData& user, int32_t stars) {
  // The two can differ, so only the counter needs a floor: charging 5 from a balance of 10 and a
  // counter of 3 leaves 5 and 0. The balance has no floor here; callers check it first.
  user.ChangeStar(-stars);
  SInt& counter = user.playerData->CardStarNum;
  counter = std::max(0, counter.Value() - stars);
}
}  // namespace

// The test for `stars` above 0 matters because a negative price would add stars. The transaction
// opens only after the checks, so a refusal writes nothing.
bool MyUserData::RedeemSkin(const SkinNeedData& skin, int32_t stars) {
  if (stars <= 0 || playerData->StarNum.Value() < stars || GetCashSkinData(skin) != nullptr) return false;
  StoreTransaction transaction;
  ChargeStars(*this, stars);
  CashSkin(skin);
  if (!transaction.Commit()) {
    CM_LOG_WARN(kTag, "skin request %s could not be stored; no star was charged", skin.AwardName.Value().c_str());
    return false;
  }
  return true;
}

// Works like RedeemSkin, but a request counts as a duplicate only if game, amount and currency all
// match; the same amount paid in the other currency is a separate request.
bool MyUserData::RedeemGameCoin(int32_t type, const CoinData& package, int32_t stars) {
  if (stars <= 0 || playerData->StarNum.Value() < stars || GetCashGameCoinData(type, package) != nullptr) return false;
  StoreTransaction transaction;
  ChargeStars(*this, stars);
  CashGameCoin(type, package);
  if (!transaction.Commit()) {
    CM_LOG_WARN(kTag, "currency request %d x%d could not be stored; no star was charged", type, package.Number);
    return false;
  }
  return true;
}

void MyUserData::AddPlayGameTimeLenght() {
  playerData->PlayGameData.lenght = SaturatedAdd(playerData->PlayGameData.lenght.Value(), 5);
}

// ---- cash-out -------------------------------------------------------------------------------

GameCashOutData* MyUserData::GetGameCashOutData(int32_t count, int32_t NeedType) const {
  // One amount can be requested from several balances, so both values must match. The newest match
  // is returned, or null.
  GameCashOutData* found = nullptr;
  for (GameCashOutData* request : playerData->GameCashOutDatas.ToList())
    if (request->CashOutCount.Value() == count && request->NeedType.Value() == NeedType) found = request;
  return found;
}

// Neither charges nor sets the e-mail; FileCashOutRequest does both. State 0 marks the first
// mission as open, which CheckCashOutDataState looks for.
void MyUserData::AddGameCashOutData(int32_t cashOutMethod, const CashOutData& data) {
  GameCashOutData* request = playerData->GameCashOutDatas.AddLast();
  request->NeedType = data.CashOutNeedType;
  request->NeedNumber = data.NeedNumber;
  request->State = 0;
  request->CashOutCount = data.CashOutCount;
  request->CashOutMethod = cashOutMethod;
  request->Task1Type = data.type;
  const auto [low, high] = data.GetQueueNumber();
  // Without a running scene there is no random source, so the queue starts at the low end of its
  // range.
  engine::Scene* scene = engine::Scene::Current();
  request->PeopleCount = scene != nullptr ? scene->GetRandom().Range(low, high) : low;
  request->AllTime = data.time;
  // A $500 request also starts the scratch-card grant. There is one grant record, so a further
  // $500 request overwrites its count and time.
  if (data.CashOutCount == 500) {
    const BaseConfig* config = Tables();
    ScratchCardTicketData& grant = playerData->ScratchCardTicketData;
    grant.Count = config != nullptr ? config->ScratchCardConfig.FirstDay : 0;
    grant.Time = PlayerTime::NowText();
    grant.State = 1;
  }
}

// These types must agree with the cases in CashOutBalance and the charge branches in
// FileCashOutRequest. A type added only here would be charged in coins there.
bool MyUserData::IsCashOutNeedType(int32_t needType) { return needType == 0 || needType == 3 || needType == 4; }

// A double holds both int32_t and float values exactly, so comparing with a price loses nothing.
double MyUserData::CashOutBalance(int32_t needType) const {
  switch (needType) {
    case 0: return playerData->CoinNum.Value();
    case 3: return playerData->DollarsNum.Value();
    case 4: return playerData->AmazonNum.Value();
    default: return 0.0;
  }
}

// A price of 0 or less is refused up front, because charging a negative price would raise the
// balance.
bool MyUserData::FileCashOutRequest(int32_t cashOutMethod, const CashOutData& option, const std::string& email) {
  const int32_t type = option.CashOutNeedType;
  if (!IsCashOutNeedType(type) || option.NeedNumber <= 0) {
    CM_LOG_ERROR(kTag, "cash-out option $%d cannot be paid with need type %d", option.CashOutCount, type);
    return false;
  }
  if (CashOutBalance(type) < static_cast<double>(option.NeedNumber)) return false;
  StoreTransaction transaction;
  // The row's own balance pays the row's NeedNumber; CashOutCount is the dollar value asked for.
  if (type == 3) ChangeDollar(-static_cast<float>(option.NeedNumber));
  else if (type == 4) ChangeAmazon(-static_cast<float>(option.NeedNumber));
  else ChangeCoin(-option.NeedNumber);
  // The next line sets the e-mail on the last request in the list, so nothing may be appended
  // between the two.
  AddGameCashOutData(cashOutMethod, option);
  playerData->GameCashOutDatas.ToList().back()->Email = email;
  // Must follow the new request: the history starts a line when it counts more requests than
  // lines. With one earlier $100 request and its line, a second makes 2 against 1, and a new line
  // starts.
  AddCashOutRecordDatas(option.CashOutCount);
  // A scope that cannot reach the file is undone in memory as well: no charge, no request.
  if (!transaction.Commit()) {
    CM_LOG_WARN(kTag, "cash-out request $%d could not be stored; nothing was charged", option.CashOutCount);
    return false;
  }
  return true;
}

void MyUserData::CheckCashOutDataState(int32_t number, int32_t type) {
  const BaseConfig* config = nullptr;
  for (GameCashOutData* request : playerData->GameCashOutDatas.ToList()) {
    // Only requests still in state 0 with this kind of mission are looked at, so finished ones are
    // never set back.
    if (request->State.Value() != 0 || request->Task1Type.Value() != type) continue;
    // The table is fetched only once a matching request turns up, so ordinary coin gains log no
    // error when the table is missing.
    if (config == nullptr && (config = Tables()) == nullptr) return;
    const CashOutData* option = config->GetCashOutData(request->CashOutCount.Value(), request->NeedType.Value());
    if (option == nullptr) {
      CM_LOG_ERROR(kTag, "no cash-out option $%d with need type %d for a stored request; its mission stays open",
                   request->CashOutCount.Value(), request->NeedType.Value());
      continue;
    }
    // Reaching the target exactly is enough: with a task1 of 50, a count of 50 completes the
    // mission and 49 does not.
    if (number >= option->task1) request->State = 1;
  }
}

// Requests and history lines of one amount are both append-only and made in the same order (a
// request is filed, then its line started), so the k-th request of an amount owns the k-th line of
// that amount. Matching by amount alone would let two requests of one amount (two need types)
// stamp each other's line, and a later request of a finished amount restamp the finished line.
void MyUserData::AddCashOutRecordDatas(int32_t Count) {
  // Both lists keep stored order, which is what makes index k mean the same request and line
  // below.
  std::vector<GameCashOutData*> requests;
  for (GameCashOutData* request : playerData->GameCashOutDatas.ToList())
    if (request->CashOutCount.Value() == Count) requests.push_back(request);
  std::vector<CashOutRecordData*> lines;
  for (CashOutRecordData* line : playerData->CashOutRecordDatas.ToList())
    if (line->DollarCount.Value() == Count) lines.push_back(line);

  const std::string now = PlayerTime::NowText();
  // Fills the time of the next stage and moves the line on by one: state 1 gets SecondTime and
  // becomes 2, state 2 gets ThirdTime and becomes 3. It must not be called on a line already at 3.
  auto stamp = [&](CashOutRecordData& line) {
    (line.State.Value() == 1 ? line.SecondTime : line.ThirdTime) = now;
    line.State = line.State.Value() + 1;
  };

  // A new line starts when a request has none yet. It also starts when there are no requests and
  // the last line of this amount is finished or does not exist.
  if (requests.size() > lines.size() || requests.empty()) {
    if (requests.empty() && !lines.empty() && lines.back()->State.Value() < 3) {
      stamp(*lines.back());  // a line with no stored request: advance it as the history shows it
      return;
    }
    CashOutRecordData* line = playerData->CashOutRecordDatas.AddLast();
    line->DollarCount = Count;
    line->FirstTime = now;
    line->State = 1;
    return;
  }
  // Here there are at least as many lines as requests, so lines[k] exists. Each call stamps one
  // line, the oldest that lags: a line at 1 whose request is at 3 needs two calls, one for
  // SecondTime and one for ThirdTime.
  for (size_t k = 0; k < requests.size(); ++k) {
    // Stage a line should show for its request's state: filed 1, in the queue 2, finished 3.
    const int32_t state = requests[k]->State.Value();
    // Request states 0 and 1 both map to stage 1, so completing the first mission does not move
    // the history.
    const int32_t stage = state >= 3 ? 3 : (state == 2 ? 2 : 1);
    if (lines[k]->State.Value() < stage) {
      stamp(*lines[k]);
      return;
    }
  }
  CM_LOG_WARN(kTag, "cash-out history of $%d is already up to date; nothing stamped", Count);
}

// First() looks for the value 2 at the next start and then restarts the appraisal's time and run
// time.
void MyUserData::AppriseState(int32_t state) { playerData->AppraiseData.ClickState = state; }

// ---- prize fragments ------------------------------------------------------------------------

// Types already present are not added again, so a first start cut short halfway is completed
// rather than doubled.
void MyUserData::InitEntityData() {
  for (int32_t type = 0; type < kEntityTypeCount; ++type) {
    if (playerData->EntityDatas.Find([&](const EntityData& e) { return e.EntityType.Value() == type; })) continue;
    EntityData* entity = playerData->EntityDatas.AddLast();
    entity->EntityType = type;
    entity->Count = 0.0f;
  }
}

void MyUserData::ChangeEntityBubbleType(int32_t type, int32_t index) {
  // The list holds pointers to the stored slots, so setting one below changes the record itself.
  // The index is checked, but the type is stored as given.
  std::vector<SInt*> slots = playerData->UIBubbleItemTypes.ToList();
  if (index < 0 || static_cast<size_t>(index) >= slots.size()) {
    CM_LOG_ERROR(kTag, "gift-bubble slot %d does not exist (%zu slots)", index, slots.size());
    return;
  }
  slots[static_cast<size_t>(index)]->SetValue(type);
}

// Adds nothing when the type has no entry, so InitEntityData must have run first.
void MyUserData::AddEntityFragmentCount(int32_t type, float count) {
  for (EntityData* entity : playerData->EntityDatas.ToList())
    if (entity->EntityType.Value() == type) entity->Count = entity->Count.Value() + count;
}

// Null when the type has no entry; with several, the last one is returned.
EntityData* MyUserData::GetEntityData(int32_t type) const {
  EntityData* found = nullptr;
  for (EntityData* entity : playerData->EntityDatas.ToList())
    if (entity->EntityType.Value() == type) found = entity;
  return found;
}

// ---- saved board ----------------------------------------------------------------------------

void MyUserData::SaveCubeDatas(const CubeDatas& data) { Store().SetSrting(kCubeDatasKey, data.ToJson()); }

// An empty board that was saved still comes back as a board with no cubes; nullopt is left for no
// entry or damaged text.
std::optional<CubeDatas> MyUserData::GetCubeDatas() const {
  const std::string text = Store().GetSrting(kCubeDatasKey, "");
  if (text.empty()) return std::nullopt;
  std::optional<CubeDatas> board = CubeDatas::FromJson(text);
  if (!board) CM_LOG_WARN(kTag, "saved board is not readable; a fresh board starts");
  return board;
}

// After this, GetCubeDatas finds no text and returns nullopt without a warning.
void MyUserData::ClearCubeData() { Store().Delete(kCubeDatasKey); }

void MyUserData::SaveSkinFragmetDatas(const SkinFragmentDatas& data) {
  Store().SetSrting(kSkinFragmentDatasKey, data.ToJson());
}

// No entry is the normal case and stays silent; only text that fails to parse is logged.
std::optional<SkinFragmentDatas> MyUserData::GetSkinFragmetDatas() const {
  const std::string text = Store().GetSrting(kSkinFragmentDatasKey, "");
  if (text.empty()) return std::nullopt;
  std::optional<SkinFragmentDatas> fragments = SkinFragmentDatas::FromJson(text);
  if (!fragments) CM_LOG_WARN(kTag, "saved skin fragments are not readable; none are restored");
  return fragments;
}

// ---- start of the run -----------------------------------------------------------------------

void MyUserData::First() {
  PlayerData& pd = *playerData;
  if (pd.AppraiseData.ClickState.Value() == 2) {
    pd.AppraiseData.Time = PlayerTime::NowText();
    pd.AppraiseData.runTime = 0.0f;
  }
  // The flag is a store entry of its own, and any text that is not empty counts as set.
  if (Store().GetSrting(kIsFirstKey, "").empty()) {
    // The prize types go first: a start cut short before the flag is written completes them next
    // time instead of never having them.
    InitEntityData();
    Store().SetSrting(kIsFirstKey, "1");
  }
  // The rest is the daily bubble refill, so a second start on the same day keeps what is left.
  if (PlayerTime::CheckIsCurDay(pd.BubbleCount.time.Value())) return;
  const BaseConfig* config = Tables();
  if (config == nullptr) return;
  // The date is stamped only once the table is at hand; stamping it earlier would make a start
  // without the table use up the day's refill.
  pd.BubbleCount.time = PlayerTime::NowText();
  pd.BubbleCount.Count = config->EntityBaseConfig.BubbleCount;
}

void MyUserData::InitUserDistinctionData() {
  ::UserDistinctionData& d = playerData->UserDistinctionData;
  // Counts days on which the game was started, not days gone by: a first start on Monday gives 0,
  // and the next one on Thursday gives 1.
  if (d.time.Value().empty()) {
    d.time = PlayerTime::NowText();
    d.days = 0;
  } else if (!PlayerTime::CheckIsCurDay(d.time.Value())) {
    d.time = PlayerTime::NowText();
    d.days = SaturatedAdd(d.days.Value(), 1);
  }
}

void MyUserData::InitPlayADCountData() {
  // The same steps as for the day count: 0 at the first start, then one more at the first start on
  // a different day.
  EveryDayUpdateData& d = playerData->PlayADCountData;
  if (d.time.Value().empty()) {
    d.time = PlayerTime::NowText();
    d.Count = 0;
  } else if (!PlayerTime::CheckIsCurDay(d.time.Value())) {
    d.time = PlayerTime::NowText();
    d.Count = SaturatedAdd(d.Count.Value(), 1);
  }
}

void MyUserData::InitPlayGameData() {
  ::PlayGameData& d = playerData->PlayGameData;
  // A restart on the same day keeps the play time, so 40 seconds played earlier go on from 40; the
  // first start on another day begins at 0.
  if (d.Time.Value().empty() || !PlayerTime::CheckIsCurDay(d.Time.Value())) {
    d.Time = PlayerTime::NowText();
    d.lenght = 0;
  }
}
