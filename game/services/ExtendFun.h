#pragma once
// Actions run later, bound to a component's life: they are dropped without running when the
// owner is destroyed, or when its object is deactivated, before they are due. Main thread only.
#include <cstddef>
#include <functional>

namespace engine {
class Component;
}

class ExtendFun {
 public:
  ExtendFun() = delete;

  // Runs fun once after `delay` seconds of scaled game time (it does not advance while the time
  // scale is 0), checked once per frame after the components' Update. An owner that is inactive
  // now cannot start a routine: fun is dropped.
  static void DelayDoSecond(engine::Component* owner, float delay, std::function<void()> fun);
  // Runs fun once `delay` frames later; delay 0 runs it now.
  static void DelayDoFrame(engine::Component* owner, int delay, std::function<void()> fun);

  // Routines waiting to run (tests).
  static size_t PendingCount();
};
