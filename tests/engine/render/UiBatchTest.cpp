/*
 * Records UI elements into a batch and inspects the resulting vertices, clips and draw call
 * counts. Most tests need no GPU, because everything between begin and end only fills vertex and
 * draw lists that can be read afterwards. One test draws the same busy screen through a renderer
 * to confirm that the recorded count is what the GPU receives. Shapes, sprites, text and clip
 * changes are meant to share a draw call, and running out of texture slots is what splits it.
 */
#include "engine/render/UiBatch.h"

#include <gtest/gtest.h>

#include "RenderTestContext.h"
#include "engine/render/TexturePages.h"

namespace engine {
namespace {

// A busy screen: panels, icons, sliced buttons, labels interleaved, with clips in between.
void DrawBusyScreen(UiBatch& ui, int elements) {
  const char* icons[] = {"Coin", "Gem", "Dollar", "Star", "Ticket"};
  for (int i = 0; i < elements; ++i) {
    // Multiplying by an odd step and wrapping scatters the elements the same way on each run:
    // element 20 lands at x = 740 % 500 = 240 and y = 1060 % 900 = 160.
    const float x = float((i * 37) % 500), y = float((i * 53) % 900);
    switch (i % 4) {
      case 0: {
        ShapeStyle s = ShapeStyle::Gradient(Color::Hex(0x43C04A), Color::Hex(0x2E9E36), 12);
        s.shadowSize = 6;
        s.borderWidth = 2;
        ui.DrawShape({x, y, 120, 60}, s);
        break;
      }
      case 1:
        // This case sees i = 1, 5, 9, 13, 17 and so on, which picks icons 1, 0, 4, 3, 2, so all
        // five are used.
        ui.DrawSprite("Icons", icons[i % 5], {x, y, 48, 48});
        break;
      case 2: {
        SpriteStyle st;
        st.sliced = true;
        ui.DrawSprite("UI", "ButtonGreen", {x, y, 200, 70}, st);
        break;
      }
      default: {
        // Every second label is clipped. The clip is 100 px wide against the label's 150, so it
        // cuts the label without culling it, and the pop below must use the same condition to stay
        // balanced.
        if (i % 8 == 3) ui.PushClip({x, y, 100, 40});
        TextStyle t;
        t.size = 20;
        ui.DrawText("Label 12,345", {x, y, 150, 40}, t);
        if (i % 8 == 3) ui.PopClip();
        break;
      }
    }
  }
}

TEST(UiBatchTest, TwoHundredMixedElementsRecordInAtMostTenDrawCalls) {
  UiBatch ui;
  ui.Begin(540, 960);
  DrawBusyScreen(ui, 200);
  ui.End();
  // Each draw call by the caller counts as one primitive, however many quads it takes: a
  // nine-slice button or a whole label is still one.
  EXPECT_EQ(ui.GetStats().primitives, 200);
  EXPECT_LE(ui.GetStats().drawCalls, 10);
  EXPECT_GE(ui.GetStats().drawCalls, 1);
  // Single quads alone would give 200 * 4 = 800 vertices, so the sliced buttons and labels must
  // push the count above that.
  EXPECT_GT(ui.GetStats().vertices, 800);
}

TEST(UiBatchTest, TwoHundredElementsCostAtMostTenGpuDrawCalls) {
  RenderTestContext ctx(540, 960);
  if (!ctx.Ok()) GTEST_SKIP() << "no GLES context: " << ctx.Error();
  Renderer& r = ctx.GetRenderer();
  UiBatch& ui = ctx.GetUi();
  r.BeginFrame(540, 960);
  ui.Begin(540, 960);
  DrawBusyScreen(ui, 200);
  ui.End();
  r.DrawUi(ui);
  r.EndFrame();
  EXPECT_LE(r.GetStats().uiDrawCalls, 10);
  // The renderer must issue exactly one GPU call for each recorded one, otherwise the limit
  // checked without a GPU would prove nothing.
  EXPECT_EQ(r.GetStats().uiDrawCalls, ui.GetStats().drawCalls);
}

TEST(UiBatchTest, ABatchBreaksOnlyWhenTextureSlotsRunOut) {
  TexturePages pages;
  SpriteAtlasService atlases(pages);
  // Five atlases on five pages: the fifth page needs a second batch.
  for (int i = 0; i < 5; ++i)
    atlases.RegisterAtlas("A" + std::to_string(i), [](std::string_view, Image& out, SpriteBorder&) {
      // Two such images would need 1400 px side by side or stacked, so each atlas is forced onto
      // its own page.
      out = Image(700, 700);  // too big to share a 1024 page
      out.Fill(Color::White());
      return true;
    });
  UiBatch ui(atlases, DefaultTextLayout());
  ui.Begin(100, 100);
  // Four pages fill the slots of one batch. The shape, the clip change and the second use of A0
  // that follow must fit into the same draw call.
  for (int i = 0; i < 4; ++i) ui.DrawSprite("A" + std::to_string(i), "s", {0, 0, 10, 10});
  ui.DrawShape({0, 0, 10, 10}, ShapeStyle::Solid(Color::Black()));
  ui.PushClip({0, 0, 5, 5});
  ui.DrawSprite("A0", "s", {0, 0, 10, 10});
  ui.PopClip();
  ui.End();
  EXPECT_EQ(ui.GetStats().drawCalls, 1);
  ui.Begin(100, 100);
  for (int i = 0; i < 5; ++i) ui.DrawSprite("A" + std::to_string(i), "s", {0, 0, 10, 10});
  ui.End();
  EXPECT_EQ(ui.GetStats().drawCalls, 2);
  // The fifth page finds no free slot, which closes the first batch. The counter shows that this
  // was the reason for the second draw call.
  EXPECT_EQ(ui.GetStats().textureBreaks, 1);
}

// Extent of the recorded vertices in screen pixels.
struct Extent {
  // The limits start inverted so that the first vertex replaces all four. Without vertices they
  // stay inverted.
  float x0 = 1e9f, y0 = 1e9f, x1 = -1e9f, y1 = -1e9f;
};
Extent VertexExtent(const UiBatch& ui) {
  Extent e;
  for (const UiVertex& v : ui.GetVertices()) {
    e.x0 = std::min(e.x0, v.pos.x);
    e.y0 = std::min(e.y0, v.pos.y);
    e.x1 = std::max(e.x1, v.pos.x);
    e.y1 = std::max(e.y1, v.pos.y);
  }
  return e;
}

TEST(UiBatchTest, HorizontalAndVerticalFillsCutTheSpriteFromTheirOrigin) {
  struct Case {
    SpriteFill fill;
    // Origin 0 means left or bottom and 1 means right or top. A quarter filled from the right of a
    // rect from 100 to 200 therefore starts at 200 - 25 = 175.
    int origin;
    float amount;
    Extent want;
  };
  const Case cases[] = {
      {SpriteFill::Horizontal, 0, 0.25f, {100, 200, 125, 300}},  // from the left
      {SpriteFill::Horizontal, 1, 0.25f, {175, 200, 200, 300}},  // from the right
      {SpriteFill::Vertical, 0, 0.5f, {100, 250, 200, 300}},     // from the bottom
      {SpriteFill::Vertical, 1, 0.1f, {100, 200, 200, 210}},     // from the top
      {SpriteFill::Horizontal, 0, 1.5f, {100, 200, 200, 300}},   // clamped to full
  };
  UiBatch ui;
  for (const Case& c : cases) {
    // A sliced sprite is built from several pieces and a plain one from a single quad, yet both
    // have to be cut at the same place.
    for (bool sliced : {false, true}) {
      SpriteStyle st;
      st.fill = c.fill;
      st.fillOrigin = c.origin;
      st.fillAmount = c.amount;
      st.sliced = sliced;
      // Begin drops what the previous round recorded. Otherwise the extent would cover the
      // vertices of earlier cases too.
      ui.Begin(540, 960);
      ui.DrawSprite("UI", "BarFill", {100, 200, 100, 100}, st);
      ui.End();
      Extent e = VertexExtent(ui);
      EXPECT_NEAR(e.x0, c.want.x0, 0.01f) << int(c.fill) << " origin " << c.origin << " sliced " << sliced;
      EXPECT_NEAR(e.x1, c.want.x1, 0.01f) << int(c.fill) << " origin " << c.origin << " sliced " << sliced;
      EXPECT_NEAR(e.y0, c.want.y0, 0.01f) << int(c.fill) << " origin " << c.origin << " sliced " << sliced;
      EXPECT_NEAR(e.y1, c.want.y1, 0.01f) << int(c.fill) << " origin " << c.origin << " sliced " << sliced;
    }
  }
}

TEST(UiBatchTest, ZeroFillDrawsNothingAndRadialFillCarriesItsAmount) {
  UiBatch ui;
  SpriteStyle st;
  st.fill = SpriteFill::Radial360;
  st.fillAmount = 0.0f;
  ui.Begin(540, 960);
  ui.DrawSprite("Icons", "Wheel", {0, 0, 100, 100}, st);
  ui.End();
  EXPECT_EQ(ui.GetVertices().size(), 0u);
  st.fillAmount = 0.3f;
  st.fillOrigin = 2;  // top
  ui.Begin(540, 960);
  ui.DrawSprite("Icons", "Wheel", {0, 0, 100, 100}, st);
  ui.End();
  ASSERT_EQ(ui.GetVertices().size(), 4u);
  // A radial fill keeps the full quad of four vertices and passes the amount and start angle along
  // in them. With y growing downwards, minus half pi points to the top.
  EXPECT_FLOAT_EQ(ui.GetVertices()[0].params.x, 0.3f);
  EXPECT_NEAR(ui.GetVertices()[0].params.y, -3.14159265f / 2.0f, 1e-5f);
  EXPECT_EQ(ui.GetVertices()[0].mode, 3.0f);
}

TEST(UiBatchTest, AffineTransformScalesAndRotatesAboutThePivot) {
  UiBatch ui;
  ui.Begin(540, 960);
  // Scale 0.5 about the rect centre (150, 150).
  ui.DrawShape({100, 100, 100, 100}, ShapeStyle::Solid(Color::White()), MakeAffine({150, 150}, {0.5f, 0.5f}, 0.0f));
  ui.End();
  Extent e = VertexExtent(ui);
  // Half of the 100 px width on each side of 150 gives 125 to 175, and the extra room shrinks to
  // 1.5 * 0.5 = 0.75.
  EXPECT_NEAR(e.x0, 125.0f - 0.75f, 0.01f);  // the shape quad keeps 1.5 px of edge room, scaled too
  EXPECT_NEAR(e.x1, 175.0f + 0.75f, 0.01f);
  // 90 degrees clockwise on screen: the top-left corner goes to the top-right.
  glm::vec2 p = ApplyAffine(MakeAffine({0, 0}, {1, 1}, 90.0f), {10, 0});
  // The point on the x axis moves to the positive y axis, which is clockwise because y grows
  // downwards.
  EXPECT_NEAR(p.x, 0.0f, 1e-4f);
  EXPECT_NEAR(p.y, 10.0f, 1e-4f);
}

TEST(UiBatchTest, ClipsIntersectAndCullWhatLiesOutside) {
  UiBatch ui;
  ui.Begin(540, 960);
  ui.PushClip({0, 0, 100, 100});
  ui.PushClip({50, 50, 100, 100});
  ScreenRect c = ui.CurrentClip();
  // The spans 0 to 100 and 50 to 150 overlap from 50 to 100, so the inner clip starts at 50 and is
  // 50 wide.
  EXPECT_FLOAT_EQ(c.x, 50);
  EXPECT_FLOAT_EQ(c.w, 50);
  ui.DrawShape({300, 300, 10, 10}, ShapeStyle::Solid(Color::White()));  // outside: culled
  ui.DrawShape({60, 60, 10, 10}, ShapeStyle::Solid(Color::White()));
  ui.PopClip();
  ui.PopClip();
  ui.PopClip();  // one too many: ignored, logged
  ui.End();
  ASSERT_EQ(ui.GetVertices().size(), 4u);
  EXPECT_FLOAT_EQ(ui.GetVertices()[0].clip.x, 50);
  // Vertices store the clip as two corners, not as corner and size, so z is the right edge at 100
  // and not the width of 50.
  EXPECT_FLOAT_EQ(ui.GetVertices()[0].clip.z, 100);
}

}  // namespace
}  // namespace engine
