#pragma once
// Owns every cube object: hands cubes out by number, takes them back, knows which are in play,
// finds the throw target of a merge, and saves the board every 2 s of running play.
#include <vector>

#include <glm/glm.hpp>

#include "engine/scene/WeakRef.h"
#include "game/core/MonoSingletion.h"
#include "game/services/PoolManager.h"

class DiceItem;

class DicePool : public MonoSingletion<DicePool> {
 public:
  DicePool();

  // A ready cube of that number (reset, counted in play), not yet placed or activated.
  DiceItem* Get(int number);
  void Release(int number, DiceItem* item);
  // Disposes every cube in play, last first.
  void ReleaseAll();
  // Destroys every parked cube.
  void ClearAll();
  glm::vec3 GetNearestDice(int number, DiceItem* dice);
  DiceItem* GetOneDiceItem(DiceItem* dice);
  // Largest Number in play (card cubes count negative); 0 when none.
  int GetCurMaxNumber() const;
  // Writes the board record of the cubes in play now.
  void SaveBoard();
  // Returns every cube that has left the lane (PlayField::Layout::LeftLane) to its pool; run
  // each frame.
  void DropCubesOffTheLane();

  const std::vector<engine::WeakRef<DiceItem>>& InPlay() const { return curHasDiceList; }
  std::vector<DiceItem*> InPlayItems() const;

  PoolManager<int, engine::WeakRef<DiceItem>> pool;
  std::vector<engine::WeakRef<DiceItem>> curHasDiceList;
  float timer = 0.0f;

 protected:
  void Update() override;
};
