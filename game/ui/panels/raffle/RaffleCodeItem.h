#pragma once
// One of the six code slots of the raffle window: a lottery ball with the code, or the cover of
// an empty slot.
#include <string>

#include "engine/scene/Component.h"
#include "engine/scene/WeakRef.h"

namespace engine::ui {
class Text;
}

class RaffleCodeItem : public engine::Component {
 public:
  engine::WeakRef<engine::SceneObject> codeNotOpen;
  engine::WeakRef<engine::ui::Text> codeT;

  // "" shows the cover; a code hides it and shows the code.
  void SetData(const std::string& code);

 protected:
  void Awake() override;
};
