#pragma once
// One prize of the prize centre's lucky list: its picture by prize type, its name and the marks
// shown once it is claimed.
#include <string>
#include <vector>

#include "engine/scene/Component.h"
#include "engine/scene/WeakRef.h"

namespace engine::ui {
class Image;
class Text;
}  // namespace engine::ui

class UILuckySkinItem : public engine::Component {
 public:
  struct Sprite {
    std::string atlas, name;
  };

  engine::WeakRef<engine::ui::Image> EntityImg;
  engine::WeakRef<engine::ui::Text> Name;
  std::vector<engine::WeakRef<engine::SceneObject>> ClaimImgs;
  std::vector<Sprite> sprites;  // by prize type (EntityType)

  // Shows the prize of `type` (BaseConfig.GetEntityBaseData); a type without a row only sets
  // the claim marks.
  void SetData(int type, bool Claim);
  void SetClaim();

 protected:
  void Awake() override;
};
