/*
 * Paints shapes into an Image in software by evaluating a distance function at pixel centres and
 * blending in the paint's colour by the resulting coverage. The free functions supply distances
 * and paints; Painter's methods combine them, with ForEachNear choosing the pixels to test and
 * Blend writing them. Calls take effect at once, so later shapes cover earlier ones.
 */
#include "engine/render/Painter.h"

#include <algorithm>
#include <cmath>

namespace engine::paint {

namespace {
// Source-over on straight alpha: the colour is divided by the output alpha oa, so painting on a
// fully transparent pixel keeps the source colour unmixed.
void Blend(uint8_t* px, const Color& c, float a) {
  a = std::clamp(a * c.a, 0.0f, 1.0f);
  if (a <= 0.0f) return;
  float da = px[3] / 255.0f;
  float oa = a + da * (1.0f - a);
  auto ch = [&](int i, float s) {
    float d = px[i] / 255.0f;
    float o = oa > 0 ? (s * a + d * da * (1.0f - a)) / oa : 0.0f;
    px[i] = uint8_t(std::clamp(o, 0.0f, 1.0f) * 255.0f + 0.5f);
  };
  ch(0, c.r);
  ch(1, c.g);
  ch(2, c.b);
  px[3] = uint8_t(std::clamp(oa, 0.0f, 1.0f) * 255.0f + 0.5f);
}
}  // namespace

float Circle(glm::vec2 p, glm::vec2 c, float r) { return glm::length(p - c) - r; }

float RoundBox(glm::vec2 p, glm::vec2 c, glm::vec2 half, float r) {
  r = std::min(r, std::min(half.x, half.y));
  // For half (10, 5) and r 2, a point 13 to the right of the centre has q = (5, -3), so the result
  // is 5 + 0 - 2 = 3 pixels outside.
  glm::vec2 q = glm::abs(p - c) - half + glm::vec2(r);
  return glm::length(glm::max(q, glm::vec2(0.0f))) + std::min(std::max(q.x, q.y), 0.0f) - r;
}

float Segment(glm::vec2 p, glm::vec2 a, glm::vec2 b, float halfWidth) {
  glm::vec2 pa = p - a, ba = b - a;
  // The clamp gives round ends; the 1e-6 floor makes a zero-length segment a circle about a.
  float h = std::clamp(glm::dot(pa, ba) / std::max(glm::dot(ba, ba), 1e-6f), 0.0f, 1.0f);
  return glm::length(pa - ba * h) - halfWidth;
}

// Needs at least one point. d holds the squared distance to the nearest edge, and s flips for each
// edge that a sideways ray from p crosses, so an odd count means inside.
float Polygon(glm::vec2 p, const std::vector<glm::vec2>& v) {
  size_t n = v.size();
  float d = glm::dot(p - v[0], p - v[0]);
  float s = 1.0f;
  for (size_t i = 0, j = n - 1; i < n; j = i, ++i) {
    glm::vec2 e = v[j] - v[i], w = p - v[i];
    glm::vec2 b = w - e * std::clamp(glm::dot(w, e) / std::max(glm::dot(e, e), 1e-6f), 0.0f, 1.0f);
    d = std::min(d, glm::dot(b, b));
    bool c1 = p.y >= v[i].y, c2 = p.y < v[j].y, c3 = e.x * w.y > e.y * w.x;
    if ((c1 && c2 && c3) || (!c1 && !c2 && !c3)) s = -s;
  }
  return s * std::sqrt(d);
}

std::vector<glm::vec2> StarPoints(glm::vec2 c, float R, float r, int points) {
  std::vector<glm::vec2> pts;
  for (int i = 0; i < points * 2; ++i) {
    // y grows downward, so -90 degrees points up; five points give ten vertices 36 degrees apart.
    float ang = -float(M_PI) / 2.0f + float(i) * float(M_PI) / float(points);
    float rad = (i % 2 == 0) ? R : r;
    pts.push_back(c + glm::vec2(std::cos(ang), std::sin(ang)) * rad);
  }
  return pts;
}

glm::vec2 Rotate(glm::vec2 p, glm::vec2 about, float a) {
  glm::vec2 d = p - about;
  float c = std::cos(a), s = std::sin(a);
  return about + glm::vec2(d.x * c - d.y * s, d.x * s + d.y * c);
}

Paint SolidPaint(Color c) {
  return [c](glm::vec2) { return c; };
}

Paint VerticalPaint(Color top, Color bottom, float y0, float y1) {
  return [=](glm::vec2 p) {
    // A span under one pixel counts as one, which avoids dividing by zero.
    float t = std::clamp((p.y - y0) / std::max(y1 - y0, 1.0f), 0.0f, 1.0f);
    return Color(top.r + (bottom.r - top.r) * t, top.g + (bottom.g - top.g) * t,
                 top.b + (bottom.b - top.b) * t, top.a + (bottom.a - top.a) * t);
  };
}

// Visits 8x8 blocks, skipping those whose centre lies farther outside the shape than the block
// reaches (the distance functions never overstate the distance, so nothing visible is skipped).
template <class F>
void ForEachNear(Image& img, const Sdf& shape, float reach, F&& pixel) {
  constexpr int kBlock = 8;
  // Half the diagonal of an 8 pixel block is about 5.66.
  const float radius = float(kBlock) * 0.7072f + reach;
  for (int by = 0; by < img.height; by += kBlock)
    for (int bx = 0; bx < img.width; bx += kBlock) {
      glm::vec2 c(float(bx) + kBlock * 0.5f, float(by) + kBlock * 0.5f);
      if (shape(c) > radius) continue;
      const int y1 = std::min(img.height, by + kBlock), x1 = std::min(img.width, bx + kBlock);
      for (int y = by; y < y1; ++y)
        for (int x = bx; x < x1; ++x) pixel(x, y, glm::vec2(float(x) + 0.5f, float(y) + 0.5f));
    }
}

void Painter::Fill(const Sdf& shape, const Paint& paint, float opacity) {
  ForEachNear(m_image, shape, 1.0f, [&](int x, int y, glm::vec2 p) {
    // Coverage is full half a pixel inside the outline, 0.5 on it and zero half a pixel outside.
    float cov = std::clamp(0.5f - shape(p), 0.0f, 1.0f);
    if (cov > 0.0f) Blend(m_image.At(x, y), paint(p), cov * opacity);
  });
}

void Painter::Shadow(const Sdf& shape, Color c, float blur) {
  blur = std::max(blur, 0.5f);
  ForEachNear(m_image, shape, blur + 1.0f, [&](int x, int y, glm::vec2 p) {
    // Falls from 1 at blur pixels inside to 0 at blur pixels outside; blur 4 and distance 2 give
    // 0.25, eased below to about 0.156.
    float t = std::clamp(0.5f - shape(p) / blur * 0.5f, 0.0f, 1.0f);
    t = t * t * (3.0f - 2.0f * t);
    if (t > 0.0f) Blend(m_image.At(x, y), c, t);
  });
}

void Painter::LitShape(const Sdf& shape, Color base, float stroke, float top, float bottom) {
  LitShape(shape, base, base.Scaled(0.55f), stroke, top, bottom);
}

void Painter::LitShape(const Sdf& shape, Color base, Color rim, float stroke, float top, float bottom) {
  Fill(shape, rim);
  // Adding to the distance shrinks the shape, which leaves a rim stroke pixels wide.
  auto inner = [&](glm::vec2 p) { return shape(p) + stroke; };
  Fill(inner, VerticalPaint(base.Scaled(1.22f), base.Scaled(0.86f), top, bottom));
  // Gloss: a soft band across the upper part of the body, light from the top-left.
  float h = bottom - top;
  auto gloss = [&](glm::vec2 p) {
    float band = Circle(p, glm::vec2(top + h * 0.1f, top - h * 0.55f), h * 0.95f);
    // max intersects the further inset body with the circle, whose lowest point is at top + 0.4 h.
    return std::max(inner(p) + stroke * 0.5f, band);
  };
  Fill(gloss, Color(1, 1, 1, 0.28f));
}

void Painter::Stamp(const Image& cov, int x0, int y0, Color c) {
  for (int y = 0; y < cov.height; ++y)
    for (int x = 0; x < cov.width; ++x) {
      int tx = x0 + x, ty = y0 + y;
      if (tx < 0 || ty < 0 || tx >= m_image.width || ty >= m_image.height) continue;
      float a = cov.At(x, y)[3] / 255.0f;
      if (a > 0) Blend(m_image.At(tx, ty), c, a);
    }
}

}  // namespace engine::paint
