/*
 * Reads, fills and copies RGBA8 pixels on the CPU and hands a finished buffer to stb for PNG
 * output. GetPixel and Blit check coordinates themselves, since At indexes the vector without a
 * bounds test.
 */
#include "engine/render/Image.h"

#include <algorithm>
#include <cstring>

#define STB_IMAGE_WRITE_IMPLEMENTATION
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wmissing-field-initializers"
#pragma GCC diagnostic ignored "-Wunused-parameter"
#include <stb/stb_image_write.h>
#pragma GCC diagnostic pop

#include "engine/scene/Log.h"

namespace engine {

Color Image::GetPixel(int x, int y) const {
  if (x < 0 || y < 0 || x >= width || y >= height) return Color::Clear();
  const uint8_t* p = At(x, y);
  return Color(p[0] / 255.0f, p[1] / 255.0f, p[2] / 255.0f, p[3] / 255.0f);
}

void Image::Fill(const Color& c) {
  // Rounds to the nearest byte: 0.5 gives 127.5 + 0.5 = 128, and 1.0 gives 255.
  auto q = [](float v) { return uint8_t(std::clamp(v, 0.0f, 1.0f) * 255.0f + 0.5f); };
  uint8_t px[4] = {q(c.r), q(c.g), q(c.b), q(c.a)};
  for (size_t i = 0; i + 3 < pixels.size(); i += 4) std::memcpy(&pixels[i], px, 4);
}

void Image::Blit(const Image& src, int x, int y) {
  int x0 = std::max(0, x), y0 = std::max(0, y);
  int x1 = std::min(width, x + src.width), y1 = std::min(height, y + src.height);
  // A source wholly off to one side would make x1 - x0 negative, which size_t turns into a huge
  // copy length. When y1 <= y0 the row loop simply doesn't run.
  if (x1 <= x0) return;
  for (int yy = y0; yy < y1; ++yy)
    std::memcpy(At(x0, yy), src.At(x0 - x, yy - y), size_t(x1 - x0) * 4);
}

bool WritePng(const std::string& path, const Image& image) {
  if (image.Empty()) {
    CM_LOG_WARN("RENDER", "[%s] refusing to write an empty image", path.c_str());
    return false;
  }
  if (stbi_write_png(path.c_str(), image.width, image.height, 4, image.pixels.data(), image.width * 4) == 0) {
    CM_LOG_WARN("RENDER", "[%s] failed to write PNG", path.c_str());
    return false;
  }
  return true;
}

}  // namespace engine
