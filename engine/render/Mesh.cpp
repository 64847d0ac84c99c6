/*
 * Builds a rounded box by laying a grid over the faces of a sharp box and pulling its points onto
 * a smaller inner box grown by the radius. Breaks picks the grid lines along one axis;
 * MakeRoundedBox turns them into vertices, normals, picture coordinates and triangles. Faces don't
 * share vertices, because picture coordinates and the face number differ across an edge.
 */
#include "engine/render/Mesh.h"

#include <algorithm>

namespace engine {

namespace {
// Break points along one axis of a face: dense in the rounded bands, sparse in the flat middle.
std::vector<float> Breaks(float half, float r, int segments) {
  // With half 1, r 0.25 and 2 segments this gives -1, -0.875, -0.75, 0.75, 0.875, 1. A radius of 0
  // yields repeated points, which unique drops.
  std::vector<float> b;
  for (int i = 0; i <= segments; ++i) b.push_back(-half + r * float(i) / float(segments));
  if (half - r > -half + r + 1e-5f) b.push_back(half - r);
  for (int i = segments - 1; i >= 0; --i) b.push_back(half - r * float(i) / float(segments));
  b.erase(std::unique(b.begin(), b.end(), [](float a, float c) { return std::abs(a - c) < 1e-6f; }), b.end());
  return b;
}
}  // namespace

std::shared_ptr<MeshData> MakeRoundedBox(const glm::vec3& size, float radius, int segments) {
  auto mesh = std::make_shared<MeshData>();
  const glm::vec3 half = size * 0.5f;
  const float r = std::clamp(radius, 0.0f, std::min({half.x, half.y, half.z}) - 1e-4f);
  segments = std::max(1, segments);
  const glm::vec3 inner = half - glm::vec3(r);
  // Outward normal, and the viewer's right and up on each face (left-handed: right = up x -n).
  struct FaceDef {
    glm::vec3 n, right, up;
  };
  const FaceDef faces[6] = {
      {{1, 0, 0}, {0, 0, 1}, {0, 1, 0}},   {{-1, 0, 0}, {0, 0, -1}, {0, 1, 0}},
      {{0, 1, 0}, {1, 0, 0}, {0, 0, 1}},   {{0, -1, 0}, {-1, 0, 0}, {0, 0, 1}},
      {{0, 0, 1}, {-1, 0, 0}, {0, 1, 0}},  {{0, 0, -1}, {1, 0, 0}, {0, 1, 0}},
  };
  auto axisHalf = [&](const glm::vec3& axis) { return std::abs(glm::dot(axis, half)); };
  for (int f = 0; f < 6; ++f) {
    const FaceDef& fd = faces[f];
    const float hr = axisHalf(fd.right), hu = axisHalf(fd.up), hn = axisHalf(fd.n);
    const std::vector<float> bu = Breaks(hr, r, segments), bv = Breaks(hu, r, segments);
    const uint32_t base = uint32_t(mesh->vertices.size());
    for (size_t j = 0; j < bv.size(); ++j)
      for (size_t i = 0; i < bu.size(); ++i) {
        glm::vec3 p = fd.right * bu[i] + fd.up * bv[j] + fd.n * hn;
        // c is the nearest point of the inner box, so p - c points outward. On a shared edge both
        // faces get the same c and normal, which keeps the seam closed and smoothly lit.
        glm::vec3 c = glm::clamp(p, -inner, inner);
        glm::vec3 d = p - c;
        // With radius 0, d vanishes and the face's own normal takes over.
        glm::vec3 n = glm::length(d) > 1e-6f ? glm::normalize(d) : fd.n;
        MeshVertex v;
        v.position = c + n * r;
        v.normal = n;
        v.uv = glm::vec2((bu[i] + hr) / (2.0f * hr), 1.0f - (bv[j] + hu) / (2.0f * hu));
        v.face = float(f);
        mesh->vertices.push_back(v);
      }
    const uint32_t cols = uint32_t(bu.size());
    for (uint32_t j = 0; j + 1 < bv.size(); ++j)
      for (uint32_t i = 0; i + 1 < cols; ++i) {
        uint32_t a = base + j * cols + i, b = a + 1, c = a + cols + 1, d = a + cols;
        mesh->indices.insert(mesh->indices.end(), {a, b, c, a, c, d});
      }
  }
  mesh->boundsMin = -half;
  mesh->boundsMax = half;
  return mesh;
}

}  // namespace engine
