/*
 * Drives a run around the cubes: it starts the session once attribution has answered, counts play
 * time and the rating reminder, and hands merge rewards and payments to the window and icon layers
 * through hooks. Awake refills the offer queue from the store and wires the callbacks that lead
 * through AdminServerCalls to the start events. An offer then goes from CheckChance into the queue
 * and its stored copy, and leaves both in CheckOpenAwardPanel when the screen is free. Queue and
 * stored copy have to change together, because the next run is rebuilt from the stored one.
 */
#include "game/play/DiceCtrlCenter.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "engine/scene/DateTime.h"
#include "engine/scene/Log.h"
#include "engine/scene/Random.h"
#include "engine/scene/Scene.h"
#include "game/ads/ADNumberAllowance.h"
#include "game/ads/InsertADPacing.h"
#include "game/play/AdminServerCalls.h"
#include "game/analytics/AttributionStartup.h"
#include "game/analytics/ICEventNames.h"
#include "game/analytics/ICMgr.h"
#include "game/analytics/ServerHttp.h"
#include "game/config/GameConfigMgr.h"
#include "game/core/GameMain.h"
#include "game/ui/framework/LanguageManager.h"
#include "game/core/EventKey.h"
#include "game/core/EventManager.h"
#include "game/data/MyUserData.h"
#include "game/data/StoreTransaction.h"
#include "game/play/PlayHooks.h"
#include "game/play/PlayRules.h"
#include "game/play/SkinFragment.h"
#include "game/data/SkinFragmentDatas.h"
#include "game/data/VectorText.h"

namespace {
// Lets ADNumberAllowance work directly on the player's ADData. It keeps a reference, so it is
// built on the stack for one call and must not outlive the player data.
class AllowanceStore final : public ADNumberAllowance::Store {
 public:
  explicit AllowanceStore(ADData& data) : m_data(data) {}
  std::string GetTimeData() const override { return m_data.TimeData.Value(); }
  void SetTimeData(const std::string& text) override { m_data.TimeData = text; }
  int GetCurADNum() const override { return m_data.CurADNum.Value(); }
  void SetCurADNum(int value) override { m_data.CurADNum = value; }

 private:
  ADData& m_data;
};
}  // namespace

// m_pacing exists from construction, so it is used without a null check; m_admin is made in Awake
// and is tested before use.
DiceCtrlCenter::DiceCtrlCenter() : m_pacing(std::make_unique<InsertADPacing>()) {}
// Defined here because the header only forward-declares the types the two unique_ptr members
// delete.
DiceCtrlCenter::~DiceCtrlCenter() = default;

void DiceCtrlCenter::Awake() {
  // Has to come before the first CheckChance: StoreOffers rewrites the stored list from the queue,
  // so an offer added to a still empty queue would wipe those of the last run.
  RestoreOffers();
  if (OpenLoadPanelHook) OpenLoadPanelHook();
  AdminServerCalls::Hooks hooks;
  // The callbacks hold a weak reference because the two in AttributionStartup are static and can
  // be called after this controller is gone; they then do nothing.
  engine::WeakRef<DiceCtrlCenter> self = this;
  hooks.pause = [] {
    if (HoldStartPauseHook && HoldStartPauseHook()) return;
    if (GameMain::Ins) GameMain::Ins->ChangeState(GameState::Pause);
  };
  hooks.switchDecided = [self](bool isChina) {
    DiceCtrlCenter* center = self.Get();
    if (!center) return;
    // Set before the events go out, since DiceLauncher::GameStart reads IsChina to decide whether
    // fragments are placed.
    center->IsChina = isChina;
    EventManager::PostEvent(EventKey::StartLoad);
    EventManager::PostEvent(EventKey::GameStart);
    if (MyUserData::Instance().playerData->AppraiseData.ClickState.Value() == 2) center->StartShowApprise();
  };
  hooks.fallback = [] {
    return GameConfigMgr::BaseConfig ? InsertADPacing::FallbackFrom(*GameConfigMgr::BaseConfig) : InsertADPacing::Config{};
  };
  m_admin = std::make_unique<AdminServerCalls>(ServerHttp::Default(), *m_pacing, std::move(hooks));
  AttributionStartup::SeccesscallBack = [self] {
    if (DiceCtrlCenter* center = self.Get()) center->SetStart();
  };
  AttributionStartup::FailcallBack = [self] {
    if (DiceCtrlCenter* center = self.Get()) center->FailSetStart();
  };
  // Added after m_admin and both callbacks are in place, so an answer that arrives during its
  // creation finds them ready.
  if (!GetObject().GetComponent<AttributionStartup>()) GetObject().AddComponent<AttributionStartup>();
}

void DiceCtrlCenter::SetStart() {
  if (m_admin) m_admin->SetStart();
}

void DiceCtrlCenter::FailSetStart() {
  CM_LOG_DEBUG("PLAY", "attribution failed (organic %d)", AttributionStartup::IsOrganic ? 1 : 0);
  if (m_admin) m_admin->FailSetStart();
}

bool DiceCtrlCenter::IsRunStarted() const { return m_admin && m_admin->isStart; }

void DiceCtrlCenter::StartShowApprise() {
  AppriseShowTimer = PlayRules::kRatingReminderDelay;
  // False means the countdown in Update is running; true means it is spent or was not started.
  ShowApprise = false;
}

void DiceCtrlCenter::Start() {
  if (ICMgr* ic = ICMgr::Instance()) ic->SendEvent(ICEventNames::FlowLoad());
  // The player's language: the device language, unless the player chose another one already.
  const auto* base = GameConfigMgr::BaseConfig.get();
  PlayerData& data = *MyUserData::Instance().playerData;
  if (base && !base->SuportLanguafes.empty()) {
    const std::string& first = base->SuportLanguafes.front().Language;
    // A stored language equal to the first listed one counts as no choice yet. If the device
    // language is not in the list, the stored one stays.
    if (data.Language.Value() == first) {
      for (const auto& row : base->SuportLanguafes) {
        if (row.Language == GameMain::SystemLanguage) {
          data.Language = row.Language;
          LanguageManager::Instance(GetScene())->SentEvent();
          break;
        }
      }
    }
    // Two fonts: the first for the default language, the second (the condensed cut, for the
    // other languages' longer texts) otherwise.
    CurFont = data.Language.Value() == first ? "Default" : "Fallback";
    LanguageManager::Instance(GetScene())->LanguageChangeFont(CurFont);
  }
}

void DiceCtrlCenter::Update() {
  const float dt = GetScene().GetTime().deltaTime;
  // No window closes after the main screen opens at start; the restored offers start by themselves.
  if (m_restoredOffers && PanelCount() == PlayRules::kFreeScreenPanelCount) {
    // Cleared at once, so the opening is scheduled a single time and not again on each frame the
    // screen stays free.
    m_restoredOffers = false;
    CheckOpenAwardPanel();
  }
  playgameTimeLenghtTimer += dt;
  if (playgameTimeLenghtTimer >= PlayRules::kPlayTimeTick) {
    // Reset to zero rather than reduced by the tick, so the overshoot is dropped and one long
    // frame still counts as one tick.
    playgameTimeLenghtTimer = 0.0f;
    MyUserData::Instance().AddPlayGameTimeLenght();
  }
  m_pacing->UpdateRefreshInsertAD(dt, MyUserData::Instance().IsOldUser());
  // ClickState is tested every frame, so the countdown stops as soon as it is no longer 2.
  if (!ShowApprise && MyUserData::Instance().playerData->AppraiseData.ClickState.Value() == 2) {
    AppriseShowTimer -= dt;
    if (AppriseShowTimer <= 0.0f) {
      ShowApprise = true;
      if (PlayHooks::OpenAppraisePanel) PlayHooks::OpenAppraisePanel();
    }
  }
}

int DiceCtrlCenter::GetADNumber() const {
  AllowanceStore store(MyUserData::Instance().playerData->ADData);
  // Read can also write: on a new day it refills the allowance through the store, so this const
  // getter may change player data.
  return ADNumberAllowance::Read(store, const_cast<DiceCtrlCenter*>(this)->GetScene().GetClock().Now());
}

void DiceCtrlCenter::SetADNumber(int value) {
  AllowanceStore store(MyUserData::Instance().playerData->ADData);
  // Settle today's refill first: a value written before the day's first read would otherwise be
  // overwritten by that refill.
  ADNumberAllowance::Read(store, GetScene().GetClock().Now());
  ADNumberAllowance::Write(store, value);
}

// With the hook, num is passed on unchecked; without it, only a positive num is paid, decided and
// settled in one go.
void DiceCtrlCenter::CreateUICoinFlyEffect(int num, const glm::vec3& pos, bool isUI) {
  if (FlyRewardHook)
    FlyRewardHook(FlyEffectType::CoinFly, static_cast<float>(num), pos, isUI);
  else if (num > 0)
    MyUserData::Instance().Ledger().Settle(MyUserData::Instance().Ledger().Decide(PaymentKind::Coin, num, "coin icons"));
}

// The ledger entry must already be decided; this call only brings about its settlement.
void DiceCtrlCenter::FlyPayment(int32_t ledgerId, const glm::vec3& pos, bool isUI) {
  if (PlayHooks::FlyPayment)
    PlayHooks::FlyPayment(ledgerId, pos, isUI);
  else
    MyUserData::Instance().Ledger().Settle(ledgerId);
}

void DiceCtrlCenter::CheckChance(const ChanceData& data) {
  ChanceDatas.push_back(data);
  StoreOffers();
  CheckOpenAwardPanel();
}

void DiceCtrlCenter::StoreOffers() {
  SLinkList<ChanceOfferData>& stored = MyUserData::Instance().playerData->ChanceDatas;
  // Clearing and refilling form one transaction, so a half-written list is not kept. A merge gets
  // here with its own StoreTransaction open, so the scopes nest.
  StoreTransaction scope;
  // Walks the result of ToList() because the loop removes nodes from the stored list itself.
  for (ChanceOfferData* old : stored.ToList()) stored.Remove(old);
  for (const ChanceData& offer : ChanceDatas) {
    ChanceOfferData* row = stored.AddLast();
    row->Type = offer.Type;
    row->Number = offer.Number;
    row->IsFirst = offer.IsFirst ? 1 : 0;
  }
}

void DiceCtrlCenter::RestoreOffers() {
  ChanceDatas.clear();
  MyUserData::Instance().playerData->ChanceDatas.ForEach([this](const ChanceOfferData& row) {
    ChanceDatas.emplace_back(row.Type.Value(), row.Number.Value(), row.IsFirst.Value() != 0);
    return true;
  });
  m_restoredOffers = !ChanceDatas.empty();
  if (m_restoredOffers) CM_LOG_INFO("PLAY", "%zu reward offers of the last run queued again", ChanceDatas.size());
}

void DiceCtrlCenter::CheckOpenAwardPanel() {
  if (ChanceDatas.empty() || PanelCount() != PlayRules::kFreeScreenPanelCount) return;
  GetScene().GetScheduler().After(this, PlayRules::kOfferDelay, [this] {
    // Checked again because things may change during the delay. Two quick offers schedule two
    // calls: the first opens a window, the second then finds the screen taken and leaves its offer
    // queued for a later call.
    if (ChanceDatas.empty() || PanelCount() != PlayRules::kFreeScreenPanelCount) return;
    const ChanceData offer = ChanceDatas.front();
    ChanceDatas.pop_front();
    // The offer leaves the store before its window opens, so one that no window accepts is dropped
    // with a warning instead of blocking those behind it.
    StoreOffers();
    const bool opened = PlayHooks::OpenChancePanel && PlayHooks::OpenChancePanel(offer.Type, offer.Number, offer.IsFirst);
    if (!opened) CM_LOG_WARN("PLAY", "没有类型为%d的幸运奖励", offer.Type);
  });
}

void DiceCtrlCenter::SaveFragments() {
  SkinFragmentDatas list;
  // Fragments that no longer exist are skipped in the saved list, though their empty references
  // stay in SkinFragItems.
  for (const auto& ref : SkinFragItems)
    if (SkinFragment* f = ref.Get()) list.Add(f->GetTransform().GetPosition(), f->isFirst, f->index);
  MyUserData::Instance().SaveSkinFragmetDatas(list);
}

// Position and index must be set before this call, because the save reads them at once. Duplicates
// are refused, so a single erase is enough on removal.
void DiceCtrlCenter::AddFragMentItem(SkinFragment* item) {
  if (!item) return;
  if (std::find(SkinFragItems.begin(), SkinFragItems.end(), item) != SkinFragItems.end()) return;
  SkinFragItems.emplace_back(item);
  SaveFragments();
}

void DiceCtrlCenter::RemoveFragMentItem(SkinFragment* item) {
  auto it = std::find(SkinFragItems.begin(), SkinFragItems.end(), item);
  if (it == SkinFragItems.end()) return;
  SkinFragItems.erase(it);
  SaveFragments();
}

glm::vec3 DiceCtrlCenter::Ve3Parse(const std::string& ve3Str) { return VectorText::Ve3Parse(ve3Str); }
glm::quat DiceCtrlCenter::QuaternionParse(const std::string& ve3Str) { return VectorText::QuaternionParse(ve3Str); }

bool DiceCtrlCenter::CheckIsCurDay(const std::string& timeInfo) const {
  if (timeInfo.empty()) return false;
  const auto parsed = engine::DateTime::Parse(timeInfo);
  if (!parsed) return false;  // unreadable dates count as not today rather than failing the caller
  const engine::DateTime today = const_cast<DiceCtrlCenter*>(this)->GetScene().GetClock().Now();
  // Whole days are compared, not elapsed hours: a stamp from 23:59 yesterday already fails at
  // 00:01 today.
  return parsed->Date() >= today.Date();
}

namespace {
std::string ShortestDecimal(float value) {
  char buffer[64];
  std::snprintf(buffer, sizeof buffer, "%.7g", static_cast<double>(value));
  std::string text = buffer;
  // Exponent forms are left alone: trimming zeros from "1.5e+10" would turn it into "1.5e+1".
  if (text.find('e') == std::string::npos && text.find('.') != std::string::npos) {
    while (!text.empty() && text.back() == '0') text.pop_back();
    if (!text.empty() && text.back() == '.') text.pop_back();
  }
  return text;
}
std::string IntegerPart(float value) {
  char buffer[64];
  // Truncated first because %.0f rounds: 2.7 gives "2", not "3". The largest float has 39 digits,
  // so the buffer is long enough.
  std::snprintf(buffer, sizeof buffer, "%.0f", std::trunc(static_cast<double>(value)));
  return buffer;
}
}  // namespace

const SkinNeedData* DiceCtrlCenter::GetSkinAwardData() { return GetSkinAwardData(GetScene().GetRandom()); }

// The returned pointer refers into the player data and is not the caller's to delete.
const SkinNeedData* DiceCtrlCenter::GetSkinAwardData(engine::Random& random) {
  constexpr size_t kSets = 3;
  const MyUserData& user = MyUserData::Instance();
  if (!user.playerData) return nullptr;
  std::vector<const PlayerRecord::SkinData*> sets;
  user.playerData->SkinDatas.ForEach([&sets](const PlayerRecord::SkinData& set) {
    // The first three sets (the three games chosen); one without skins is passed over.
    if (set.NeedDatas.Count() > 0) sets.push_back(&set);
    // Returning false ends the walk. Empty sets do not use up a place: with skin counts 0, 4, 2, 5
    // the draw is among the second, third and fourth set.
    return sets.size() < kSets;
  });
  if (sets.empty()) return nullptr;
  // Relies on Range leaving out its upper bound: three sets give an index from 0 to 2.
  const PlayerRecord::SkinData& set = *sets[static_cast<size_t>(random.Range(0, static_cast<int>(sets.size())))];
  std::vector<const SkinNeedData*> skins;
  set.NeedDatas.ForEach([&skins](const SkinNeedData& skin) {
    skins.push_back(&skin);
    return true;
  });
  // The list cannot be empty, as sets without skins were left out above. Sets are equally likely
  // whatever their size, so with three sets a skin in a set of 2 has a chance of 1/6, one in a set
  // of 10 only 1/30.
  return skins[static_cast<size_t>(random.Range(0, static_cast<int>(skins.size())))];
}

// Decimals appear only near the goal: 8.7 of 10 is 0.87 and gives "8.7", while 5.5 of 10 gives
// "5". A zero goal skips the division and gives the integer part.
std::string DiceCtrlCenter::FragToNumber(float cur, float all) {
  return (all != 0.0f && cur / all > 0.85f) ? ShortestDecimal(cur) : IntegerPart(cur);
}

// Amounts below 1 keep their decimals, so 0.4 shows as "0.4" rather than "0", while 3.9 shows as
// "3".
std::string DiceCtrlCenter::FragToNumber(float cur) { return cur < 1.0f ? ShortestDecimal(cur) : IntegerPart(cur); }
