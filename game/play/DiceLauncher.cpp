#include "game/play/DiceLauncher.h"

#include <algorithm>
#include <vector>

#include "engine/physics/PhysicsWorld.h"
#include "engine/scene/Log.h"
#include "engine/platform/Input.h"
#include "engine/scene/Scene.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/EventSystem.h"
#include "game/config/GameConfigMgr.h"
#include "game/core/EventKey.h"
#include "game/core/EventManager.h"
#include "game/core/GameMain.h"
#include "game/data/MyUserData.h"
#include "game/play/CollisionGoEvent.h"
#include "game/play/DiceCtrlCenter.h"
#include "game/play/DiceItem.h"
#include "game/play/DicePool.h"
#include "game/play/PlayAssets.h"
#include "game/play/PlayField.h"
#include "game/play/PlayHooks.h"
#include "game/play/PlayRules.h"
#include "game/play/SkinFragment.h"
#include "game/services/Vibration.h"

namespace {
bool Paused() { return !GameMain::Ins || GameMain::Ins->State != GameState::Normal; }
DiceCtrlCenter& Center() { return *DiceCtrlCenter::Instance(); }

// Whether a cube lies on a fragment slot: a fragment placed there now would be picked up by that
// cube at once (the cube that has just picked up the slot's last fragment is still on it).
bool CubeOnSlot(engine::Scene& scene, const glm::vec3& slot) {
  auto* physics = scene.GetSystem<engine::PhysicsWorld>();
  if (!physics) return false;
  for (engine::BoxCollider* c : physics->OverlapBox(slot, glm::vec3(0.3f), glm::quat(1.0f, 0.0f, 0.0f, 0.0f)))
    if (c->GetObject().GetComponent<DiceItem>()) return true;
  return false;
}
}  // namespace

void DiceLauncher::Awake() { EventManager::RegisterEvent(EventKey::GameStart, this, &DiceLauncher::GameStart); }

void DiceLauncher::Start() {
  if (GameMain::Ins && GameMain::Ins->input) GameMain::Ins->input->SetMultiTouchEnabled(false);
  cubeCount = -1;
  CubeCount();
  EventManager::RegisterEvent(EventKey::ClearAllCube, this, &DiceLauncher::CreateCubeArray);
  EventManager::RegisterEvent(EventKey::ClearNearCube, this, &DiceLauncher::ClearNearCube);
  if (goEvent) {
    goEvent->isCanColl = false;
    goEvent->TriggerStay = [](engine::BoxCollider& other) {
      if (DiceItem* cube = other.GetObject().GetComponent<DiceItem>()) cube->Dispose();
    };
  }
  m_started = true;
}

void DiceLauncher::OnDestroy() {
  if (GameMain::Ins) {
    GameMain::Ins->ReleasePause(&m_dropInHold);
    GameMain::Ins->ReleasePause(&m_restoreHold);
  }
  EventManager::UnregisterEvent(EventKey::GameStart, this, &DiceLauncher::GameStart);
  EventManager::UnregisterEvent(EventKey::ClearAllCube, this, &DiceLauncher::CreateCubeArray);
  EventManager::UnregisterEvent(EventKey::ClearNearCube, this, &DiceLauncher::ClearNearCube);
}

int DiceLauncher::CubeCount() {
  if (cubeCount < 0) {
    const auto* weights = GameConfigMgr::WeightConfig.get();
    const int lo = weights ? weights->LauncherBoxWeight.Min : 5;
    const int hi = weights ? weights->LauncherBoxWeight.Max : 10;
    cubeCount = GetScene().GetRandom().Range(lo, hi);
  }
  return cubeCount;
}

void DiceLauncher::Update() {
  if (Paused() || !Center().UIMain || Center().PanelCount() != PlayRules::kFreeScreenPanelCount || !IsGameStart) return;
  const float dt = GetScene().GetTime().deltaTime;
  if (hasDice && !Center().CurLauncherDice) {
    // The waiting cube left play without a launch: the next one comes as after a launch.
    hasDice = false;
    timer = PlayRules::kNextCubeDelay;
  }
  if (!hasDice) {
    timer -= dt;
    if (timer <= 0.0f) CreateDice();
  } else if (GameMain::Ins->input && GameMain::Ins->input->GetTouchCount() > 0) {
    auto* events = GetScene().GetSystem<engine::ui::EventSystem>();
    if (events && events->IsPointerOverUI(0)) return;
    HandleTouch();
  }
  if (skinTimer >= PlayRules::kLauncherFragmentPeriod)
    CreateSkinFrag();
  else
    skinTimer += dt;
}

void DiceLauncher::HandleTouch() {
  if (Paused()) return;
  const engine::Touch* touch = GameMain::Ins->input->FindTouch(0);
  if (!touch) return;
  DiceItem* cube = Center().CurLauncherDice.Get();
  if (touch->phase == engine::TouchPhase::Began) originalPos = touch->position;
  if (touch->phase == engine::TouchPhase::Moved && cube) {
    glm::vec3 p = cube->GetTransform().GetPosition();
    const float lo = leftPos ? leftPos->GetTransform().GetPosition().x : p.x;
    const float hi = rightPos ? rightPos->GetTransform().GetPosition().x : p.x;
    p.x = std::clamp(p.x + (touch->position.x - originalPos.x) * 0.06f * rate, std::min(lo, hi), std::max(lo, hi));
    cube->GetTransform().SetPosition(p);
    originalPos = touch->position;
  }
  auto* events = GetScene().GetSystem<engine::ui::EventSystem>();
  if (events && events->IsPointerOverUI(0)) return;
  if (touch->phase == engine::TouchPhase::Ended && cube) {
    Vibration::MediumImpact();
    cube->AddForce();
    hasDice = false;
    Center().CurLauncherDice = nullptr;
    timer = PlayRules::kNextCubeDelay;
    EventManager::PostEvent(EventKey::CloseTeach);
  }
}

void DiceLauncher::CreateDice() {
  DicePool* pool = DicePool::Instance();
  const int highest = pool->GetCurMaxNumber();
  int n = GameConfigMgr::WeightConfig ? GameConfigMgr::WeightConfig->GetCubeNumber(highest) : 1;
  if (n <= 0) n = 1;
  if (CubeCount() <= 0 && !Center().IsChina) n = -n;
  DiceItem* cube = pool->Get(n);
  if (!cube) return;
  cube->GetTransform().SetPosition(bornPos ? bornPos->GetTransform().GetPosition() : glm::vec3(0.0f));
  cube->GetObject().SetActive(true);
  cube->GetTransform().SetLocalScale(glm::vec3(0.0f));
  hasDice = true;
  Center().CurLauncherDice = cube;
  if (cube->Dir) cube->Dir->SetActive(true);
  engine::Tweens::Scale(&cube->GetObject(), 1.0f, 0.24f);
  cubeCount = CubeCount() - 1;
}

void DiceLauncher::LoadCube() {
  PlayerData& data = *MyUserData::Instance().playerData;
  data.LoadingCube = 1;
  MyUserData::Instance().ClearCubeData();
  GameMain::Ins->HoldPause(&m_dropInHold);
  static constexpr int kNumbers[9] = {1, 1, 1, 1, 2, 2, 2, 3, 3};
  DicePool* pool = DicePool::Instance();
  for (size_t i = 0; i < 9; ++i) {
    DiceItem* cube = pool->Get(kNumbers[i]);
    if (!cube || !cubePos[i]) continue;
    if (cube->boxCollider) cube->boxCollider->SetEnabled(false);
    if (cube->rig) cube->rig->SetKinematic(true);
    const glm::vec3 slot = cubePos[i]->GetTransform().GetPosition();
    cube->GetTransform().SetPosition(slot);
    cube->GetObject().SetActive(true);
    cube->GetTransform().SetLocalScale(glm::vec3(1.0f));
    engine::SceneObject* object = &cube->GetObject();
    auto tween = engine::Tweens::Move(object, slot - glm::vec3(0.0f, DropPosY, 0.0f), 2.0f).SetEase(engine::Ease::Linear);
    if (i == 8) {
      engine::WeakRef<DiceLauncher> self = this;
      tween.OnComplete([self] {
        if (!self || !GameMain::Ins) return;
        // The cubes get their colliders back when play resumes, which may be later than this
        // (a window over the board holds the pause as well).
        GameMain::Ins->ReleasePause(&self->m_dropInHold);
        MyUserData::Instance().playerData->LoadingCube = 0;
      });
    }
  }
}

void DiceLauncher::GameStart(EventMessageArgs&) {
  if (IsGameStart) return;
  IsGameStart = true;
  hasSkin = {false, false, false};
  MyUserData& user = MyUserData::Instance();
  DiceCtrlCenter& center = Center();

  if (!center.IsChina) {
    if (auto fragments = user.GetSkinFragmetDatas()) {
      for (const auto& record : fragments->Datas) {
        const bool slotted = record.Index >= 0 && record.Index <= 2;
        engine::SceneObject* parent = slotted ? skinFragPos[static_cast<size_t>(record.Index)] : nullptr;
        SkinFragment* fragment = SkinFragment::Create(GetScene(), parent);
        if (!fragment) continue;
        fragment->GetTransform().SetPosition(DiceCtrlCenter::Ve3Parse(record.Position));
        if (slotted) {
          fragment->SetData(this, record.Index, record.isFirst == 1);
          hasSkin[static_cast<size_t>(record.Index)] = true;
        }
        center.AddFragMentItem(fragment);
      }
    } else {
      for (size_t i = 0; i < 3; ++i) {
        if (!skinFragPos[i]) continue;
        SkinFragment* fragment = SkinFragment::Create(GetScene(), skinFragPos[i]);
        if (!fragment) continue;
        fragment->GetTransform().SetPosition(skinFragPos[i]->GetTransform().GetPosition());
        fragment->SetData(this, static_cast<int>(i), true);
        hasSkin[i] = true;  // an occupied slot is never filled again by the fragment clock
        center.AddFragMentItem(fragment);
      }
    }
  }

  auto board = user.GetCubeDatas();
  if (board && user.playerData->LoadingCube.Value() != 1) {
    GameMain::Ins->HoldPause(&m_restoreHold);
    DicePool* pool = DicePool::Instance();
    size_t restored = 0, offLane = 0, overlapping = 0, overLimit = 0;
    struct Kept {
      glm::vec3 at;
      float half;
    };
    std::vector<Kept> kept;
    for (const auto& record : board->Datas) {
      // A board holds what the lane can hold: cubes off the lane, cubes inside another one and
      // cubes past the most a lane takes were not left there by play, and would only cost
      // memory and physics time.
      const glm::vec3 at = DiceCtrlCenter::Ve3Parse(record.Position);
      if (!PlayField::Layout::OnLane(at)) {
        ++offLane;
        continue;
      }
      // Two cubes that do not overlap have their centres at least their two half sizes apart,
      // however they are turned; a little tolerance for the rounded saved positions.
      const float half = PlayAssets::CubeSize(record.Number) * 0.5f;
      const bool inside = std::any_of(kept.begin(), kept.end(),
                                      [&](const Kept& k) { return glm::distance(k.at, at) < (k.half + half) * 0.9f; });
      if (inside) {
        ++overlapping;
        continue;
      }
      if (restored >= static_cast<size_t>(PlayField::Layout::kMaxBoardCubes)) {
        ++overLimit;
        continue;
      }
      DiceItem* cube = pool->Get(record.Number);
      if (!cube) continue;  // a record that names no cube is skipped
      ++restored;
      kept.push_back({at, half});
      // Saved rotations are rounded per component; the transform normalises before physics sees it.
      cube->GetTransform().SetPositionAndRotation(at, DiceCtrlCenter::QuaternionParse(record.Rotation));
      cube->GetObject().SetActive(true);
      cube->GetTransform().SetLocalScale(glm::vec3(1.0f));
      if (record.IsCur == 1) {
        hasDice = true;
        center.CurLauncherDice = cube;
        if (cube->Dir) cube->Dir->SetActive(true);
      }
    }
    if (offLane + overlapping + overLimit > 0)
      CM_LOG_WARN("PLAY", "saved board: %zu of %zu cubes restored; dropped %zu off the lane, %zu overlapping, %zu past the %d a lane holds",
                  restored, board->Datas.size(), offLane, overlapping, overLimit, PlayField::Layout::kMaxBoardCubes);
    if (restored > 0 || board->Datas.empty()) {
      GetScene().GetScheduler().After(this, 0.2, [this] {
        if (GameMain::Ins) GameMain::Ins->ReleasePause(&m_restoreHold);
      });
    } else {
      // Not one record gave a cube: the saved board is damaged, and a fresh board beats an
      // empty lane. The drop-in holds the pause from here.
      LoadCube();
      GameMain::Ins->ReleasePause(&m_restoreHold);
    }
  } else {
    LoadCube();
  }
  if (user.playerData->IsDie.Value() == 1 && PlayHooks::OpenGameOverPanel) PlayHooks::OpenGameOverPanel();
}

void DiceLauncher::CreateCubeArray(EventMessageArgs&) {
  DicePool::Instance()->ReleaseAll();
  LoadCube();
  timer = PlayRules::kNextCubeDelay;
  hasDice = false;
}

void DiceLauncher::ClearNearCube(EventMessageArgs&) {
  if (goEvent) goEvent->isCanColl = true;
  engine::WeakRef<CollisionGoEvent> zone = goEvent;
  GetScene().GetScheduler().After(this, 0.5, [zone] {
    if (CollisionGoEvent* z = zone.Get()) z->isCanColl = false;
  });
  timer = PlayRules::kNextCubeDelay;
  hasDice = false;
  Center().CurLauncherDice = nullptr;
}

void DiceLauncher::CreateSkinFrag() {
  DiceCtrlCenter& center = Center();
  if (center.IsChina || center.GetADNumber() <= 0) {
    skinTimer = 0.0f;
    return;
  }
  for (size_t i = 0; i < 3; ++i) {
    if (hasSkin[i] || !skinFragPos[i]) continue;
    // A slot under a cube waits; the clock stays run out and tries again next frame.
    if (CubeOnSlot(GetScene(), skinFragPos[i]->GetTransform().GetPosition())) continue;
    skinTimer = 0.0f;
    SkinFragment* fragment = SkinFragment::Create(GetScene(), skinFragPos[i]);
    if (!fragment) return;
    fragment->GetTransform().SetPosition(skinFragPos[i]->GetTransform().GetPosition());
    fragment->SetData(this, static_cast<int>(i), false);
    // Mark the slot, so the fragment clock never stacks fragments on one slot.
    hasSkin[i] = true;
    center.AddFragMentItem(fragment);
    return;
  }
}
