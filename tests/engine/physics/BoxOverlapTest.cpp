#include "engine/physics/detail/BoxOverlap.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

btTransform At(btVector3 origin, btVector3 axis = {0, 1, 0}, float angle = 0.0f) {
  return btTransform(btQuaternion(axis.normalized(), angle), origin);
}

// Two unit cubes (half size 0.5) and, where it matters, the slack a trigger allows.
TEST(BoxOverlapTest, SeparatingAxesDecideWhatTouches) {
  const btVector3 half(0.5f, 0.5f, 0.5f);
  const float quarter = static_cast<float>(M_PI) / 4.0f;
  const float diagonal = 0.5f * std::sqrt(2.0f);  // a corner of a cube turned 45 degrees about y
  // Turned 45 degrees about z, a cube's top is an edge along z at 0.707; turned about x, its
  // bottom is an edge along x. Stacked, the two edges cross and only their cross product (up)
  // separates the boxes: no face of either does.
  const btTransform aboutZ = At({0, 0, 0}, {0, 0, 1}, quarter);
  const float edges = 2.0f * diagonal;
  struct Case {
    const char* what;
    btTransform a, b;
    float slack;
    bool overlap;
  };
  const btTransform still = At({0, 0, 0});
  const Case cases[] = {
      {"one inside the other", still, At({0.2f, 0.1f, 0}), 0.0f, true},
      {"faces apart by a gap", still, At({1.05f, 0, 0}), 0.0f, false},
      {"a gap the slack covers", still, At({1.005f, 0, 0}), 0.01f, true},
      {"a gap wider than the slack", still, At({1.02f, 0, 0}), 0.01f, false},
      {"apart along the height", still, At({0, 1.2f, 0}), 0.0f, false},
      // Turned 45 degrees about y its corner reaches 0.707 along x: the bounding boxes overlap
      // from farther off, the boxes only where the corner does.
      {"turned corner short of the face", still, At({0.5f + diagonal + 0.03f, 0, 0}, {0, 1, 0}, quarter), 0.0f, false},
      {"turned corner into the face", still, At({0.5f + diagonal - 0.03f, 0, 0}, {0, 1, 0}, quarter), 0.0f, true},
      {"crossed edges apart", aboutZ, At({0, edges + 0.03f, 0}, {1, 0, 0}, quarter), 0.0f, false},
      {"crossed edges within the slack", aboutZ, At({0, edges + 0.005f, 0}, {1, 0, 0}, quarter), 0.01f, true},
      {"crossed edges into each other", aboutZ, At({0, edges - 0.03f, 0}, {1, 0, 0}, quarter), 0.0f, true},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(engine::detail::BoxesOverlap(c.a, half, c.b, half, c.slack), c.overlap) << c.what;
    // The test is the same whichever box comes first.
    EXPECT_EQ(engine::detail::BoxesOverlap(c.b, half, c.a, half, c.slack), c.overlap) << c.what << " (swapped)";
  }
}

// A flat zone over the near end of a lane and a cube resting on the lane inside it, or beside it.
TEST(BoxOverlapTest, AZoneSeesTheCubesThatStandInIt) {
  const btTransform zone = At({0, 0.6f, -1.5f});
  const btVector3 zoneHalf(2.5f, 0.6f, 2.5f);
  const btVector3 cubeHalf(0.45f, 0.45f, 0.45f);
  EXPECT_TRUE(engine::detail::BoxesOverlap(zone, zoneHalf, At({1.0f, 0.45f, -2.0f}, {0, 1, 0}, 0.3f), cubeHalf, 0.01f));
  EXPECT_TRUE(engine::detail::BoxesOverlap(zone, zoneHalf, At({0, 0.45f, 1.3f}), cubeHalf, 0.01f))
      << "a cube across the zone's far edge";
  EXPECT_FALSE(engine::detail::BoxesOverlap(zone, zoneHalf, At({0, 0.45f, 1.5f}), cubeHalf, 0.01f))
      << "a cube just past the zone's far edge";
}

}  // namespace
