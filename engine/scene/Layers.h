#pragma once
// Named layers (0..31), shared by physics (collision matrix) and cameras (culling masks). The
// engine names only generic ones; a game registers its own (Register) before it uses them.
#include <cstdint>
#include <string>
#include <string_view>

namespace engine {

class Layers {
 public:
  static constexpr int kDefault = 0;
  static constexpr int kUI = 5;
  static constexpr int kCount = 32;

  // -1 when the name is not registered.
  static int NameToLayer(std::string_view name);
  static std::string LayerToName(int layer);
  // Registers a name on a free slot (or returns the existing one). -1 when all slots are taken.
  static int Register(std::string_view name);
  static uint32_t Mask(int layer) { return layer >= 0 && layer < kCount ? (1u << layer) : 0u; }
};

}  // namespace engine
