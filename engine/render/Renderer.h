#pragma once
// The GLES 3 renderer: a background gradient, a 3D pass (perspective camera, one directional
// light with ambient, lit meshes with a picture per face, blob shadows, particles, trails) and
// the UI pass (a recorded UiBatch). Needs a current GpuContext; everything it draws is built on
// the CPU first, so headless runs that never render pay nothing.
//
// Opaque meshes are collected and drawn instanced at End3D, one draw per mesh, texture page and
// highlight; blended ones one by one, far to near.
// Frame order: BeginFrame; DrawBackground; Begin3D, DrawMesh..., DrawBlobShadow/DrawParticles/
// DrawTrail..., End3D; DrawUi; EndFrame. ReadPixels after EndFrame reads that frame; on a window
// read before GpuContext::SwapBuffers (the back buffer is undefined after a swap). Offscreen
// frames are drawn into a 4x multisampled framebuffer of the frame's size.
// Destroy the renderer before its GpuContext.
#include <chrono>
#include <cstdint>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include <glm/glm.hpp>

#include "engine/render/Camera.h"
#include "engine/render/Color.h"
#include "engine/render/Image.h"
#include "engine/render/Mesh.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/SpriteAtlas.h"
#include "engine/render/UiBatch.h"

namespace engine {

class TexturePages;

struct RenderStats {
  int drawCalls = 0;    // all draw calls of the frame
  int vertices = 0;     // vertices submitted
  int triangles = 0;
  int indices = 0;      // indices (or array vertices) of all draws
  int uiDrawCalls = 0;  // of which the UI pass
  int meshes = 0;       // mesh instances drawn
  double cpuMs = 0.0;   // BeginFrame to EndFrame on the CPU (the commands, not the GPU's work)
  int64_t frame = 0;    // frames finished by this renderer, this one included
};

struct DirectionalLight {
  glm::vec3 direction{-0.35f, -1.0f, 0.55f};  // the way the light travels (from top-left, behind the camera)
  Color color = Color::White();
  float intensity = 0.55f;
  Color ambient = Color(0.56f, 0.57f, 0.66f);
};

struct Material {
  Color color = Color::White();  // base colour; under a face picture it shows where the picture is transparent
  SpriteHandle faces[6];         // picture per face (+x, -x, +y, -y, +z, -z); invalid = none
  float specular = 0.35f;        // highlight strength 0..1
  float shininess = 40.0f;
  float emissive = 0.0f;         // adds colour * emissive (merge flash)
  float alpha = 1.0f;            // < 1 draws blended after the opaque meshes of the pass
};

class Renderer {
 public:
  explicit Renderer(SpriteAtlasService& atlases = DefaultSpriteAtlases());
  ~Renderer();
  Renderer(const Renderer&) = delete;
  Renderer& operator=(const Renderer&) = delete;

  // Compiles shaders and creates buffers in the current context. With `offscreen` the frame is
  // drawn into an anti-aliased framebuffer of the frame's size instead of the window.
  bool Init(bool offscreen, std::string* error);
  bool IsReady() const { return m_ready; }

  void BeginFrame(int width, int height);
  void DrawBackground(const Color& top, const Color& bottom);

  void Begin3D(const PerspectiveCamera& camera, const DirectionalLight& light);
  void DrawMesh(const std::shared_ptr<const MeshData>& mesh, const Material& material, const glm::mat4& model);
  // A soft dark disc on the ground plane (y of center), under a cube.
  void DrawBlobShadow(const glm::vec3& center, float radius, float opacity);
  void DrawParticles(const ParticleSystem& particles);
  void DrawTrail(const Trail& trail);
  void End3D();

  void DrawUi(const UiBatch& batch);
  void EndFrame();

  // The last finished frame as an RGBA image, top row first.
  bool ReadPixels(Image& out);
  // ReadPixels to a PNG file; false with *error when there is no frame or the file fails.
  bool SaveScreenshot(const std::string& path, std::string* error);

  const RenderStats& GetStats() const { return m_lastStats; }   // the last finished frame
  const RenderStats& GetFrameStats() const { return m_stats; }  // the frame in progress
  Viewport GetViewport() const { return Viewport{float(m_width), float(m_height)}; }

 private:
  struct GpuMesh;
  struct GpuTexture;
  struct FxVertex {
    glm::vec3 pos;
    glm::vec2 uv;
    uint8_t color[4];
    float mode;
  };
  struct FxDraw {
    uint32_t page;
    uint32_t first, count;
    bool additive;
  };
  struct BlendedMesh {
    std::shared_ptr<const MeshData> mesh;
    Material material;
    glm::mat4 model;
    float depth;
  };
  // One instance as the mesh shader reads it (locations 4..10).
  struct MeshInstance {
    glm::mat4 model;
    glm::vec4 color;
    glm::vec4 facesA;  // picture rects of faces 0..2 (-1: none), emission
    glm::vec4 facesB;  // picture rects of faces 3..5
  };
  static constexpr size_t kMaxRects = 128;  // the shader's u_rects

  uint32_t TextureFor(uint32_t page);
  GpuMesh* MeshFor(const std::shared_ptr<const MeshData>& mesh);
  void DrawMeshNow(const std::shared_ptr<const MeshData>& mesh, const Material& material, const glm::mat4& model);
  uint32_t PageOf(const Material& material) const;
  // Adds to the pending instances; false when the draw's table of pictures is full.
  bool AddInstance(const Material& material, uint32_t page, const glm::mat4& model);
  void DrawInstances(const std::shared_ptr<const MeshData>& mesh, const Material& material, uint32_t page);
  void FlushOpaque();
  void FlushFx();
  void PushFxQuad(const glm::vec3 corners[4], const glm::vec4& uv, const Color& c, float mode, uint32_t page,
                  bool additive);
  void EnsureTarget(int width, int height);

  SpriteAtlasService& m_atlases;
  TexturePages& m_pages;
  bool m_ready = false;
  bool m_offscreen = false;
  int m_width = 0, m_height = 0;
  uint32_t m_uiProgram = 0, m_meshProgram = 0, m_fxProgram = 0;
  uint32_t m_uiVao = 0, m_uiVbo = 0, m_uiIbo = 0;
  uint32_t m_fxVao = 0, m_fxVbo = 0;
  uint32_t m_whiteTexture = 0;
  uint32_t m_msaaFbo = 0, m_msaaColor = 0, m_msaaDepth = 0;
  uint32_t m_resolveFbo = 0, m_resolveColor = 0;
  int m_targetW = 0, m_targetH = 0, m_samples = 0;
  std::unordered_map<uint32_t, std::unique_ptr<GpuTexture>> m_textures;
  std::unordered_map<const MeshData*, std::unique_ptr<GpuMesh>> m_meshes;
  std::vector<FxVertex> m_fxVertices;
  std::vector<FxDraw> m_fxDraws;
  std::vector<BlendedMesh> m_blended;
  std::vector<BlendedMesh> m_opaque;
  std::vector<bool> m_opaqueDone;
  std::vector<MeshInstance> m_instances;
  std::vector<glm::vec4> m_rects;
  uint32_t m_instanceVbo = 0;
  std::chrono::steady_clock::time_point m_frameStart;
  PerspectiveCamera m_camera;
  DirectionalLight m_light;
  glm::mat4 m_viewProj{1.0f};
  bool m_in3D = false;
  RenderStats m_stats, m_lastStats;
};

}  // namespace engine
