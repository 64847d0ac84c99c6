/*
 * Splits a number into decimal digits and shows one picture per digit from the leftmost place.
 * Each call first hides the places used by the previous one, relying on the count it left behind.
 */
#include "game/ui/framework/ImageText.h"

#include <algorithm>

#include "engine/scene/SceneObject.h"
#include "engine/ui/Image.h"

namespace {
void Show(engine::ui::Image& image, const SpriteRef& sprite) {
  image.GetObject().SetActive(true);
  image.SetSprite(sprite.atlas, sprite.sprite);
}
}  // namespace

void ImageText::Value(int64_t value, bool hasSymbol) {
  if (hasSymbol) {
    if (engine::ui::Image* s = symbol.Get()) {
      // Zero takes the first picture, the same as a positive number. With no picture for the sign,
      // the image is still shown with its present sprite.
      const size_t pick = value < 0 ? 1 : 0;
      s->GetObject().SetActive(true);
      if (pick < symbolSprites.size()) s->SetSprite(symbolSprites[pick].atlas, symbolSprites[pick].sprite);
    }
  } else if (engine::ui::Image* s = symbol.Get()) {
    s->GetObject().SetActive(false);
  }
  // Magnitude without overflow for the lowest value.
  const uint64_t magnitude = value < 0 ? uint64_t(0) - static_cast<uint64_t>(value) : static_cast<uint64_t>(value);
  std::string digits = std::to_string(magnitude);
  // With three places, 1234 shows as 999.
  if (digits.size() > sprites.size()) digits.assign(sprites.size(), '9');
  // Must run before oldCount is replaced: going from 120 to 7 hides all three places, then shows
  // the first again.
  RestNum();
  for (size_t i = 0; i < digits.size(); ++i) {
    engine::ui::Image* place = sprites[i].Get();
    const size_t d = static_cast<size_t>(digits[i] - '0');
    if (place && d < numSprites.size()) Show(*place, numSprites[d]);
  }
  oldCount = static_cast<int32_t>(digits.size());
}

void ImageText::RestNum() {
  // The bounds keep a negative count, or one larger than the list, from indexing outside the
  // places.
  const size_t count = std::min(sprites.size(), static_cast<size_t>(std::max(oldCount, 0)));
  for (size_t i = 0; i < count; ++i)
    if (engine::ui::Image* place = sprites[i].Get()) place->GetObject().SetActive(false);
}
