#include "game/play/DiceItem.h"

#include <cmath>
#include <cstdio>

#include "engine/scene/Layers.h"
#include "engine/scene/Scene.h"
#include "game/config/GameConfigMgr.h"
#include "game/core/EventKey.h"
#include "game/core/EventManager.h"
#include "game/core/GameMain.h"
#include "game/core/MusicPath.h"
#include "game/data/MyUserData.h"
#include "game/data/StoreTransaction.h"
#include "game/play/ChanceData.h"
#include "game/play/DiceCtrlCenter.h"
#include "game/play/DicePool.h"
#include "game/play/EffectsPool.h"
#include "game/play/FlyText.h"
#include "game/play/PlayHooks.h"
#include "game/play/PlayRules.h"
#include "game/play/SkinFragment.h"
#include "game/services/AudioMgr.h"
#include "game/services/Vibration.h"

namespace {
bool SoundOn() { return MyUserData::Instance().playerData->SettingData.SountEffect.Value() == 1; }

void PlayEffect(const char* key, PlayType type) {
  if (!SoundOn()) return;
  if (AudioMgr* audio = AudioMgr::Instance()) audio->Play(key, false, type, AudioType::Effect);
}

// The spin drawn for a thrown cube is a direction more than a speed: at up to 80 rad/s its
// corners would strike the cubes it lands among at 50 m/s and throw them off the lane. It turns
// at most at kMaxSpin, as a tumbling cube of this size looks.
glm::vec3 LimitSpin(const glm::vec3& w) {
  const float speed = glm::length(w);
  return speed > DiceItem::kMaxSpin ? w * (DiceItem::kMaxSpin / speed) : w;
}

bool IsChina() {
  DiceCtrlCenter* center = DiceCtrlCenter::Existing();
  return center ? center->IsChina : true;
}
}  // namespace

void DiceItem::TakeParts() {
  if (!rig) rig = GetObject().GetComponent<engine::RigidBody>();
  if (!boxCollider) boxCollider = GetObject().GetComponent<engine::BoxCollider>();
  if (!Trail) Trail = GetObject().GetChild(3);
}

void DiceItem::Awake() {
  TakeParts();
  r = GetTransform().GetRotation();
  // Apply the current game state without touching isPause.
  const bool paused = GameMain::Ins && GameMain::Ins->State == GameState::Pause;
  if (!rig || !boxCollider) return;
  if (paused) {
    rig->SetUseGravity(false);
    rig->SetKinematic(true);
    boxCollider->SetEnabled(false);
    velocity = rig->GetVelocity();
  } else {
    rig->SetUseGravity(true);
    rig->SetKinematic(false);
    boxCollider->SetEnabled(true);
    rig->SetVelocity(velocity);
  }
}

void DiceItem::Start() {
  EventManager::RegisterEvent(EventKey::ChangeState, this, &DiceItem::ChangeState);
  m_registered = true;
}

void DiceItem::OnDestroy() {
  if (m_registered) EventManager::UnregisterEvent(EventKey::ChangeState, this, &DiceItem::ChangeState);
}

void DiceItem::Freeze() {
  if (!rig || !boxCollider) return;
  // Every new holder of the pause announces it again; a frozen cube keeps the velocity it had.
  if (!isPause) velocity = rig->GetVelocity();
  rig->SetUseGravity(false);
  rig->SetKinematic(true);
  boxCollider->SetEnabled(false);
  isPause = true;
}

void DiceItem::Thaw() {
  if (!rig || !boxCollider) return;
  rig->SetUseGravity(true);
  rig->SetKinematic(false);
  boxCollider->SetEnabled(true);
  rig->SetVelocity(velocity);
  isPause = false;
}

void DiceItem::ChangeState(EventMessageArgs&) {
  if (!GameMain::Ins) return;
  if (GameMain::Ins->State == GameState::Normal)
    Thaw();
  else if (GameMain::Ins->State == GameState::Pause)
    Freeze();
}

void DiceItem::SetTrailActive(bool active) {
  if (Trail) Trail->SetActive(active);
}

void DiceItem::AddForce() {
  isDispose = false;
  if (rig) rig->AddImpulse(Power);
  if (Dir) Dir->SetActive(false);
  addForced = true;
  canCollierFragemnt = true;
  SetTrailActive(true);
}

void DiceItem::AddForce(const glm::vec3& power) {
  isDispose = false;
  if (rig) rig->AddImpulse(power);
  addForced = true;
  SetTrailActive(true);
}

void DiceItem::OriginalData() {
  TakeParts();
  if (rig) {
    rig->SetVelocity(glm::vec3(0.0f));
    rig->SetAngularVelocity(glm::vec3(0.0f));
  }
  velocity = glm::vec3(0.0f);
  GetTransform().SetRotation(r);
  addForced = false;
  if (Dir) Dir->SetActive(false);
  SetTrailActive(false);
}

void DiceItem::Dispose() {
  if (rig) {
    rig->SetVelocity(glm::vec3(0.0f));
    rig->SetAngularVelocity(glm::vec3(0.0f));
  }
  velocity = glm::vec3(0.0f);
  GetTransform().SetRotation(r);
  isDispose = true;
  addForced = false;
  GetObject().SetActive(false);
  if (Dir) Dir->SetActive(false);
  // A waiting cube that leaves play (merged by a thrown cube, or cleared by a restart) stops
  // being the waiting cube; otherwise the pool could hand it out again while the launcher still
  // slides and launches it.
  if (DiceCtrlCenter* center = DiceCtrlCenter::Existing(); center && center->CurLauncherDice.Get() == this)
    center->CurLauncherDice = nullptr;
  if (DicePool* pool = DicePool::Existing()) pool->Release(Number, this);
}

void DiceItem::SetOriginalLayer(const glm::vec3& v) {
  GetObject().SetLayer("Default");
  if (rig) rig->SetVelocity(v);
}

void DiceItem::OnCollisionEnter(const engine::Collision& collision) {
  if (isDispose || !collision.object) return;
  DiceItem* other = collision.object->GetComponent<DiceItem>();
  if (!other) return;
  if (collision.object->GetLayer() != engine::Layers::NameToLayer("Ground")) canCollierFragemnt = false;
  PlayEffect(MusicPath::CubeCrash_01, PlayType::NoLimit);

  const int m = std::abs(Number);
  if (m != std::abs(other->Number) || !other->GetObject().IsActiveInHierarchy() || other->isDispose) return;

  // The merge. Both cubes receive this report; the first one disposes both.
  Vibration::MediumImpact();
  PlayEffect(MusicPath::TwoToOne, PlayType::OnShot);
  if ((Number < 0 || other->Number < 0) && PlayHooks::OpenCardPanel) PlayHooks::OpenCardPanel();

  // The record, the offer it raises and the merge's coins are stored together, or none of them.
  StoreTransaction scope;
  if (MyUserData::Instance().playerData->CurPassNumber.Value() < m + 1)
    NewRecordStep(m);
  else
    OldCubeStep(m);

  other->Dispose();
  Dispose();
  CombineStep(*other, m);
}

void DiceItem::NewRecordStep(int m) {
  if (m < PlayRules::kRecordFromNumber || m >= PlayRules::kMergeCapNumber) return;
  PlayerData& data = *MyUserData::Instance().playerData;
  if (m + 1 == PlayRules::kRatingPromptNumber && data.AppraiseData.ClickState.Value() == -1) {
    // The prompt counts as shown only when a prompt window really opened.
    if (PlayHooks::OpenAppraisePanel && PlayHooks::OpenAppraisePanel()) MyUserData::Instance().AppriseState(0);
  }
  if (PlayHooks::SendEvent) {
    char name[32];
    std::snprintf(name, sizeof name, "combine_%d", m + 1);
    PlayHooks::SendEvent(name);
  }
  data.CurPassNumber = m + 1;
  // After the record is stored: the merge that reaches the balloon threshold sends the box out.
  if (m + 1 >= PlayRules::kLuckyBoxNumber && !IsChina() && PlayHooks::LuckyChanceBoxStartMove) PlayHooks::LuckyChanceBoxStartMove();
  MyUserData::Instance().CheckCashOutDataState(m, 0);

  const auto* row = GameConfigMgr::BaseConfig ? GameConfigMgr::BaseConfig->GetNewCubeAwardData(m + 1) : nullptr;
  if (!row) return;  // a number without a reward row raises no offer
  int type = -1;
  switch (row->CashType) {
    case 5: type = IsChina() ? 0 : 5; break;
    case 4: type = IsChina() ? 0 : 4; break;
    case 0: type = 0; break;
    default: return;
  }
  if (DiceCtrlCenter* center = DiceCtrlCenter::Existing()) center->CheckChance(ChanceData(type, m + 1, true));
}

void DiceItem::OldCubeStep(int m) {
  if (IsChina()) return;
  if (GetScene().GetRandom().Range(0, 2) != 1) return;
  if (m < PlayRules::kOldCubeOfferFromNumber || m >= PlayRules::kMergeCapNumber) return;
  if (!GameConfigMgr::WeightConfig) return;
  const int kind = GameConfigMgr::WeightConfig->GetBigCubeAwardType();
  if (kind < 0 || kind > 2) return;
  if (DiceCtrlCenter* center = DiceCtrlCenter::Existing()) center->CheckChance(ChanceData(kind, m + 1, false));
}

void DiceItem::CombineStep(DiceItem& other, int m) {
  DicePool* pool = DicePool::Existing();
  if (!pool) return;
  const glm::vec3 mid = (other.GetTransform().GetPosition() + GetTransform().GetPosition()) * 0.5f;
  if (EffectsPool* effects = EffectsPool::Instance()) {
    if (EffectPoolItem* fx = effects->CreateEffectByName(5.0f, "FX_StarStunned_02", nullptr, false, false))
      if (auto* o = fx->model.Get()) o->GetTransform().SetPosition(mid);
  }

  // Coins: decided in the ledger now, paid when the floating text's icon reaches the counter (or
  // at the next start, when the game ends before it lands).
  if (GameConfigMgr::BaseConfig && GameConfigMgr::WeightConfig) {
    const float k = static_cast<float>(GameConfigMgr::BaseConfig->GetGameCoinMinNeedCoin());
    const float coins = static_cast<float>(MyUserData::Instance().playerData->CoinNum.Value());
    const float c = GameConfigMgr::WeightConfig->GetCoinCount(k != 0.0f ? coins / k : 0.0f);
    const int whole = static_cast<int>(c);
    if (whole > 0) {
      PaymentLedger& ledger = MyUserData::Instance().Ledger();
      const int32_t id = ledger.Decide(PaymentKind::Coin, whole, "merge coins");
      FlyText* text = FlyText::Instance();
      if (id != 0 && !(text && text->CreateFallByID(2.6f, FallType::CoinNumber, whole, mid, true, id))) ledger.Settle(id);
    }
  }

  const glm::vec3 force = pool->GetNearestDice(m + 1, this);
  DiceItem* next = pool->Get(m + 1);
  if (!next) return;
  next->GetTransform().SetPosition(mid);
  if (glm::length(mid) > 1e-6f) next->GetTransform().LookAt(mid + glm::normalize(mid));
  next->GetObject().SetActive(true);
  next->AddForce(force);
  if (m + 1 >= PlayRules::kMoneyNotesNumber) {
    if (EffectsPool* effects = EffectsPool::Instance()) {
      if (EffectPoolItem* fx = effects->CreateEffectByName(5.0f, "FX_Money_Notes_01", &next->GetObject(), false, false))
        if (auto* o = fx->model.Get()) o->GetTransform().SetPosition(mid);
    }
  }
  engine::Random& random = GetScene().GetRandom();
  if (next->rig)
    next->rig->SetAngularVelocity(LimitSpin(glm::vec3(random.Range(0, 80), random.Range(0, 80), random.Range(0, 80))));

  // A 5 % chance of a skin fragment thrown out towards the launcher.
  DiceCtrlCenter* center = DiceCtrlCenter::Existing();
  if (!center || m < PlayRules::kFragmentMinFromNumber || m > PlayRules::kFragmentMaxFromNumber) return;
  if (MyUserData::Instance().playerData->CurPassNumber.Value() < PlayRules::kFragmentRecordNumber) return;
  if (center->SkinFragItems.size() > PlayRules::kFragmentsOnBoardMax || IsChina()) return;
  if (random.Range(0.0f, PlayRules::kFragmentDrawRange) >= PlayRules::kFragmentDrawBelow) return;
  if (SkinFragment* fragment = SkinFragment::Create(GetScene(), nullptr)) {
    fragment->GetTransform().SetPosition(mid);
    const glm::vec3 born = center->BornPos ? center->BornPos->GetTransform().GetPosition() : glm::vec3(0.0f);
    fragment->AddForce((born - mid) + glm::vec3(0.0f, 5.0f, 0.0f));
    center->AddFragMentItem(fragment);
  }
}

void DiceItem::OnTriggerStay(engine::BoxCollider& other) {
  // The game-over watch.
  if (!addForced || isPause) return;
  DiceCtrlCenter* center = DiceCtrlCenter::Existing();
  if (center && center->CurLauncherDice.Get() == this) return;
  if (other.GetObject().GetName() != "GaneOverTrigger") return;
  if (!rig || !rig->IsResting()) return;
  if (!center || center->PanelCount() != PlayRules::kFreeScreenPanelCount) return;
  if (PlayHooks::OpenGameOverPanel) PlayHooks::OpenGameOverPanel();
}
