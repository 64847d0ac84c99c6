#pragma once
// The flying-reward operations of the play controller: each starts a burst of its icon from a
// start position to its counter on the main screen, and the reward is booked when the last icon
// lands (never at the call). Without the flying-icon window or the main screen the reward is
// booked at once, so nothing is lost.
#include <functional>
#include <optional>

#include <glm/glm.hpp>

#include "game/play/FlyEffectType.h"

class FlyRewards {
 public:
  // isUI: pos is a UI world position; otherwise a point of the 3D play field.
  static void CreateUICoinFlyEffect(int num, const glm::vec3& pos, bool isUI);
  static void CreateUIDollarFlyEffect(float num, const glm::vec3& pos, bool isUI);
  static void CreateUIDiaFlyEffect(int num, const glm::vec3& pos, bool isUI);
  static void CreateUIAmazonFlyEffect(float num, const glm::vec3& pos, bool isUI);
  // Icons only: the caller books the fragment or the star.
  static void CreateUISkinFragFlyEffect(const glm::vec3& pos);
  static void CreateUIStarFlyEffect(const glm::vec3& pos);
  static void CreateUITicketFlyEffect(const glm::vec3& pos, int number);
  static void CreateUIEntityFlyEffect(const glm::vec3& pos, int entityType, float number);

  // A burst of `type` from pos to its counter; onArrive runs when its last icon lands.
  static void Start(FlyEffectType type, const glm::vec3& pos, bool isUI, std::function<void()> onArrive);
  // The world position a type flies to (its counter on the main screen); nullopt without one.
  static std::optional<glm::vec3> TargetOf(FlyEffectType type);
  // The UI world position (screen pixels) over a point of the play field, seen by the play camera;
  // the point itself when there is no play camera.
  static glm::vec3 ScreenPointOf(const glm::vec3& world);

  // Routes the play controller's reward icons (PlayHooks::FlyReward) through the bursts.
  static void InstallHook();
};
