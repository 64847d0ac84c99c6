#pragma once
// Triangle meshes in memory. The renderer uploads a mesh the first time it draws it and frees
// the GPU copy once the last shared_ptr to it is gone.
#include <cstdint>
#include <memory>
#include <vector>

#include <glm/glm.hpp>

namespace engine {

struct MeshVertex {
  glm::vec3 position;
  glm::vec3 normal;
  glm::vec2 uv;    // 0..1 across the face it belongs to, (0,0) top-left as seen from outside
  float face = 0;  // 0..5: +x, -x, +y, -y, +z, -z; picks the material's per-face picture
};

struct MeshData {
  std::vector<MeshVertex> vertices;
  std::vector<uint32_t> indices;  // triangles, counter-clockwise seen from outside
  glm::vec3 boundsMin{0.0f}, boundsMax{0.0f};
};

// A box of the given full size centred on the origin with rounded edges of `radius` (clamped to
// half the smallest side), `segments` steps per rounded edge.
std::shared_ptr<MeshData> MakeRoundedBox(const glm::vec3& size, float radius, int segments = 4);

}  // namespace engine
