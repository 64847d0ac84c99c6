#pragma once
// Whether two oriented boxes overlap or come within `slack` of each other, by the separating axis
// test: the three face normals of each box and the nine cross products of their edges. A trigger
// needs only this yes or no, not the contact points Bullet's box-box detector builds and keeps.
#include <btBulletCollisionCommon.h>

#include <cmath>

namespace engine::detail {

inline bool BoxesOverlap(const btTransform& a, const btVector3& halfA, const btTransform& b, const btVector3& halfB,
                         float slack) {
  const btMatrix3x3& ra = a.getBasis();
  const btMatrix3x3& rb = b.getBasis();
  btVector3 axisA[3], axisB[3];
  for (int i = 0; i < 3; ++i) {
    axisA[i] = ra.getColumn(i);
    axisB[i] = rb.getColumn(i);
  }
  // B's axes in A's frame, and B's centre seen from A's.
  float r[3][3], absR[3][3];
  // Near-parallel edges give a cross product of nearly zero; the small addition keeps those axes
  // from reporting a separation that rounding made up (the face axes cover that case).
  constexpr float kParallel = 1e-6f;
  for (int i = 0; i < 3; ++i)
    for (int j = 0; j < 3; ++j) {
      r[i][j] = axisA[i].dot(axisB[j]);
      absR[i][j] = std::fabs(r[i][j]) + kParallel;
    }
  const btVector3 d = b.getOrigin() - a.getOrigin();
  const float t[3] = {d.dot(axisA[0]), d.dot(axisA[1]), d.dot(axisA[2])};
  const float ha[3] = {halfA.x(), halfA.y(), halfA.z()};
  const float hb[3] = {halfB.x(), halfB.y(), halfB.z()};

  for (int i = 0; i < 3; ++i) {
    const float reachB = hb[0] * absR[i][0] + hb[1] * absR[i][1] + hb[2] * absR[i][2];
    if (std::fabs(t[i]) > ha[i] + reachB + slack) return false;
  }
  for (int j = 0; j < 3; ++j) {
    const float reachA = ha[0] * absR[0][j] + ha[1] * absR[1][j] + ha[2] * absR[2][j];
    const float along = t[0] * r[0][j] + t[1] * r[1][j] + t[2] * r[2][j];
    if (std::fabs(along) > reachA + hb[j] + slack) return false;
  }
  for (int i = 0; i < 3; ++i) {
    const int i1 = (i + 1) % 3, i2 = (i + 2) % 3;
    for (int j = 0; j < 3; ++j) {
      const int j1 = (j + 1) % 3, j2 = (j + 2) % 3;
      const float reachA = ha[i1] * absR[i2][j] + ha[i2] * absR[i1][j];
      const float reachB = hb[j1] * absR[i][j2] + hb[j2] * absR[i][j1];
      const float along = std::fabs(t[i2] * r[i1][j] - t[i1] * r[i2][j]);
      // The axis A_i x B_j is not of unit length: the slack is measured along it.
      const float length = std::sqrt(std::fmax(0.0f, 1.0f - r[i][j] * r[i][j]));
      if (along > reachA + reachB + slack * length) return false;
    }
  }
  return true;
}

}  // namespace engine::detail
