#pragma once
// A sequence plays tweens and callbacks on one timeline. Times are seconds from the start of the
// sequence; a nested tween's span is its delay plus all its loops (an infinite nested loop counts
// once). Callbacks run once per forward pass, in time order, also when one frame crosses several.
// A sequence ends quietly when its own target or the target of any tween in it is destroyed.
#include <functional>

#include "engine/tween/Tween.h"

namespace engine {

class Sequence : public Tween {
 public:
  Sequence() = default;

  // After everything added so far.
  Sequence Append(const Tween& tween) const;
  // At the start time of the tween added last by Append, Join or Insert.
  Sequence Join(const Tween& tween) const;
  Sequence Insert(float atSeconds, const Tween& tween) const;
  Sequence AppendInterval(float seconds) const;
  Sequence AppendCallback(std::function<void()> callback) const;
  Sequence InsertCallback(float atSeconds, std::function<void()> callback) const;

 private:
  friend class TweenSystem;
  explicit Sequence(const Tween& handle) : Tween(handle) {}
  Sequence Place(double at, const Tween& tween) const;
};

}  // namespace engine
