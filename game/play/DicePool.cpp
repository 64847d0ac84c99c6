/*
 * Cubes are built from prefabs through a pool keyed by number, and a second list of weak
 * references, curHasDiceList, tracks those now in play. Get adds a cube to that list and Release
 * takes it out and parks it, so the searches, the largest number and the saved board all come from
 * the same list. Disposing a cube changes the list, which is why loops that dispose either walk it
 * backwards or work from a copy. Update first removes cubes outside the lane, then runs the save
 * timer.
 */
#include "game/play/DicePool.h"

#include <algorithm>
#include <limits>

#include "engine/platform/AssetLoader.h"
#include "engine/scene/Log.h"
#include "engine/scene/Prefab.h"
#include "engine/scene/Scene.h"
#include "game/core/GameMain.h"
#include "game/data/MyUserData.h"
#include "game/data/CubeDatas.h"
#include "game/play/DiceCtrlCenter.h"
#include "game/play/DiceItem.h"
#include "game/play/PlayField.h"
#include "game/play/PlayRules.h"

// The key is built from the number, so 4 loads "Pool/Cube4". New cubes are children of this object
// and start inactive, because the caller still has to place them. Each path calls done once, with
// null when no cube could be made, and Get passes that null on.
DicePool::DicePool()
    : pool(
          [this](const int& number, std::function<void(engine::WeakRef<DiceItem>)> done) {
            engine::AssetLoader* assets = GameMain::Ins ? GameMain::Ins->Assets : nullptr;
            const std::string key = "Pool/Cube" + std::to_string(number);
            std::shared_ptr<engine::Prefab> prefab = assets ? assets->Load<engine::Prefab>(key) : nullptr;
            if (!prefab) {
              CM_LOG_ERROR("PLAY", "no cube asset %s", key.c_str());
              done(nullptr);
              return;
            }
            engine::SceneObject* cube = prefab->Instantiate(GetScene(), &GetObject());
            if (cube) cube->SetActive(false);
            done(cube ? cube->GetComponent<DiceItem>() : nullptr);
          },
          [this](const int&, engine::WeakRef<DiceItem> item) {
            if (DiceItem* d = item.Get()) GetScene().Destroy(&d->GetObject());
          }) {}

DiceItem* DicePool::Get(int number) {
  DiceItem* item = pool.Get(number).Get();
  if (!item) return nullptr;
  item->OriginalData();
  // Back in play: a reused cube must merge again even before it is launched or thrown.
  item->isDispose = false;
  curHasDiceList.emplace_back(item);
  return item;
}

// The cube is parked under the number passed in, not under its own Number, so callers must give
// the number it was taken out with or a later Get hands out the wrong kind. A cube that isn't in
// the list is still parked.
void DicePool::Release(int number, DiceItem* item) {
  if (!item) return;
  auto it = std::find(curHasDiceList.begin(), curHasDiceList.end(), item);
  if (it != curHasDiceList.end()) curHasDiceList.erase(it);
  pool.Add(number, item);
}

void DicePool::ReleaseAll() {
  // Going from the end keeps the remaining indexes valid when Dispose removes the current entry.
  // The index is checked again because one Dispose may shorten the list by more than one.
  for (size_t i = curHasDiceList.size(); i-- > 0;) {
    if (i >= curHasDiceList.size()) continue;
    if (DiceItem* d = curHasDiceList[i].Get()) d->Dispose();
  }
  curHasDiceList.clear();
}

void DicePool::ClearAll() { pool.ClearAll(); }

// Returns a snapshot, so callers can dispose cubes while walking it. References to destroyed cubes
// are skipped here but stay in the list.
std::vector<DiceItem*> DicePool::InPlayItems() const {
  std::vector<DiceItem*> out;
  for (const auto& ref : curHasDiceList)
    if (DiceItem* d = ref.Get()) out.push_back(d);
  return out;
}

// Returns a throw vector, not a position: 80% of the way to the target plus 6.5 upwards. From (0,
// 0, 0) to a target at (3, 0, 4) the distance is 5 and the direction (0.6, 0, 0.8), giving (2.4,
// 6.5, 3.2). A null dice measures from the origin.
glm::vec3 DicePool::GetNearestDice(int number, DiceItem* dice) {
  const glm::vec3 from = dice ? dice->GetTransform().GetPosition() : glm::vec3(0.0f);
  DiceItem* target = nullptr;
  float best = std::numeric_limits<float>::max();
  for (DiceItem* d : InPlayItems()) {
    if (d == dice || d->Number != number) continue;
    const float dist = glm::distance(from, d->GetTransform().GetPosition());
    if (dist <= best) {  // on equal distances the later one wins
      best = dist;
      target = d;
    }
  }
  // Without another cube of the same number a random one is aimed at, and without that the throw
  // goes straight up.
  if (!target) target = GetOneDiceItem(dice);
  if (!target) return {0.0f, 6.5f, 0.0f};
  const glm::vec3 delta = target->GetTransform().GetPosition() - from;
  const float d = glm::length(delta);
  // Two cubes at the same point have no direction; the zero vector avoids dividing by zero and
  // leaves just the upward part.
  const glm::vec3 u = d > 1e-6f ? delta / d : glm::vec3(0.0f);
  return d * u * 0.8f + glm::vec3(0.0f, 6.5f, 0.0f);
}

// The count of three includes the asking cube and the one waiting on the launcher, neither of
// which may be picked.
DiceItem* DicePool::GetOneDiceItem(DiceItem* dice) {
  std::vector<DiceItem*> items = InPlayItems();
  if (items.size() < 3) return nullptr;
  DiceCtrlCenter* center = DiceCtrlCenter::Existing();
  DiceItem* waiting = center ? center->CurLauncherDice.Get() : nullptr;
  std::vector<DiceItem*> candidates;
  for (DiceItem* d : items)
    if (d != dice && d != waiting) candidates.push_back(d);
  if (candidates.empty()) return nullptr;
  // Drawing from the whole list until a candidate comes up picks each candidate equally often.
  return candidates[static_cast<size_t>(GetScene().GetRandom().Range(0, static_cast<int>(candidates.size())))];
}

// The flag lets the first cube set the value, so a board of -2 and -1 gives -1; starting the
// comparison from 0 would hide negative numbers.
int DicePool::GetCurMaxNumber() const {
  bool any = false;
  int best = 0;
  for (const auto& ref : curHasDiceList)
    if (DiceItem* d = ref.Get()) {
      best = any ? std::max(best, d->Number) : d->Number;
      any = true;
    }
  return any ? best : 0;
}

void DicePool::SaveBoard() {
  CubeDatas board;
  DiceCtrlCenter* center = DiceCtrlCenter::Existing();
  DiceItem* waiting = center ? center->CurLauncherDice.Get() : nullptr;
  for (DiceItem* d : InPlayItems())
    board.Add(d->GetTransform().GetPosition(), d->GetTransform().GetRotation(), d->Number, d == waiting);
  MyUserData::Instance().SaveCubeDatas(board);
}

void DicePool::DropCubesOffTheLane() {
  // Runs every frame: the live cubes are looked at in place, and a list is only made (and
  // allocated) for cubes that did leave, since Dispose changes the pool's list.
  std::vector<DiceItem*> lost;
  for (const auto& ref : curHasDiceList)
    if (DiceItem* d = ref.Get(); d && PlayField::Layout::LeftLane(d->GetTransform().GetPosition())) lost.push_back(d);
  for (DiceItem* d : lost) {
    const glm::vec3 p = d->GetTransform().GetPosition();
    CM_LOG_WARN("PLAY", "cube %d left the lane at (%.1f, %.1f, %.1f) and is taken off the board", d->Number, p.x, p.y,
                p.z);
    d->Dispose();
  }
}

void DicePool::Update() {
  // The walls hold every throw; this is the last guard, so that a cube that still gets out
  // neither falls for ever nor stays in the saved board.
  DropCubesOffTheLane();
  // The saving frame adds no time and drops any overshoot. With a period of 2 s and frames of 0.5
  // s, four frames fill the timer and the fifth saves.
  if (timer >= PlayRules::kBoardSavePeriod) {
    timer = 0.0f;
    SaveBoard();
  } else {
    timer += GetScene().GetTime().deltaTime;
  }
}
