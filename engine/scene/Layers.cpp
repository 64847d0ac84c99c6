/*
 * Keeps one process-wide table of 32 layer names, where an empty string marks a free slot. Lookups
 * scan it from slot 0 and Register fills the first free slot from 12 up, with a mutex guarding
 * access to the table.
 */
#include "engine/scene/Layers.h"

#include <array>
#include <mutex>

namespace engine {
namespace {
std::array<std::string, Layers::kCount>& Names() {
  static std::array<std::string, Layers::kCount> names = [] {
    std::array<std::string, Layers::kCount> n;
    n[0] = "Default";
    n[1] = "TransparentFX";
    n[2] = "Ignore Raycast";
    n[4] = "Water";
    n[5] = "UI";
    n[8] = "Ground";
    n[10] = "Trigger";
    return n;
  }();
  return names;
}
std::mutex g_mutex;
}  // namespace

int Layers::NameToLayer(std::string_view name) {
  std::lock_guard<std::mutex> lock(g_mutex);
  auto& names = Names();
  // Free slots are skipped, so looking up an empty name gives -1 rather than 3.
  for (int i = 0; i < kCount; ++i)
    if (!names[static_cast<size_t>(i)].empty() && names[static_cast<size_t>(i)] == name) return i;
  return -1;
}

std::string Layers::LayerToName(int layer) {
  std::lock_guard<std::mutex> lock(g_mutex);
  if (layer < 0 || layer >= kCount) return {};
  return Names()[static_cast<size_t>(layer)];
}

int Layers::Register(std::string_view name) {
  if (int existing = NameToLayer(name); existing >= 0) return existing;
  std::lock_guard<std::mutex> lock(g_mutex);
  auto& names = Names();
  // Unnamed slots below 12, such as 3, are not handed out.
  for (int i = 12; i < kCount; ++i) {
    if (names[static_cast<size_t>(i)].empty()) {
      names[static_cast<size_t>(i)] = std::string(name);
      return i;
    }
  }
  return -1;
}

}  // namespace engine
