#pragma once
// Builds the play field of the game scene: the lane with its rails and end wall on the "Ground"
// layer, the launch spot and slide bounds, the nine places of a fresh board, the three fragment
// slots, the clearing zone by the launcher, the game-over volume "GaneOverTrigger", the play
// camera, and the launcher that uses them. All in lane units (a cube of number 1 is 1 unit).
namespace engine {
class Scene;
class SceneObject;
}  // namespace engine
class DiceCtrlCenter;
class DiceLauncher;

namespace PlayField {

struct Layout {
  static constexpr float kLaneWidth = 5.0f;
  static constexpr float kLaneNear = -4.0f;  // z of the near end (launcher side)
  static constexpr float kLaneFar = 13.0f;   // z of the far end
  static constexpr float kLaunchZ = -2.6f;
  static constexpr float kSlideHalf = 1.9f;  // the waiting cube slides within +-this x
  static constexpr float kGameOverFar = 0.2f;  // cubes resting nearer than this end the game
};

// Returns the environment root ("Environment"); the launcher is on its child "Launcher".
engine::SceneObject* Build(engine::Scene& scene);
DiceLauncher* FindLauncher(engine::Scene& scene);
// Tells a play controller made after the field where fragments thrown by merges fly.
void Connect(engine::Scene& scene, DiceCtrlCenter& center);

}  // namespace PlayField
