#pragma once
// A small software painter for generated pictures: shapes are signed distance functions in
// pixels (negative inside), filled with anti-aliased coverage and blended source-over. All
// generated art goes through it, so every icon shares the same stroke and light.
#include <functional>
#include <vector>

#include <glm/glm.hpp>

#include "engine/render/Color.h"
#include "engine/render/Image.h"

namespace engine::paint {

using Sdf = std::function<float(glm::vec2)>;
using Paint = std::function<Color(glm::vec2)>;

float Circle(glm::vec2 p, glm::vec2 c, float r);
float RoundBox(glm::vec2 p, glm::vec2 c, glm::vec2 half, float r);
float Segment(glm::vec2 p, glm::vec2 a, glm::vec2 b, float halfWidth);
float Polygon(glm::vec2 p, const std::vector<glm::vec2>& pts);
// Points of a five-point star centred at c (outer radius R, inner r), first point up.
std::vector<glm::vec2> StarPoints(glm::vec2 c, float R, float r, int points = 5);
glm::vec2 Rotate(glm::vec2 p, glm::vec2 about, float radians);

Paint SolidPaint(Color c);
// Lighter at the top, darker at the bottom over [y0, y1]: the shared light from above.
Paint VerticalPaint(Color top, Color bottom, float y0, float y1);

class Painter {
 public:
  explicit Painter(Image& image) : m_image(image) {}
  void Fill(const Sdf& shape, const Paint& paint, float opacity = 1.0f);
  void Fill(const Sdf& shape, Color c, float opacity = 1.0f) { Fill(shape, SolidPaint(c), opacity); }
  // Soft shadow: the shape blurred by `blur` pixels.
  void Shadow(const Sdf& shape, Color c, float blur);
  // The standard icon look: a dark rim of the stroke width, a lit body inside it, and a gloss
  // highlight at the top-left. `rim` is usually base.Scaled(0.55).
  void LitShape(const Sdf& shape, Color base, float stroke, float top, float bottom);
  void LitShape(const Sdf& shape, Color base, Color rim, float stroke, float top, float bottom);
  // Draws a glyph bitmap (coverage in alpha) tinted with c, top-left at (x, y).
  void Stamp(const Image& coverage, int x, int y, Color c);

 private:
  Image& m_image;
};

// The stroke width of every icon, in pixels of a 128 px icon.
constexpr float kIconStroke = 6.0f;

}  // namespace engine::paint
