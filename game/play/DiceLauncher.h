#pragma once
// The near end of the lane: builds the board when a run starts (the saved one, or a fresh drop-in
// of nine cubes), puts the next cube on the launch spot, slides it with the finger and launches it
// when the finger lifts; draws card cubes now and then, places skin fragments on their slots, and
// carries out the game-over window's revive (clear near the launcher) and restart (clear all).
#include <array>

#include <glm/glm.hpp>

#include "engine/scene/Component.h"
#include "engine/scene/WeakRef.h"

class CollisionGoEvent;
class EventMessageArgs;

class DiceLauncher : public engine::Component {
 public:
  engine::SceneObject* bornPos = nullptr;
  engine::SceneObject* leftPos = nullptr;
  engine::SceneObject* rightPos = nullptr;
  float rate = 0.1f;
  CollisionGoEvent* goEvent = nullptr;
  std::array<engine::SceneObject*, 9> cubePos{};
  std::array<engine::SceneObject*, 3> skinFragPos{};
  float DropPosY = 0.4f;
  std::array<bool, 3> hasSkin{};
  int cubeCount = -1;
  bool IsGameStart = false;
  float skinTimer = 0.0f;
  bool hasDice = false;
  float timer = 0.0f;
  glm::vec2 originalPos{0.0f};

  // Cubes still to come before the next card cube; drawn when negative.
  int CubeCount();
  void SetCubeCount(int value) { cubeCount = value; }

  void GameStart(EventMessageArgs& args);
  void CreateCubeArray(EventMessageArgs& args);
  void ClearNearCube(EventMessageArgs& args);
  void LoadCube();
  void CreateDice();
  void CreateSkinFrag();

 protected:
  void Awake() override;
  void Start() override;
  void Update() override;
  void OnDestroy() override;

 private:
  void HandleTouch();
  bool m_started = false;
  // The keys of the launcher's own holds of the pause: the drop-in of a fresh board and the
  // restore of a saved one each hold it until their own end.
  char m_dropInHold = 0;
  char m_restoreHold = 0;
};
