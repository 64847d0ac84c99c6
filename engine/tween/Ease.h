#pragma once
// Easing curves: map the linear progress of a tween (0..1) to the eased progress. The curves are
// the standard easing equations; Back overshoots by 1.70158 (10 %), Elastic and Bounce follow the
// common closed forms. Every curve passes through (0, 0) and (1, 1).

namespace engine {

enum class Ease {
  Linear,
  InQuad, OutQuad, InOutQuad,
  InCubic, OutCubic, InOutCubic,
  InQuart, OutQuart, InOutQuart,
  InSine, OutSine, InOutSine,
  InExpo, OutExpo, InOutExpo,
  InBack, OutBack, InOutBack,
  InElastic, OutElastic, InOutElastic,
  InBounce, OutBounce, InOutBounce,
};

constexpr Ease kDefaultEase = Ease::OutQuad;

// `t` is clamped to [0, 1]; the result may leave [0, 1] for Back and Elastic.
float EaseValue(Ease ease, float t);
const char* EaseName(Ease ease);

}  // namespace engine
