/*
 * Draws a frame with OpenGL ES 3: a background, a 3D pass of meshes and effects, then UI batches,
 * with an optional read-back. Between Begin3D and End3D the draw calls only queue work; End3D
 * sends out opaque meshes in instanced groups, then blended meshes, then effect quads. Textures
 * and meshes are uploaded when first needed and cached, textures by page and version, meshes by
 * address. Until Init succeeds m_ready stays false and the drawing methods send nothing to the
 * GPU.
 */
#include "engine/render/Renderer.h"

#include <GLES3/gl3.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstddef>

#include <glm/gtc/type_ptr.hpp>

#include "engine/render/TexturePages.h"
#include "engine/scene/Log.h"

// The size of the mesh shader's table of face pictures per draw (Renderer::kMaxRects).
#define CM_MESH_MAX_RECTS "128"

namespace engine {

namespace {

// Positions come in as pixels with y down and leave in clip space with y up: on an 800 x 600
// screen (400, 150) becomes (0, 0.5). The attribute locations must match the attr calls in Init.
const char* kUiVs = R"(#version 300 es
layout(location=0) in vec2 a_pos;
layout(location=1) in vec2 a_local;
layout(location=2) in vec2 a_uv;
layout(location=3) in vec4 a_color;
layout(location=4) in vec4 a_color2;
layout(location=5) in vec4 a_params;
layout(location=6) in vec4 a_clip;
layout(location=7) in vec2 a_mode;
uniform vec2 u_screen;
out vec2 v_local; out vec2 v_uv; out vec4 v_color; out vec4 v_color2; out vec4 v_params;
out vec4 v_clip; flat out vec2 v_mode; out vec2 v_screen;
void main() {
  v_local = a_local; v_uv = a_uv; v_color = a_color; v_color2 = a_color2; v_params = a_params;
  v_clip = a_clip; v_mode = a_mode; v_screen = a_pos;
  gl_Position = vec4(a_pos.x / u_screen.x * 2.0 - 1.0, 1.0 - a_pos.y / u_screen.y * 2.0, 0.0, 1.0);
})";

// One shader covers the UI kinds, so they can share a draw. v_mode.x picks the branch: 0 a rounded
// box, 1 its soft shadow, 2 a picture, 3 a picture cut to a sector, 4 the spotlight. params
// changes meaning with it: half size, corner radius and border width for a box, but swept
// fraction, start angle and angle factor for a sector. sampleSlot is a chain of tests because GLSL
// ES 3.00 requires constant indexes into sampler arrays.
const char* kUiFs = R"(#version 300 es
precision highp float;
uniform sampler2D u_tex0; uniform sampler2D u_tex1; uniform sampler2D u_tex2; uniform sampler2D u_tex3;
in vec2 v_local; in vec2 v_uv; in vec4 v_color; in vec4 v_color2; in vec4 v_params;
in vec4 v_clip; flat in vec2 v_mode; in vec2 v_screen;
out vec4 o_color;
float sdRoundBox(vec2 p, vec2 b, float r) {
  vec2 q = abs(p) - b + vec2(r);
  return length(max(q, 0.0)) + min(max(q.x, q.y), 0.0) - r;
}
vec4 sampleSlot(float s, vec2 uv) {
  if (s < 0.5) return texture(u_tex0, uv);
  if (s < 1.5) return texture(u_tex1, uv);
  if (s < 2.5) return texture(u_tex2, uv);
  return texture(u_tex3, uv);
}
void main() {
  if (v_screen.x < v_clip.x || v_screen.y < v_clip.y || v_screen.x >= v_clip.z || v_screen.y >= v_clip.w) discard;
  vec4 c;
  if (v_mode.x < 0.5) {
    float d = sdRoundBox(v_local, v_params.xy, v_params.z);
    float w = max(fwidth(d), 1e-4);
    float cov = clamp(0.5 - d / w, 0.0, 1.0);
    vec4 fill = v_color;
    if (v_params.w > 0.0) {
      float b = clamp(0.5 + (d + v_params.w) / w, 0.0, 1.0);
      fill = mix(fill, v_color2, b);
    }
    c = vec4(fill.rgb, fill.a * cov);
  } else if (v_mode.x < 1.5) {
    float d = sdRoundBox(v_local, v_params.xy, v_params.z);
    float blur = max(v_params.w, 0.5);
    c = vec4(v_color.rgb, v_color.a * (1.0 - smoothstep(-blur, blur, d)));
  } else if (v_mode.x > 3.5) {
    // Spotlight: dark everywhere but a hole about params.xy, clear inside, fading out over
    // uv.y pixels at its edge. uv.x: 0 a circle of radius params.z, 1 a box of half size params.zw.
    vec2 p = v_screen - v_params.xy;
    float soft = max(v_uv.y, 1.0);
    float d = v_uv.x < 0.5 ? length(p) - v_params.z
                           : sdRoundBox(p, v_params.zw, min(soft, min(v_params.z, v_params.w)));
    c = vec4(v_color.rgb, v_color.a * smoothstep(-0.5 * soft, 0.5 * soft, d));
  } else {
    c = sampleSlot(v_mode.y, v_uv) * v_color;
    if (v_mode.x > 2.5) {
      float ang = atan(v_local.y, v_local.x);
      float rel = mod((ang - v_params.y) * v_params.z, 6.2831853);
      if (rel > v_params.x * 6.2831853) discard;
    }
  }
  if (c.a <= 0.002) discard;
  o_color = c;
})";

// Meshes are drawn instanced: one draw per mesh and material kind, each instance bringing its
// model matrix, colour, emission and the picture of each face as an index into u_rects (-1: none).
const char* kMeshVs = R"(#version 300 es
layout(location=0) in vec3 a_pos;
layout(location=1) in vec3 a_normal;
layout(location=2) in vec2 a_uv;
layout(location=3) in float a_face;
layout(location=4) in vec4 i_model0;
layout(location=5) in vec4 i_model1;
layout(location=6) in vec4 i_model2;
layout(location=7) in vec4 i_model3;
layout(location=8) in vec4 i_color;
layout(location=9) in vec4 i_facesA;   // rects of faces 0..2, emission
layout(location=10) in vec4 i_facesB;  // rects of faces 3..5
uniform mat4 u_viewProj;
uniform vec4 u_rects[)" CM_MESH_MAX_RECTS R"(];
out vec3 v_normal; out vec3 v_world; out vec2 v_uv; out float v_tex; out vec4 v_color; out float v_emissive;
void main() {
  mat4 model = mat4(i_model0, i_model1, i_model2, i_model3);
  vec4 w = model * vec4(a_pos, 1.0);
  v_world = w.xyz;
  v_normal = transpose(inverse(mat3(model))) * a_normal;
  float rects[6] = float[6](i_facesA.x, i_facesA.y, i_facesA.z, i_facesB.x, i_facesB.y, i_facesB.z);
  float rect = rects[clamp(int(a_face + 0.5), 0, 5)];
  vec4 r = rect < 0.0 ? vec4(0.0) : u_rects[int(rect + 0.5)];
  v_uv = mix(r.xy, r.zw, a_uv);
  v_tex = r.z > r.x ? 1.0 : 0.0;
  v_color = i_color;
  v_emissive = i_facesA.w;
  gl_Position = u_viewProj * w;
})";

// Blinn-Phong light with a faint rim. The face picture lies over the instance colour by its own
// alpha, so its transparent parts show the colour. Emission adds a share of the albedo that
// doesn't depend on the light, and the sum is capped at 1.
const char* kMeshFs = R"(#version 300 es
precision highp float;
uniform sampler2D u_tex;
uniform vec3 u_lightDir; uniform vec3 u_lightColor; uniform vec3 u_ambient;
uniform vec3 u_camPos; uniform float u_specular; uniform float u_shininess;
in vec3 v_normal; in vec3 v_world; in vec2 v_uv; in float v_tex; in vec4 v_color; in float v_emissive;
out vec4 o_color;
void main() {
  vec3 albedo = v_color.rgb;
  if (v_tex > 0.5) {
    vec4 t = texture(u_tex, v_uv);
    albedo = mix(albedo, t.rgb, t.a);
  }
  vec3 n = normalize(v_normal);
  vec3 l = normalize(-u_lightDir);
  vec3 v = normalize(u_camPos - v_world);
  float diff = max(dot(n, l), 0.0);
  vec3 h = normalize(l + v);
  float highlight = pow(max(dot(n, h), 0.0), u_shininess) * u_specular;
  float rim = pow(1.0 - max(dot(n, v), 0.0), 3.0) * 0.18;
  vec3 c = albedo * (u_ambient + u_lightColor * diff) + u_lightColor * highlight + vec3(rim) + albedo * v_emissive;
  o_color = vec4(min(c, vec3(1.0)), v_color.a);
})";

// Quads are built on the CPU, so positions arrive in world space; DrawBackground passes an
// identity matrix to supply clip space directly.
const char* kFxVs = R"(#version 300 es
layout(location=0) in vec3 a_pos;
layout(location=1) in vec2 a_uv;
layout(location=2) in vec4 a_color;
layout(location=3) in float a_mode;
uniform mat4 u_viewProj;
out vec2 v_uv; out vec4 v_color; flat out float v_mode;
void main() { v_uv = a_uv; v_color = a_color; v_mode = a_mode; gl_Position = u_viewProj * vec4(a_pos, 1.0); })";

const char* kFxFs = R"(#version 300 es
precision highp float;
uniform sampler2D u_tex;
in vec2 v_uv; in vec4 v_color; flat in float v_mode;
out vec4 o_color;
void main() {
  vec4 c = v_color;
  if (v_mode < 0.5) {
    c *= texture(u_tex, v_uv);
  } else if (v_mode < 1.5) {          // blob shadow: soft dark disc
    float d = length(v_uv * 2.0 - 1.0);
    c.a *= 1.0 - smoothstep(0.25, 1.0, d);
  } else if (v_mode < 2.5) {          // plain colour (background)
  } else if (v_mode < 3.5) {          // round spark with a hot centre
    float d = length(v_uv * 2.0 - 1.0);
    float a = 1.0 - smoothstep(0.0, 1.0, d);
    c.a *= a * a;
  } else {                            // trail ribbon, soft across its width
    float e = abs(v_uv.y * 2.0 - 1.0);
    c.a *= 1.0 - e * e;
  }
  if (c.a <= 0.002) discard;
  o_color = c;
})";

// Returns 0 on failure, with the driver's log in error if the caller passed one. The failed shader
// is deleted here, so the caller has nothing to free.
uint32_t Compile(GLenum type, const char* src, std::string* error) {
  GLuint s = glCreateShader(type);
  glShaderSource(s, 1, &src, nullptr);
  glCompileShader(s);
  GLint ok = 0;
  glGetShaderiv(s, GL_COMPILE_STATUS, &ok);
  if (!ok) {
    char log[2048] = {};
    glGetShaderInfoLog(s, sizeof(log), nullptr, log);
    if (error) *error = std::string("shader compile failed: ") + log;
    glDeleteShader(s);
    return 0;
  }
  return s;
}

// Builds a program the caller then owns, or returns 0 after freeing what it had made.
uint32_t Link(const char* vs, const char* fs, std::string* error) {
  GLuint v = Compile(GL_VERTEX_SHADER, vs, error);
  if (!v) return 0;
  GLuint f = Compile(GL_FRAGMENT_SHADER, fs, error);
  if (!f) {
    glDeleteShader(v);
    return 0;
  }
  GLuint p = glCreateProgram();
  glAttachShader(p, v);
  glAttachShader(p, f);
  glLinkProgram(p);
  // Deleting an attached shader only marks it; GL keeps it until the program goes, so no shader
  // ids need to be stored.
  glDeleteShader(v);
  glDeleteShader(f);
  GLint ok = 0;
  glGetProgramiv(p, GL_LINK_STATUS, &ok);
  if (!ok) {
    char log[2048] = {};
    glGetProgramInfoLog(p, sizeof(log), nullptr, log);
    if (error) *error = std::string("shader link failed: ") + log;
    glDeleteProgram(p);
    return 0;
  }
  return p;
}

// Packs a colour into four bytes that the vertex attributes read back as 0..1. Values outside that
// range are clamped; 0.5 becomes 128.
void PackColor(const Color& c, uint8_t out[4]) {
  auto q = [](float v) { return uint8_t(std::clamp(v, 0.0f, 1.0f) * 255.0f + 0.5f); };
  out[0] = q(c.r);
  out[1] = q(c.g);
  out[2] = q(c.b);
  out[3] = q(c.a);
}

// A name the linker dropped as unused yields -1, and GL ignores a uniform set at -1.
GLint Uniform(uint32_t program, const char* name) { return glGetUniformLocation(program, name); }
}  // namespace

// GPU copy of one mesh. The weak_ptr lets the renderer notice that the mesh is gone without
// keeping it alive.
struct Renderer::GpuMesh {
  std::weak_ptr<const MeshData> source;
  GLuint vao = 0, vbo = 0, ibo = 0;
  GLsizei indexCount = 0;
  int vertexCount = 0;
};

// GPU copy of one texture page; id 0 means not created yet. version is the page version last
// uploaded, so a mismatch means the texture is stale.
struct Renderer::GpuTexture {
  GLuint id = 0;
  uint64_t version = 0;
  int width = 0, height = 0;
};

// Makes no GL calls, so it can run before a context exists; Init does the GL setup.
Renderer::Renderer(SpriteAtlasService& atlases) : m_atlases(atlases), m_pages(atlases.GetPages()) {
  m_fxVertices.reserve(8192);
  m_fxDraws.reserve(64);
}

// After a successful Init the GL context must still be current here, because the deletes go to it.
Renderer::~Renderer() {
  if (!m_ready) return;
  for (auto& [page, t] : m_textures) glDeleteTextures(1, &t->id);
  for (auto& [ptr, m] : m_meshes) {
    glDeleteVertexArrays(1, &m->vao);
    glDeleteBuffers(1, &m->vbo);
    glDeleteBuffers(1, &m->ibo);
  }
  glDeleteProgram(m_uiProgram);
  glDeleteProgram(m_meshProgram);
  glDeleteProgram(m_fxProgram);
  glDeleteVertexArrays(1, &m_uiVao);
  glDeleteBuffers(1, &m_uiVbo);
  glDeleteBuffers(1, &m_uiIbo);
  glDeleteVertexArrays(1, &m_fxVao);
  glDeleteBuffers(1, &m_fxVbo);
  glDeleteBuffers(1, &m_instanceVbo);
  glDeleteTextures(1, &m_whiteTexture);
  if (m_msaaFbo) glDeleteFramebuffers(1, &m_msaaFbo);
  if (m_resolveFbo) glDeleteFramebuffers(1, &m_resolveFbo);
  if (m_msaaColor) glDeleteRenderbuffers(1, &m_msaaColor);
  if (m_msaaDepth) glDeleteRenderbuffers(1, &m_msaaDepth);
  if (m_resolveColor) glDeleteRenderbuffers(1, &m_resolveColor);
}

bool Renderer::Init(bool offscreen, std::string* error) {
  m_offscreen = offscreen;
  m_uiProgram = Link(kUiVs, kUiFs, error);
  // Each program is tried only if the one before it linked, so the first failure's text stays in
  // error and testing m_fxProgram covers all three.
  m_meshProgram = m_uiProgram ? Link(kMeshVs, kMeshFs, error) : 0;
  m_fxProgram = m_meshProgram ? Link(kFxVs, kFxFs, error) : 0;
  if (!m_fxProgram) {
    CM_LOG_ERROR("RENDER", "%s", error ? error->c_str() : "shader setup failed");
    return false;
  }
  glUseProgram(m_uiProgram);
  const char* names[4] = {"u_tex0", "u_tex1", "u_tex2", "u_tex3"};
  // Sampler units are program state, so setting them once is enough; DrawUi binds slot i to unit
  // i.
  for (int i = 0; i < 4; ++i) glUniform1i(Uniform(m_uiProgram, names[i]), i);

  glGenVertexArrays(1, &m_uiVao);
  glGenBuffers(1, &m_uiVbo);
  glGenBuffers(1, &m_uiIbo);
  glBindVertexArray(m_uiVao);
  glBindBuffer(GL_ARRAY_BUFFER, m_uiVbo);
  // The bound vertex array records the index buffer, so this must come after glBindVertexArray.
  glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, m_uiIbo);
  const GLsizei stride = sizeof(UiVertex);
  auto attr = [&](GLuint loc, GLint n, GLenum type, GLboolean norm, size_t off) {
    glEnableVertexAttribArray(loc);
    glVertexAttribPointer(loc, n, type, norm, stride, reinterpret_cast<const void*>(off));
  };
  attr(0, 2, GL_FLOAT, GL_FALSE, offsetof(UiVertex, pos));
  attr(1, 2, GL_FLOAT, GL_FALSE, offsetof(UiVertex, local));
  attr(2, 2, GL_FLOAT, GL_FALSE, offsetof(UiVertex, uv));
  attr(3, 4, GL_UNSIGNED_BYTE, GL_TRUE, offsetof(UiVertex, color));
  attr(4, 4, GL_UNSIGNED_BYTE, GL_TRUE, offsetof(UiVertex, color2));
  attr(5, 4, GL_FLOAT, GL_FALSE, offsetof(UiVertex, params));
  attr(6, 4, GL_FLOAT, GL_FALSE, offsetof(UiVertex, clip));
  attr(7, 2, GL_FLOAT, GL_FALSE, offsetof(UiVertex, mode));

  // Created before the first mesh upload, because MeshFor points the vertex arrays it builds at
  // this buffer.
  glGenBuffers(1, &m_instanceVbo);
  glGenVertexArrays(1, &m_fxVao);
  glGenBuffers(1, &m_fxVbo);
  glBindVertexArray(m_fxVao);
  glBindBuffer(GL_ARRAY_BUFFER, m_fxVbo);
  const GLsizei fxStride = sizeof(FxVertex);
  glEnableVertexAttribArray(0);
  glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, fxStride, reinterpret_cast<const void*>(offsetof(FxVertex, pos)));
  glEnableVertexAttribArray(1);
  glVertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, fxStride, reinterpret_cast<const void*>(offsetof(FxVertex, uv)));
  glEnableVertexAttribArray(2);
  glVertexAttribPointer(2, 4, GL_UNSIGNED_BYTE, GL_TRUE, fxStride,
                        reinterpret_cast<const void*>(offsetof(FxVertex, color)));
  glEnableVertexAttribArray(3);
  glVertexAttribPointer(3, 1, GL_FLOAT, GL_FALSE, fxStride, reinterpret_cast<const void*>(offsetof(FxVertex, mode)));
  glBindVertexArray(0);

  // A white texel multiplies as 1, so binding this texture leaves the vertex colour unchanged
  // where a draw has no page.
  const uint8_t white[4] = {255, 255, 255, 255};
  glGenTextures(1, &m_whiteTexture);
  glBindTexture(GL_TEXTURE_2D, m_whiteTexture);
  glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, 1, 1, 0, GL_RGBA, GL_UNSIGNED_BYTE, white);
  // The default minifying filter expects mipmaps; without them the texture would be incomplete and
  // sample as black.
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
  if (glGetError() != GL_NO_ERROR && error) *error = "GL error during renderer setup";
  m_ready = true;
  return true;
}

// Gives the offscreen path a multisampled framebuffer to draw into and a plain one to resolve
// into, both at the frame size. On-screen rendering and an unchanged size return early; a new size
// drops the old objects and builds them again.
void Renderer::EnsureTarget(int w, int h) {
  if (!m_offscreen) return;
  if (m_msaaFbo && w == m_targetW && h == m_targetH) return;
  if (m_msaaFbo) {
    glDeleteFramebuffers(1, &m_msaaFbo);
    glDeleteFramebuffers(1, &m_resolveFbo);
    glDeleteRenderbuffers(1, &m_msaaColor);
    glDeleteRenderbuffers(1, &m_msaaDepth);
    glDeleteRenderbuffers(1, &m_resolveColor);
  }
  GLint maxSamples = 0;
  glGetIntegerv(GL_MAX_SAMPLES, &maxSamples);
  m_samples = std::min(4, int(maxSamples));
  glGenFramebuffers(1, &m_msaaFbo);
  glGenRenderbuffers(1, &m_msaaColor);
  glGenRenderbuffers(1, &m_msaaDepth);
  glBindRenderbuffer(GL_RENDERBUFFER, m_msaaColor);
  glRenderbufferStorageMultisample(GL_RENDERBUFFER, m_samples, GL_RGBA8, w, h);
  glBindRenderbuffer(GL_RENDERBUFFER, m_msaaDepth);
  glRenderbufferStorageMultisample(GL_RENDERBUFFER, m_samples, GL_DEPTH24_STENCIL8, w, h);
  glBindFramebuffer(GL_FRAMEBUFFER, m_msaaFbo);
  glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, m_msaaColor);
  glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_STENCIL_ATTACHMENT, GL_RENDERBUFFER, m_msaaDepth);
  glGenFramebuffers(1, &m_resolveFbo);
  // Single-sampled, because glReadPixels can't read a multisampled framebuffer.
  glGenRenderbuffers(1, &m_resolveColor);
  glBindRenderbuffer(GL_RENDERBUFFER, m_resolveColor);
  glRenderbufferStorage(GL_RENDERBUFFER, GL_RGBA8, w, h);
  glBindFramebuffer(GL_FRAMEBUFFER, m_resolveFbo);
  glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, m_resolveColor);
  if (glCheckFramebufferStatus(GL_FRAMEBUFFER) != GL_FRAMEBUFFER_COMPLETE)
    CM_LOG_ERROR("RENDER", "offscreen framebuffer %dx%d is incomplete", w, h);
  m_targetW = w;
  m_targetH = h;
}

// Statistics, clock and size are set even when GL isn't ready, so EndFrame still has valid values
// to close.
void Renderer::BeginFrame(int width, int height) {
  m_stats = RenderStats{};
  m_frameStart = std::chrono::steady_clock::now();
  m_width = std::max(1, width);
  m_height = std::max(1, height);
  if (!m_ready) return;
  EnsureTarget(m_width, m_height);
  glBindFramebuffer(GL_FRAMEBUFFER, m_offscreen ? m_msaaFbo : 0);
  glViewport(0, 0, m_width, m_height);
  // glClear obeys the scissor box and the depth mask, so both are reset first; a depth mask left
  // off would keep the last frame's depth.
  glDisable(GL_SCISSOR_TEST);
  glDepthMask(GL_TRUE);
  glClearColor(0, 0, 0, 1);
  glClearDepthf(1.0f);
  glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT | GL_STENCIL_BUFFER_BIT);
  // Purge GPU copies of meshes nobody holds any more.
  for (auto it = m_meshes.begin(); it != m_meshes.end();) {
    // An expired weak_ptr means the last owner let go. erase hands back the next entry, hence the
    // step only in the other branch.
    if (it->second->source.expired()) {
      glDeleteVertexArrays(1, &it->second->vao);
      glDeleteBuffers(1, &it->second->vbo);
      glDeleteBuffers(1, &it->second->ibo);
      it = m_meshes.erase(it);
    } else {
      ++it;
    }
  }
}

// Returns the GL texture for a page, uploading first if the page changed since the last upload; an
// unknown page gives the white texture. An up-to-date texture returns early without being bound,
// so callers bind the result themselves. An upload leaves unit 0 active and changes what is bound
// there.
uint32_t Renderer::TextureFor(uint32_t page) {
  TexturePage* p = m_pages.Get(page);
  if (!p) return m_whiteTexture;
  auto& slot = m_textures[page];
  if (!slot) slot = std::make_unique<GpuTexture>();
  GpuTexture& t = *slot;
  if (t.id != 0 && t.version == p->version) return t.id;
  // y0 is the first row to upload and y1 one past the last: 64 and 96 send 32 rows.
  int y0 = 0, y1 = 0;
  m_pages.TakeDirtyRows(page, y0, y1);
  glActiveTexture(GL_TEXTURE0);
  // A new or resized page needs fresh storage, so the whole image goes up whichever rows changed.
  if (t.id == 0 || t.width != p->image.width || t.height != p->image.height) {
    if (t.id == 0) glGenTextures(1, &t.id);
    glBindTexture(GL_TEXTURE_2D, t.id);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 4);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, p->image.width, p->image.height, 0, GL_RGBA, GL_UNSIGNED_BYTE,
                 p->image.pixels.data());
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, p->mipmapped ? GL_LINEAR_MIPMAP_LINEAR : GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    t.width = p->image.width;
    t.height = p->image.height;
  } else if (y1 > y0) {
    glBindTexture(GL_TEXTURE_2D, t.id);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 4);
    glTexSubImage2D(GL_TEXTURE_2D, 0, 0, y0, p->image.width, y1 - y0, GL_RGBA, GL_UNSIGNED_BYTE,
                    p->image.At(0, y0));
  } else {
    // Nothing to copy, but the mipmap call below works on the bound texture.
    glBindTexture(GL_TEXTURE_2D, t.id);
  }
  if (p->mipmapped) glGenerateMipmap(GL_TEXTURE_2D);
  t.version = p->version;
  return t.id;
}

// Draws a full-screen quad and lets the GPU blend between the top and bottom corner colours.
// Switching the depth test off also stops depth writes, so whatever comes later covers it; call it
// after BeginFrame and before Begin3D.
void Renderer::DrawBackground(const Color& top, const Color& bottom) {
  if (!m_ready) return;
  FxVertex v[4];
  const glm::vec3 pos[4] = {{-1, 1, 0.999f}, {1, 1, 0.999f}, {1, -1, 0.999f}, {-1, -1, 0.999f}};
  for (int i = 0; i < 4; ++i) {
    v[i].pos = pos[i];
    v[i].uv = glm::vec2(0);
    PackColor(i < 2 ? top : bottom, v[i].color);
    v[i].mode = 2.0f;
  }
  const FxVertex tri[6] = {v[0], v[1], v[2], v[0], v[2], v[3]};
  glDisable(GL_DEPTH_TEST);
  glDisable(GL_BLEND);
  glDisable(GL_CULL_FACE);
  glUseProgram(m_fxProgram);
  const glm::mat4 id(1.0f);
  glUniformMatrix4fv(Uniform(m_fxProgram, "u_viewProj"), 1, GL_FALSE, glm::value_ptr(id));
  glActiveTexture(GL_TEXTURE0);
  glBindTexture(GL_TEXTURE_2D, m_whiteTexture);
  glBindVertexArray(m_fxVao);
  glBindBuffer(GL_ARRAY_BUFFER, m_fxVbo);
  glBufferData(GL_ARRAY_BUFFER, sizeof(tri), tri, GL_STREAM_DRAW);
  glDrawArrays(GL_TRIANGLES, 0, 6);
  glBindVertexArray(0);
  ++m_stats.drawCalls;
  m_stats.indices += 6;
  m_stats.vertices += 6;
  m_stats.triangles += 2;
}

void Renderer::Begin3D(const PerspectiveCamera& camera, const DirectionalLight& light) {
  m_camera = camera;
  m_light = light;
  m_viewProj = camera.Projection(GetViewport()) * camera.View();
  m_in3D = true;
  m_fxVertices.clear();
  m_fxDraws.clear();
  m_blended.clear();
  m_opaque.clear();
  if (!m_ready) return;
  glEnable(GL_DEPTH_TEST);
  glDepthFunc(GL_LEQUAL);
  glDepthMask(GL_TRUE);
  glEnable(GL_CULL_FACE);
  glCullFace(GL_BACK);
  // Matches the counter-clockwise triangles of MeshData; the opposite setting would cull the outer
  // sides.
  glFrontFace(GL_CCW);
  glDisable(GL_BLEND);
  glUseProgram(m_meshProgram);
  glUniformMatrix4fv(Uniform(m_meshProgram, "u_viewProj"), 1, GL_FALSE, glm::value_ptr(m_viewProj));
  glm::vec3 dir = glm::normalize(light.direction);
  glUniform3f(Uniform(m_meshProgram, "u_lightDir"), dir.x, dir.y, dir.z);
  glUniform3f(Uniform(m_meshProgram, "u_lightColor"), light.color.r * light.intensity,
              light.color.g * light.intensity, light.color.b * light.intensity);
  glUniform3f(Uniform(m_meshProgram, "u_ambient"), light.ambient.r, light.ambient.g, light.ambient.b);
  glUniform3f(Uniform(m_meshProgram, "u_camPos"), camera.position.x, camera.position.y, camera.position.z);
  glUniform1i(Uniform(m_meshProgram, "u_tex"), 0);
}

// Finds or creates the GPU copy of a mesh. The data is uploaded once, so edits to vertices or
// indices after the first draw don't show; a changed shape needs a new MeshData.
Renderer::GpuMesh* Renderer::MeshFor(const std::shared_ptr<const MeshData>& mesh) {
  auto& slot = m_meshes[mesh.get()];
  // The key is an address, which a new mesh can reuse after the old one dies; the expired check
  // keeps it from being drawn with the old buffers.
  if (slot && !slot->source.expired()) return slot.get();
  if (slot) {
    glDeleteVertexArrays(1, &slot->vao);
    glDeleteBuffers(1, &slot->vbo);
    glDeleteBuffers(1, &slot->ibo);
  }
  slot = std::make_unique<GpuMesh>();
  GpuMesh& g = *slot;
  g.source = mesh;
  glGenVertexArrays(1, &g.vao);
  glGenBuffers(1, &g.vbo);
  glGenBuffers(1, &g.ibo);
  glBindVertexArray(g.vao);
  glBindBuffer(GL_ARRAY_BUFFER, g.vbo);
  glBufferData(GL_ARRAY_BUFFER, GLsizeiptr(mesh->vertices.size() * sizeof(MeshVertex)), mesh->vertices.data(),
               GL_STATIC_DRAW);
  glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, g.ibo);
  glBufferData(GL_ELEMENT_ARRAY_BUFFER, GLsizeiptr(mesh->indices.size() * sizeof(uint32_t)), mesh->indices.data(),
               GL_STATIC_DRAW);
  const GLsizei stride = sizeof(MeshVertex);
  glEnableVertexAttribArray(0);
  glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<const void*>(offsetof(MeshVertex, position)));
  glEnableVertexAttribArray(1);
  glVertexAttribPointer(1, 3, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<const void*>(offsetof(MeshVertex, normal)));
  glEnableVertexAttribArray(2);
  glVertexAttribPointer(2, 2, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<const void*>(offsetof(MeshVertex, uv)));
  glEnableVertexAttribArray(3);
  glVertexAttribPointer(3, 1, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<const void*>(offsetof(MeshVertex, face)));
  // The per-instance half comes from the shared instance buffer, refilled before each draw.
  glBindBuffer(GL_ARRAY_BUFFER, m_instanceVbo);
  // Seven vec4 per instance at locations 4 to 10: four matrix columns, colour, facesA, facesB.
  // MeshInstance must keep that order without padding; colour, the fifth, lies at byte 64.
  for (GLuint i = 0; i < 7; ++i) {
    glEnableVertexAttribArray(4 + i);
    glVertexAttribPointer(4 + i, 4, GL_FLOAT, GL_FALSE, sizeof(MeshInstance),
                          reinterpret_cast<const void*>(size_t(i) * sizeof(glm::vec4)));
    // A divisor of 1 advances these once per instance instead of once per vertex.
    glVertexAttribDivisor(4 + i, 1);
  }
  glBindVertexArray(0);
  g.indexCount = GLsizei(mesh->indices.size());
  g.vertexCount = int(mesh->vertices.size());
  return &g;
}

// Only queues; nothing reaches the GPU until End3D. A null or empty mesh is skipped.
void Renderer::DrawMesh(const std::shared_ptr<const MeshData>& mesh, const Material& material, const glm::mat4& model) {
  if (!mesh || mesh->indices.empty()) return;
  if (material.alpha < 1.0f) {
    // The fourth matrix column is the translation, so depth is the distance from the camera to the
    // object's origin, not to its nearest point.
    glm::vec3 c = glm::vec3(model[3]);
    m_blended.push_back(BlendedMesh{mesh, material, model, glm::distance(c, m_camera.position)});
    return;
  }
  // Opaque meshes wait for End3D, where those of one mesh and material kind go out in one draw.
  m_opaque.push_back(BlendedMesh{mesh, material, model, 0.0f});
}

// The first face with a valid sprite decides the page; 0 means no picture, which DrawInstances
// turns into the white texture.
uint32_t Renderer::PageOf(const Material& m) const {
  for (const SpriteHandle& face : m.faces)
    if (face.IsValid()) return m_atlases.Get(face).page;
  return 0;
}

// Appends one instance and its picture rectangles to the pending draw, storing equal rectangles
// once: ten boxes with one sprite on their faces use one entry. Returns false without adding the
// instance if the table is full; the caller must then draw and try again. The retry fits, because
// an instance needs at most six entries and drawing empties the table.
bool Renderer::AddInstance(const Material& m, uint32_t page, const glm::mat4& model) {
  MeshInstance inst;
  inst.model = model;
  inst.color = glm::vec4(m.color.r, m.color.g, m.color.b, m.alpha * m.color.a);
  float rects[6];
  for (int i = 0; i < 6; ++i) {
    // -1 tells the shader that the face has no picture and shows the plain colour.
    rects[i] = -1.0f;
    if (!m.faces[i].IsValid()) continue;
    const SpriteInfo& info = m_atlases.Get(m.faces[i]);
    if (info.page != page) continue;  // one texture per draw: a face on another page shows the colour
    size_t k = 0;
    while (k < m_rects.size() && m_rects[k] != info.uv) ++k;
    if (k == m_rects.size()) {
      if (m_rects.size() == kMaxRects) return false;
      m_rects.push_back(info.uv);
    }
    rects[i] = float(k);
  }
  inst.facesA = glm::vec4(rects[0], rects[1], rects[2], m.emissive);
  inst.facesB = glm::vec4(rects[3], rects[4], rects[5], 0.0f);
  m_instances.push_back(inst);
  return true;
}

// Draws the pending instances in one call and clears them. From m it takes only the highlight
// settings, so the instances must agree on those, on the mesh and on the page; colour, emission
// and pictures are per instance.
void Renderer::DrawInstances(const std::shared_ptr<const MeshData>& mesh, const Material& m, uint32_t page) {
  if (m_instances.empty()) return;
  GpuMesh* g = MeshFor(mesh);
  glUseProgram(m_meshProgram);
  if (!m_rects.empty()) glUniform4fv(Uniform(m_meshProgram, "u_rects"), GLsizei(m_rects.size()), glm::value_ptr(m_rects[0]));
  glActiveTexture(GL_TEXTURE0);
  glBindTexture(GL_TEXTURE_2D, page ? TextureFor(page) : m_whiteTexture);
  glUniform1f(Uniform(m_meshProgram, "u_specular"), m.specular);
  // With an exponent at or below zero, pow is undefined in the shader when its base is 0.
  glUniform1f(Uniform(m_meshProgram, "u_shininess"), std::max(1.0f, m.shininess));
  glBindBuffer(GL_ARRAY_BUFFER, m_instanceVbo);
  glBufferData(GL_ARRAY_BUFFER, GLsizeiptr(m_instances.size() * sizeof(MeshInstance)), m_instances.data(),
               GL_STREAM_DRAW);
  glBindVertexArray(g->vao);
  glDrawElementsInstanced(GL_TRIANGLES, g->indexCount, GL_UNSIGNED_INT, nullptr, GLsizei(m_instances.size()));
  glBindVertexArray(0);
  const int n = int(m_instances.size());
  ++m_stats.drawCalls;
  m_stats.meshes += n;
  m_stats.vertices += g->vertexCount * n;
  m_stats.triangles += g->indexCount / 3 * n;
  m_stats.indices += g->indexCount * n;
  // Cleared together, because the instances hold indexes into m_rects.
  m_instances.clear();
  m_rects.clear();
}

// Draws one mesh by itself, for blended meshes, whose order matters more than batching. The
// pending lists are empty at this point, since DrawInstances leaves them so, and AddInstance has
// room.
void Renderer::DrawMeshNow(const std::shared_ptr<const MeshData>& mesh, const Material& m, const glm::mat4& model) {
  if (!m_ready || !m_in3D) return;
  const uint32_t page = PageOf(m);
  AddInstance(m, page, model);
  DrawInstances(mesh, m, page);
}

// Scans ahead from each mesh not yet drawn and gathers its matches, so meshes queued as A, B, A
// cost two draws. Reordering does no harm, as the depth test sorts out opaque surfaces. The cost
// can grow with the square of the queue length.
void Renderer::FlushOpaque() {
  if (!m_ready) {
    m_opaque.clear();
    return;
  }
  // Groups in order of first appearance: one mesh, one texture page, one highlight.
  std::vector<bool>& done = m_opaqueDone;
  done.assign(m_opaque.size(), false);
  for (size_t i = 0; i < m_opaque.size(); ++i) {
    if (done[i]) continue;
    const BlendedMesh& first = m_opaque[i];
    const uint32_t page = PageOf(first.material);
    // Starts at i itself, so the group's first mesh is added the same way as the rest.
    for (size_t j = i; j < m_opaque.size(); ++j) {
      const BlendedMesh& b = m_opaque[j];
      if (done[j] || b.mesh != first.mesh || b.material.specular != first.material.specular ||
          b.material.shininess != first.material.shininess || PageOf(b.material) != page)
        continue;
      if (!AddInstance(b.material, page, b.model)) {
        DrawInstances(first.mesh, first.material, page);  // the rect table is full: draw what is in
        AddInstance(b.material, page, b.model);
      }
      done[j] = true;
    }
    DrawInstances(first.mesh, first.material, page);
  }
  m_opaque.clear();
}

// Queues one quad as two triangles, with corners in the order top left, top right, bottom right,
// bottom left. It joins the last draw if page and blending agree, otherwise it starts a new one,
// so quads are drawn in the order they were pushed. Ten alike sparks in a row become one draw of
// 60 vertices.
void Renderer::PushFxQuad(const glm::vec3 c[4], const glm::vec4& uv, const Color& color, float mode, uint32_t page,
                          bool additive) {
  if (m_fxDraws.empty() || m_fxDraws.back().page != page || m_fxDraws.back().additive != additive)
    m_fxDraws.push_back(FxDraw{page, uint32_t(m_fxVertices.size()), 0, additive});
  const glm::vec2 uvs[4] = {{uv.x, uv.y}, {uv.z, uv.y}, {uv.z, uv.w}, {uv.x, uv.w}};
  const int order[6] = {0, 1, 2, 0, 2, 3};
  for (int k : order) {
    FxVertex v;
    v.pos = c[k];
    v.uv = uvs[k];
    PackColor(color, v.color);
    v.mode = mode;
    m_fxVertices.push_back(v);
  }
  m_fxDraws.back().count += 6;
}

// Lies flat in the xz plane at center.y. The depth test is on when it is drawn, so a ground
// surface above center.y hides it.
void Renderer::DrawBlobShadow(const glm::vec3& center, float radius, float opacity) {
  const glm::vec3 c[4] = {center + glm::vec3(-radius, 0, radius), center + glm::vec3(radius, 0, radius),
                          center + glm::vec3(radius, 0, -radius), center + glm::vec3(-radius, 0, -radius)};
  PushFxQuad(c, glm::vec4(0, 0, 1, 1), Color(0.08f, 0.09f, 0.2f, std::clamp(opacity, 0.0f, 1.0f)), 1.0f, 0, false);
}

void Renderer::DrawParticles(const ParticleSystem& particles) {
  // These are the camera's own axes in world space, so quads built from them face the viewer.
  const glm::vec3 right = m_camera.rotation * glm::vec3(1, 0, 0);
  const glm::vec3 up = m_camera.rotation * glm::vec3(0, 1, 0);
  for (const Particle& p : particles.GetParticles()) {
    const float half = p.Size() * 0.5f;
    if (half <= 0.0f) continue;
    const float a = glm::radians(p.rotation);
    // r and u are right and up turned by the same angle, so the quad stays square: at 90 degrees r
    // points along up and u along -right.
    const glm::vec3 r = (right * std::cos(a) + up * std::sin(a)) * half;
    const glm::vec3 u = (up * std::cos(a) - right * std::sin(a)) * half;
    const glm::vec3 c[4] = {p.position - r + u, p.position + r + u, p.position + r - u, p.position - r - u};
    if (p.sprite.IsValid()) {
      const SpriteInfo& info = m_atlases.Get(p.sprite);
      PushFxQuad(c, info.uv, p.GetColor(), 0.0f, info.page, p.additive);
    } else {
      PushFxQuad(c, glm::vec4(0, 0, 1, 1), p.GetColor(), 3.0f, 0, p.additive);
    }
  }
}

// Draws a ribbon with one camera-facing quad per pair of neighbouring points, oldest first. Fewer
// than two points draw nothing.
void Renderer::DrawTrail(const Trail& trail) {
  const auto& pts = trail.GetPoints();
  if (pts.size() < 2) return;
  for (size_t i = 0; i + 1 < pts.size(); ++i) {
    const glm::vec3 a = pts[i].position, b = pts[i + 1].position;
    glm::vec3 dir = b - a;
    // Normalizing a zero-length step would give NaN corners.
    if (glm::length(dir) < 1e-5f) continue;
    dir = glm::normalize(dir);
    // Offset from the centre line to one edge, square to both the segment and the line of sight.
    // With the default lifetime of 0.35 s and widths 0.5 to 0, a point 0.07 s old has age 0.2 and
    // width 0.4.
    auto side = [&](const glm::vec3& p, double t) {
      const float age = float(std::clamp((trail.GetNow() - t) / std::max(trail.lifetime, 1e-3f), 0.0, 1.0));
      const float w = trail.widthEnd + (trail.widthStart - trail.widthEnd) * (1.0f - age);
      glm::vec3 toCam = glm::normalize(m_camera.position - p);
      glm::vec3 s = glm::cross(dir, toCam);
      // Seen end on, the segment and the line of sight are parallel and the cross product
      // vanishes.
      if (glm::length(s) < 1e-5f) s = glm::vec3(1, 0, 0);
      return glm::normalize(s) * (w * 0.5f);
    };
    auto colorAt = [&](double t) {
      const float age = float(std::clamp((trail.GetNow() - t) / std::max(trail.lifetime, 1e-3f), 0.0, 1.0));
      const Color& s = trail.colorStart;
      const Color& e = trail.colorEnd;
      return Color(s.r + (e.r - s.r) * age, s.g + (e.g - s.g) * age, s.b + (e.b - s.b) * age, s.a + (e.a - s.a) * age);
    };
    const glm::vec3 sa = side(a, pts[i].time), sb = side(b, pts[i + 1].time);
    // With the uv order in PushFxQuad, u runs along the segment and v across it, the axis that
    // mode 4 fades.
    const glm::vec3 c[4] = {a - sa, b - sb, b + sb, a + sa};
    // Average colour per segment: segments are short, the fade reads smooth.
    Color ca = colorAt(pts[i].time), cb = colorAt(pts[i + 1].time);
    Color mid((ca.r + cb.r) * 0.5f, (ca.g + cb.g) * 0.5f, (ca.b + cb.b) * 0.5f, (ca.a + cb.a) * 0.5f);
    PushFxQuad(c, glm::vec4(0, 0, 1, 1), mid, 4.0f, 0, false);
  }
}

// Uploads the queued quads at once and draws them range by range. Depth is tested but not written,
// so solid meshes hide effects while overlapping quads don't cut each other out. Culling is off
// because quads may face away from the camera.
void Renderer::FlushFx() {
  if (!m_ready || m_fxVertices.empty()) return;
  glUseProgram(m_fxProgram);
  // DrawBackground leaves an identity matrix in this program, so the camera matrix is set again.
  glUniformMatrix4fv(Uniform(m_fxProgram, "u_viewProj"), 1, GL_FALSE, glm::value_ptr(m_viewProj));
  glUniform1i(Uniform(m_fxProgram, "u_tex"), 0);
  glEnable(GL_DEPTH_TEST);
  glDepthMask(GL_FALSE);
  glDisable(GL_CULL_FACE);
  glEnable(GL_BLEND);
  glBindVertexArray(m_fxVao);
  glBindBuffer(GL_ARRAY_BUFFER, m_fxVbo);
  glBufferData(GL_ARRAY_BUFFER, GLsizeiptr(m_fxVertices.size() * sizeof(FxVertex)), m_fxVertices.data(),
               GL_STREAM_DRAW);
  for (const FxDraw& d : m_fxDraws) {
    glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_2D, d.page ? TextureFor(d.page) : m_whiteTexture);
    // Additive quads brighten the target in proportion to their alpha and leave the target's own
    // alpha as it was.
    if (d.additive) glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE, GL_ZERO, GL_ONE);
    else glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    glDrawArrays(GL_TRIANGLES, GLint(d.first), GLsizei(d.count));
    ++m_stats.drawCalls;
    m_stats.indices += int(d.count);
    m_stats.vertices += int(d.count);
    m_stats.triangles += int(d.count / 3);
  }
  glBindVertexArray(0);
  glDepthMask(GL_TRUE);
  m_fxVertices.clear();
  m_fxDraws.clear();
}

// Closes the pass and does the actual drawing: opaque meshes fill the depth buffer, blended meshes
// go over them from far to near, and effects come last. Without a matching Begin3D it does
// nothing.
void Renderer::End3D() {
  if (!m_in3D) return;
  FlushOpaque();
  // Shadows lie on the ground under everything, so they go before the blended meshes and effects.
  if (m_ready && !m_blended.empty()) {
    // Blending needs the farther mesh in place before the nearer one covers it. Meshes at equal
    // distance may come out in either order.
    std::sort(m_blended.begin(), m_blended.end(),
              [](const BlendedMesh& a, const BlendedMesh& b) { return a.depth > b.depth; });
    glEnable(GL_BLEND);
    glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    for (const BlendedMesh& b : m_blended) DrawMeshNow(b.mesh, b.material, b.model);
    glDisable(GL_BLEND);
  }
  m_blended.clear();
  FlushFx();
  // Cleared after the blended loop, because DrawMeshNow refuses to draw without it.
  m_in3D = false;
  if (!m_ready) return;
  glDisable(GL_DEPTH_TEST);
  glDisable(GL_CULL_FACE);
}

// Draws a finished batch over the frame in command order with no depth test, so later commands
// cover earlier ones. Vertices and indexes go up once; a command is a range of indexes plus its
// texture pages.
void Renderer::DrawUi(const UiBatch& batch) {
  if (!m_ready) return;
  const auto& verts = batch.GetVertices();
  const auto& idx = batch.GetIndices();
  if (verts.empty() || idx.empty()) return;
  glDisable(GL_DEPTH_TEST);
  glDisable(GL_CULL_FACE);
  glEnable(GL_BLEND);
  // Colour uses straight alpha; the alpha channel uses GL_ONE so that the source alpha isn't
  // multiplied by itself.
  glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
  glUseProgram(m_uiProgram);
  // A batch without a size of its own is taken to be laid out in frame pixels.
  const float sw = batch.GetScreenWidth() > 0 ? float(batch.GetScreenWidth()) : float(m_width);
  const float sh = batch.GetScreenHeight() > 0 ? float(batch.GetScreenHeight()) : float(m_height);
  glUniform2f(Uniform(m_uiProgram, "u_screen"), sw, sh);
  // Resolve textures before binding the VAO (uploads use texture unit 0).
  GLuint tex[UiBatch::kMaxTexturesPerBatch];
  glBindVertexArray(m_uiVao);
  glBindBuffer(GL_ARRAY_BUFFER, m_uiVbo);
  glBufferData(GL_ARRAY_BUFFER, GLsizeiptr(verts.size() * sizeof(UiVertex)), verts.data(), GL_STREAM_DRAW);
  glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, m_uiIbo);
  glBufferData(GL_ELEMENT_ARRAY_BUFFER, GLsizeiptr(idx.size() * sizeof(uint32_t)), idx.data(), GL_STREAM_DRAW);
  for (const UiDrawCommand& c : batch.GetCommands()) {
    if (c.indexCount == 0) continue;
    // Two separate loops are needed: TextureFor may bind to unit 0 while uploading, so calling it
    // between the binds could replace the texture just placed in slot 0.
    for (int i = 0; i < UiBatch::kMaxTexturesPerBatch; ++i) tex[i] = c.pages[i] ? TextureFor(c.pages[i]) : m_whiteTexture;
    for (int i = 0; i < UiBatch::kMaxTexturesPerBatch; ++i) {
      glActiveTexture(GL_TEXTURE0 + GLenum(i));
      glBindTexture(GL_TEXTURE_2D, tex[i]);
    }
    // The offset is in bytes: firstIndex 12 gives 48.
    glDrawElements(GL_TRIANGLES, GLsizei(c.indexCount), GL_UNSIGNED_INT,
                   reinterpret_cast<const void*>(size_t(c.firstIndex) * sizeof(uint32_t)));
    ++m_stats.drawCalls;
    ++m_stats.uiDrawCalls;
    m_stats.indices += int(c.indexCount);
    m_stats.triangles += int(c.indexCount / 3);
  }
  m_stats.vertices += int(verts.size());
  glBindVertexArray(0);
  glActiveTexture(GL_TEXTURE0);
  glDisable(GL_BLEND);
}

// Resolves the multisampled image into the readable one and closes the statistics. cpuMs is the
// CPU time since BeginFrame; GPU work may still be running.
void Renderer::EndFrame() {
  if (m_ready && m_offscreen) {
    glBindFramebuffer(GL_READ_FRAMEBUFFER, m_msaaFbo);
    glBindFramebuffer(GL_DRAW_FRAMEBUFFER, m_resolveFbo);
    glBlitFramebuffer(0, 0, m_width, m_height, 0, 0, m_width, m_height, GL_COLOR_BUFFER_BIT, GL_NEAREST);
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
  }
  m_stats.cpuMs =
      std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - m_frameStart).count();
  // BeginFrame resets m_stats, so the running number is carried over through m_lastStats.
  m_stats.frame = m_lastStats.frame + 1;
  m_lastStats = m_stats;
}

// Copies the frame into out, which stays untouched on failure. Offscreen it reads the resolved
// image, so EndFrame must come first for the current frame to be there.
bool Renderer::ReadPixels(Image& out) {
  if (!m_ready) return false;
  glBindFramebuffer(GL_READ_FRAMEBUFFER, m_offscreen ? m_resolveFbo : 0);
  Image img(m_width, m_height);
  // Rows are width * 4 bytes, so an alignment of 4 adds no padding.
  glPixelStorei(GL_PACK_ALIGNMENT, 4);
  glReadPixels(0, 0, m_width, m_height, GL_RGBA, GL_UNSIGNED_BYTE, img.pixels.data());
  glBindFramebuffer(GL_READ_FRAMEBUFFER, 0);
  if (glGetError() != GL_NO_ERROR) return false;
  // GL rows run bottom-up; images top-down. The frame is opaque.
  out = Image(m_width, m_height);
  for (int y = 0; y < m_height; ++y) {
    // In a frame of 600 rows, image row 0 comes from GL row 599.
    std::copy_n(img.At(0, m_height - 1 - y), size_t(m_width) * 4, out.At(0, y));
    for (int x = 0; x < m_width; ++x) out.At(x, y)[3] = 255;
  }
  return true;
}

// Reads the frame back and writes it as PNG. error tells three causes apart: no context, a failed
// read and a failed write.
bool Renderer::SaveScreenshot(const std::string& path, std::string* error) {
  Image img;
  if (!ReadPixels(img)) {
    if (error) *error = m_ready ? "cannot read the frame back" : "no GLES context";
    return false;
  }
  if (!WritePng(path, img)) {
    if (error) *error = "cannot write " + path;
    return false;
  }
  return true;
}

}  // namespace engine
