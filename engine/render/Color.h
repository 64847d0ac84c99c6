#pragma once
// Linear RGBA colour with straight (not premultiplied) alpha, each channel 0..1.
#include <cstdint>

namespace engine {

struct Color {
  float r = 1.0f, g = 1.0f, b = 1.0f, a = 1.0f;

  constexpr Color() = default;
  constexpr Color(float r_, float g_, float b_, float a_ = 1.0f) : r(r_), g(g_), b(b_), a(a_) {}

  // 0xRRGGBB, e.g. Color::Hex(0x1B2A6B).
  static constexpr Color Hex(uint32_t rgb, float alpha = 1.0f) {
    return Color(float((rgb >> 16) & 0xFF) / 255.0f, float((rgb >> 8) & 0xFF) / 255.0f,
                 float(rgb & 0xFF) / 255.0f, alpha);
  }
  constexpr Color WithAlpha(float alpha) const { return Color(r, g, b, alpha); }
  // Same colour with alpha multiplied (a fading group, a dimmed element).
  constexpr Color Faded(float k) const { return Color(r, g, b, a * k); }
  // Towards black (k < 1) or white (k > 1) keeping alpha; used for darker edges and highlights.
  constexpr Color Scaled(float k) const {
    auto c = [](float v) { return v < 0.0f ? 0.0f : (v > 1.0f ? 1.0f : v); };
    return k <= 1.0f ? Color(c(r * k), c(g * k), c(b * k), a)
                     : Color(c(r + (1.0f - r) * (k - 1.0f)), c(g + (1.0f - g) * (k - 1.0f)),
                             c(b + (1.0f - b) * (k - 1.0f)), a);
  }
  constexpr bool operator==(const Color&) const = default;

  static constexpr Color White() { return Color(1, 1, 1, 1); }
  static constexpr Color Black() { return Color(0, 0, 0, 1); }
  static constexpr Color Clear() { return Color(0, 0, 0, 0); }
};

}  // namespace engine
