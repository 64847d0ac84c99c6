#pragma once

namespace engine {

// Surface of a collider. Bullet combines two surfaces by multiplying their values, so two
// default surfaces touch with friction 0.36 and bounce 0.
struct PhysicsMaterial {
  float friction = 0.6f;    // 0 = ice
  float bounciness = 0.0f;  // 0 = no bounce, 1 = full bounce
};

}  // namespace engine
