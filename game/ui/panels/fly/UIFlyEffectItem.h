#pragma once
// One pooled burst of reward icons: the icons spring out around the start, then fly one after
// another to the counter; when the last one lands the burst runs its callback (the balance change)
// and goes back to its pool. A burst whose count comes out 0 runs the callback at once, so the
// reward is never lost.
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include <glm/glm.hpp>

#include "engine/scene/Component.h"
#include "engine/scene/WeakRef.h"
#include "game/play/FlyEffectType.h"

// The single-icon template of a burst: a picture by atlas and sprite, and its size in canvas units.
struct FlyIconPrefab {
  std::string atlas = "Icons";
  std::string sprite = "Coin";
  float size = 80.0f;
};

class UIFlyEffectItem : public engine::Component {
 public:
  static constexpr float kSpreadTime = 0.65f;  // seconds
  static constexpr float kLaunchGap = 0.05f;   // seconds between two launches

  std::function<void()> callBack;
  float speed = 1.0f;  // world units (screen pixels) per second
  FlyEffectType Type = FlyEffectType::CoinFly;
  glm::vec3 targetPos{0.0f};       // the destination's screen place, in the icons' plane
  float dis = 0.0f;                // half-width of the scatter square
  glm::vec2 CountRange{1.0f, 1.0f};  // least and greatest number of icons
  FlyIconPrefab prafab;
  std::vector<engine::WeakRef<engine::SceneObject>> Items;
  std::vector<glm::vec3> firstPos;

  // A burst from the world position of a UI element.
  void UIFly(const glm::vec3& pos, const glm::vec3& targetPos, std::function<void()> callBack);
  // A burst over a point of the 3D play field (projected onto the screen by the play camera).
  void Fly(const glm::vec3& pos, const glm::vec3& targetPos, std::function<void()> callBack);

  // Icons of the current burst, and how many of them have landed.
  int Count() const { return m_count; }
  int Landed() const { return m_landed; }
  bool IsFlying() const { return m_running; }

  // Landing sounds of a type: each icon but the last, and the last one ("" for none).
  static const char* EachLandSound(FlyEffectType type);
  static const char* LastLandSound(FlyEffectType type);

 private:
  void FirstStage();
  void Fly2Target();
  void Land(int index, uint32_t run);
  void Finish();
  engine::SceneObject* MakeIcon();

  int m_count = 0;
  int m_landed = 0;
  uint32_t m_run = 0;  // bursts started; callbacks of an older burst do nothing
  bool m_running = false;
};
