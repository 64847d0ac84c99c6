/*
 * Makes sure a masked object has a rect to clip to.
 */
#include "engine/ui/RectMask.h"

#include "engine/scene/SceneObject.h"
#include "engine/ui/RectTransform.h"

namespace engine::ui {

void RectMask::Awake() { RectTransform::Ensure(GetObject()); }

}  // namespace engine::ui
