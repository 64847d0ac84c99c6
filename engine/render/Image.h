#pragma once
// An RGBA8 picture in memory, rows top to bottom, straight alpha.
#include <cstdint>
#include <string>
#include <vector>

#include "engine/render/Color.h"

namespace engine {

struct Image {
  int width = 0;
  int height = 0;
  std::vector<uint8_t> pixels;  // width * height * 4

  Image() = default;
  Image(int w, int h) : width(w), height(h), pixels(size_t(w) * size_t(h) * 4, 0) {}

  bool Empty() const { return width <= 0 || height <= 0; }
  uint8_t* At(int x, int y) { return &pixels[(size_t(y) * size_t(width) + size_t(x)) * 4]; }
  const uint8_t* At(int x, int y) const { return &pixels[(size_t(y) * size_t(width) + size_t(x)) * 4]; }
  Color GetPixel(int x, int y) const;
  void Fill(const Color& c);
  // Copies src into this image with its top-left at (x, y); no blending, clipped to bounds.
  void Blit(const Image& src, int x, int y);
};

// Writes an image as PNG; false (and a log line) on failure.
bool WritePng(const std::string& path, const Image& image);

}  // namespace engine
