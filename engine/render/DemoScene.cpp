/*
 * Draws one fixed frame that runs the renderer's 3D, particle, trail and UI paths, and can save it
 * as a PNG. The 3D part is issued between Begin3D and End3D, then the UiBatch is filled between
 * its own Begin and End and handed over with DrawUi, so the UI lies over the scene. Meshes,
 * particles and the trail are function statics, set up by the first call and reused by later ones.
 * The PNG path wraps the same drawing in an offscreen context and a pixel readback.
 */
#include "engine/render/DemoScene.h"

#include <algorithm>
#include <cmath>

#include <glm/gtc/matrix_transform.hpp>

#include "engine/render/GpuContext.h"
#include "engine/render/Lane.h"
#include "engine/render/Renderer.h"
#include "engine/render/SpriteGen.h"
#include "engine/render/UiBatch.h"

namespace engine {

namespace {
// The product is translate * rotate * scale, so a vertex is scaled first, then turned about Y,
// then moved. Scale and yaw therefore never shift the position p.
glm::mat4 Trs(glm::vec3 p, float yawDeg, float scale) {
  glm::mat4 m = glm::translate(glm::mat4(1.0f), p);
  m = glm::rotate(m, glm::radians(yawDeg), glm::vec3(0, 1, 0));
  return glm::scale(m, glm::vec3(scale));
}
}  // namespace

void DrawDemoScene(Renderer& r, UiBatch& ui, int width, int height) {
  SpriteAtlasService& atlases = ui.GetAtlases();
  static auto cube = MakeRoundedBox(glm::vec3(1.0f), 0.16f, 4);
  static auto lane = MakeRoundedBox(glm::vec3(5.0f, 0.4f, 22.0f), 0.12f, 3);
  static auto rail = MakeRoundedBox(glm::vec3(0.35f, 0.5f, 22.0f), 0.14f, 3);

  r.BeginFrame(width, height);
  r.DrawBackground(Color::Hex(0x1B2A6B), Color::Hex(0x5B2C83));

  PerspectiveCamera cam;
  cam.fovY = 50.0f;
  cam.LookAt(glm::vec3(0.0f, 9.5f, -6.5f), glm::vec3(0.0f, 0.0f, 7.5f));
  DirectionalLight light;
  r.Begin3D(cam, light);

  // The lane is 0.4 thick and centred at y = -0.2, which puts its top at y = 0, the plane the
  // cubes stand on.
  r.DrawMesh(lane, LaneSurfaceMaterial(), Trs(glm::vec3(0, -0.2f, 8.0f), 0, 1));
  // With a width of 0.35, a rail centred at 2.68 has its inner edge at 2.505, just outside the
  // lane's half width of 2.5.
  for (float x : {-2.68f, 2.68f}) r.DrawMesh(rail, LaneRailMaterial(), Trs(glm::vec3(x, 0.05f, 8.0f), 0, 1));

  struct Placed {
    int number;
    glm::vec3 pos;
    float yaw;
  };
  const Placed cubes[] = {
      {1, {-1.4f, 0, 1.2f}, 8},   {2, {0.3f, 0, 3.0f}, -12}, {3, {1.5f, 0, 5.0f}, 20},  {5, {-1.3f, 0, 6.0f}, -6},
      {13, {0.2f, 0, 8.0f}, 12},  {0, {1.7f, 0, 9.6f}, -8},  {6, {-1.5f, 0, 10.5f}, 15}, {9, {0.5f, 0, 12.5f}, 4},
  };
  for (const Placed& c : cubes) {
    // Size grows by 3% per number above 1 and stops at 1.4: 5 gives 1.12, 13 gives 1.36, and 15 or
    // more hits the cap. The inner max makes 0 count as 1, so it is not drawn smaller.
    const float s = std::min(1.0f + 0.03f * float(std::max(c.number, 1) - 1), 1.4f);
    char name[16];
    std::snprintf(name, sizeof(name), "Cube%d", c.number);
    Material m;
    SpriteHandle face = atlases.Find("Cubes", name);
    for (SpriteHandle& f : m.faces) f = face;
    // The order of the tests matters: zero and below take the dark colour before the number
    // reaches either spritegen call. Numbers without a gold edge get their own colour at 78%
    // brightness.
    m.color = c.number <= 0 ? Color::Hex(0x2A2F4A)
                            : (spritegen::CubeHasGoldEdge(c.number) ? Color::Hex(0xE8B730)
                                                                    : spritegen::CubeColor(c.number).Scaled(0.78f));
    m.specular = 0.4f;
    // Each pos is a spot on the lane, so the cube is raised by half its scaled height to rest on y
    // = 0. A scale of 1.12 puts the centre at 0.56.
    glm::vec3 p = c.pos + glm::vec3(0, s * 0.5f, 0);
    r.DrawMesh(cube, m, Trs(p, c.yaw, s));
    // The shadow floats 0.01 above the lane so the two surfaces do not fight for the same depth.
    r.DrawBlobShadow(glm::vec3(c.pos.x + 0.12f, 0.01f, c.pos.z + 0.1f), s * 0.95f, 0.45f);
  }
  // A merge burst over the cube of 8.
  static ParticleSystem burst(7);
  // The burst is emitted and advanced only while the system is empty. Later calls find its
  // particles and draw the same state instead of piling on another burst.
  if (burst.Count() == 0) {
    ParticleBurst b;
    b.count = 18;
    b.position = glm::vec3(1.5f, 1.7f, 5.0f);
    b.sprite = atlases.Find("Icons", "Star");
    b.sizeStart = 0.45f;
    b.sizeEnd = 0.2f;
    b.speedMin = 2.0f;
    b.speedMax = 3.5f;
    b.gravity = glm::vec3(0, -3, 0);
    burst.Emit(b);
    // The copy keeps the position, speeds, gravity and end size of the stars; only the fields set
    // below differ.
    ParticleBurst sparks = b;
    sparks.sprite = SpriteHandle{};
    sparks.count = 24;
    sparks.colorStart = Color::Hex(0xFFF3C4);
    sparks.sizeStart = 0.3f;
    sparks.additive = true;
    burst.Emit(sparks);
    // Moves the particles on by 0.18 s, since a still taken at the moment of emission would show
    // them before they spread.
    burst.Update(0.18f);
  }
  r.DrawParticles(burst);
  static Trail trail;
  if (trail.GetPoints().empty()) {
    trail.widthStart = 0.6f;
    trail.colorStart = Color::Hex(0x81C784, 0.7f);
    // Thirteen points form an arc: the height starts at 0.5, peaks at 0.86 for i = 6 and is back
    // at 0.5 for i = 12. Their times run from 0.0 to 0.3 in steps of 0.025, oldest first, and the
    // Update below uses the time of the newest point.
    for (int i = 0; i <= 12; ++i)
      trail.AddPoint(glm::vec3(0.3f - 0.05f * float(i), 0.5f + 0.12f * float(i) - 0.01f * float(i * i), 3.0f - 0.18f * float(i)),
                     0.3 - 0.025 * (12 - i));
    trail.Update(0.3);
  }
  r.DrawTrail(trail);
  r.End3D();

  // UI, laid out on the 1080x1920 reference and scaled to the frame.
  const float k = float(height) / 1920.0f;
  // Converts reference units to pixels with one factor for both axes, so shapes keep their
  // proportions. At a height of 960, k is 0.5 and x = 170 becomes 85. Sizes in the styles do not
  // pass through here and must be multiplied by k themselves.
  auto R = [&](float x, float y, float w, float h) { return ScreenRect{x * k, y * k, w * k, h * k}; };
  ui.Begin(width, height);
  // Balance counters.
  const char* icons[3] = {"Coin", "Gem", "Dollar"};
  const char* values[3] = {"12,345", "86", "12.5"};
  for (int i = 0; i < 3; ++i) {
    // The columns start at 40, 380 and 720. The last counter ends at 720 + 40 + 280 = 1040,
    // leaving the same margin of 40 as on the left.
    float x = 40 + float(i) * 340;
    ui.DrawShape(R(x + 40, 52, 280, 80), ShapeStyle::Solid(Color::Hex(0x10163D, 0.55f), 40 * k));
    ui.DrawSprite("Icons", icons[i], R(x, 36, 110, 110));
    TextStyle t;
    t.font = FontFace::Bold;
    t.size = 48 * k;
    t.hAlign = TextHAlign::Center;
    t.vAlign = TextVAlign::Middle;
    t.outlineWidth = 2.0f * k * 2;
    t.outlineColor = Color::Hex(0x10163D);
    ui.DrawText(values[i], R(x + 110, 52, 200, 80), t);
  }
  // Pop-up panel.
  ShapeStyle panel = ShapeStyle::Solid(Color::White(), 48 * k);
  panel.shadowSize = 36 * k;
  panel.shadowOffset = {0, 16 * k};
  panel.shadowColor = Color(0, 0, 0, 0.4f);
  const ScreenRect body = R(170, 300, 740, 560);
  ui.DrawShape(body, panel);
  // Keeps the header pieces inside the panel's rectangle; the matching PopClip must come before
  // the content that follows.
  ui.PushClip(body);
  ShapeStyle header = ShapeStyle::Gradient(Color::Hex(0x7E57C2), Color::Hex(0x5E35B1), 48 * k);
  ui.DrawShape(R(170, 300, 740, 160), header);
  // The header shape is rounded at all four corners. This square strip covers its lowest 60 units,
  // more than the radius of 48, so only the upper corners stay round.
  ui.DrawShape(R(170, 400, 740, 60), ShapeStyle::Solid(Color::Hex(0x5E35B1)));
  ui.PopClip();
  TextStyle title;
  title.font = FontFace::Bold;
  title.size = 64 * k;
  title.hAlign = TextHAlign::Center;
  title.vAlign = TextVAlign::Middle;
  title.shadowColor = Color(0, 0, 0, 0.35f);
  title.shadowOffset = {0, 3 * k * 2};
  ui.DrawText("New Record!", R(170, 310, 740, 140), title);
  ui.DrawSprite("Icons", "Coin", R(300, 485, 150, 150));
  ui.DrawSprite("Icons", "Gem", R(465, 485, 150, 150));
  ui.DrawSprite("Icons", "GiftCard", R(630, 485, 150, 150));
  TextStyle bodyText;
  bodyText.size = 44 * k;
  bodyText.color = Color::Hex(0x333A56);
  bodyText.hAlign = TextHAlign::Center;
  bodyText.vAlign = TextVAlign::Middle;
  ui.DrawText("You reached 1K!", R(190, 640, 700, 70), bodyText);
  // Buttons: the main action and the ad action with its play badge.
  SpriteStyle sliced;
  sliced.sliced = true;
  sliced.sliceScale = k * 1.2f;
  ui.DrawSprite("UI", "ButtonGreen", R(210, 720, 310, 110), sliced);
  ui.DrawSprite("UI", "ButtonOrange", R(560, 720, 310, 110), sliced);
  ui.DrawSprite("Icons", "PlayBadge", R(590, 742, 66, 66));
  // Starting from the title style keeps the bold face and centring; the shadow is then switched
  // off through a fully transparent colour.
  TextStyle btn = title;
  btn.size = 50 * k;
  btn.outlineWidth = 2.5f * k * 2;
  btn.outlineColor = Color::Hex(0x1F6E25);
  btn.shadowColor = Color::Clear();
  ui.DrawText("Claim", R(210, 716, 310, 110), btn);
  btn.outlineColor = Color::Hex(0xA35F00);
  // The text box starts at 650 rather than at the button's left edge of 560, so the label is
  // centred in the space beside the badge.
  ui.DrawText("x3", R(650, 716, 220, 110), btn);
  ui.DrawSprite("Icons", "Close", R(840, 270, 96, 96));
  // Side feature buttons and the next-cube strip.
  const char* side[4] = {"Wheel", "ScratchCard", "Ticket", "PrizeBox"};
  for (int i = 0; i < 4; ++i) {
    ui.DrawShape(R(30, 1080 + float(i) * 150, 130, 130), ShapeStyle::Solid(Color::Hex(0x10163D, 0.45f), 30 * k));
    ui.DrawSprite("Icons", side[i], R(40, 1090 + float(i) * 150, 110, 110));
  }
  ui.DrawSprite("UI", "BarBack", R(240, 180, 600, 56), sliced);
  // The fill shares the rectangle and slicing of the bar behind it and shows 62% of the width,
  // about 372 of 600 units.
  SpriteStyle fill = sliced;
  fill.fill = SpriteFill::Horizontal;
  fill.fillAmount = 0.62f;
  ui.DrawSprite("UI", "BarFill", R(240, 180, 600, 56), fill);
  ui.DrawSprite("Icons", "Star", R(850, 160, 96, 96));
  ui.DrawSprite("Icons", "Hand", R(620, 1540, 150, 150));
  ui.End();
  r.DrawUi(ui);
  r.EndFrame();
}

// Locals are destroyed in reverse order, so the batch and the renderer go while the context still
// exists; keep ctx declared first. Failures of the context or the renderer are reported through
// the pointer passed on to them, while readback and write failures set their text here. A null
// error is allowed.
bool RenderDemoToPng(const std::string& path, int width, int height, std::string* error) {
  auto ctx = GpuContext::CreateOffscreen(width, height, error);
  if (!ctx) return false;
  Renderer renderer;
  if (!renderer.Init(true, error)) return false;
  UiBatch ui;
  DrawDemoScene(renderer, ui, width, height);
  Image img;
  if (!renderer.ReadPixels(img)) {
    if (error) *error = "cannot read the frame back";
    return false;
  }
  if (!WritePng(path, img)) {
    if (error) *error = "cannot write " + path;
    return false;
  }
  return true;
}

}  // namespace engine
