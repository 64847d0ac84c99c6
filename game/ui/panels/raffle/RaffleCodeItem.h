#pragma once
// One of the six code slots of the raffle window: a lottery ball with the code (its number large,
// its day small), or the cover of an empty slot.
#include <string>

#include "engine/scene/Component.h"
#include "engine/scene/WeakRef.h"

namespace engine::ui {
class Text;
}

class RaffleCodeItem : public engine::Component {
 public:
  engine::WeakRef<engine::SceneObject> codeNotOpen;
  engine::WeakRef<engine::ui::Text> codeT;  // the code's number
  engine::WeakRef<engine::ui::Text> dayT;   // the day it was given

  // "" shows the cover; a code hides it and shows the code.
  void SetData(const std::string& code);

 protected:
  void Awake() override;
};
