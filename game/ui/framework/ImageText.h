#pragma once
// A number drawn with digit pictures: one image per digit place (left to right) and an optional
// sign image. A number with more digits than places shows all nines.
#include <cstdint>
#include <string>
#include <vector>

#include "engine/scene/Component.h"
#include "engine/scene/WeakRef.h"

namespace engine::ui {
class Image;
}

// A picture by atlas and sprite name.
struct SpriteRef {
  std::string atlas;
  std::string sprite;
};

class ImageText : public engine::Component {
 public:
  ImageText() = default;

  engine::WeakRef<engine::ui::Image> symbol;
  std::vector<engine::WeakRef<engine::ui::Image>> sprites;  // digit places, left to right
  std::vector<SpriteRef> numSprites;                         // 10 pictures, index = digit
  std::vector<SpriteRef> symbolSprites;                      // [0] zero or positive, [1] negative
  int32_t maxCount = 0;
  int32_t oldCount = 0;  // digit places shown last time

  void Value(int64_t value, bool hasSymbol);
  // Hides the digit places shown last time.
  void RestNum();

 protected:
  void Awake() override { oldCount = maxCount; }
};
