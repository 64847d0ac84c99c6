#include "game/ui/panels/signin/ButtonLook.h"

#include "engine/scene/SceneObject.h"
#include "game/ui/framework/ScaleButton.h"

void SetButtonEnabled(ScaleButton* button, bool on) {
  if (!button) return;
  button->SetInteractable(on);
  // The layout's grey face of the button ("Off", under its label) covers the live one while off.
  for (engine::SceneObject* child : button->GetObject().GetChildren())
    if (child->GetName() == "Off") child->SetActive(!on);
}
