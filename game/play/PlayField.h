#pragma once
// Builds the play field of the game scene: the lane with its rails and end wall on the "Ground"
// layer, the launch spot and slide bounds, the nine places of a fresh board, the three fragment
// slots, the clearing zone by the launcher, the game-over volume "GaneOverTrigger", the play
// camera, and the launcher that uses them. All in lane units (a cube of number 1 is 1 unit).
#include <glm/glm.hpp>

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
  // The walls' colliders reach this high (the visible rails stay low): a merge throws its new
  // cube up to about 2.2 units over the lane, and a cube that bounces off another goes higher.
  static constexpr float kWallTop = 6.0f;
  // The most cubes a board can hold: one layer of the smallest cubes (1 x 1) over the whole lane
  // (5 x 17). Play ends long before that (a cube resting near the launcher ends the game), so a
  // stored board with more cubes than this was not made by play.
  static constexpr int kMaxBoardCubes = static_cast<int>(kLaneWidth) * static_cast<int>(kLaneFar - kLaneNear);

  // Whether a cube's centre is on the lane: between the walls, over the surface, below the walls'
  // top and between the two ends.
  static bool OnLane(const glm::vec3& p) {
    return p.x >= -kLaneWidth * 0.5f && p.x <= kLaneWidth * 0.5f && p.y >= 0.0f && p.y <= kWallTop &&
           p.z >= kLaneNear && p.z <= kLaneFar;
  }
  // Whether a cube has left the lane for good: its centre a unit under the surface, or a unit
  // past a wall or an end (further than any cube on the lane can lean or bounce).
  static bool LeftLane(const glm::vec3& p) {
    return p.y < -1.0f || p.x < -kLaneWidth * 0.5f - 1.0f || p.x > kLaneWidth * 0.5f + 1.0f ||
           p.z < kLaneNear - 1.0f || p.z > kLaneFar + 1.0f;
  }
};

// Returns the environment root ("Environment"); the launcher is on its child "Launcher".
engine::SceneObject* Build(engine::Scene& scene);
DiceLauncher* FindLauncher(engine::Scene& scene);
// Tells a play controller made after the field where fragments thrown by merges fly.
void Connect(engine::Scene& scene, DiceCtrlCenter& center);

}  // namespace PlayField
