#pragma once
// One tutorial step as the tutorial window receives it. Not stored: built by the window hosting
// the step each time the step is shown.
#include <functional>
#include <string>

#include <glm/vec3.hpp>

#include "engine/scene/SceneObject.h"
#include "engine/scene/WeakRef.h"

// The shape of a step's spotlight hole; the guide window and both spotlight controllers use
// these codes alike.
enum class GuideMaskType : int { Circle = 0, Rect = 1 };

struct GuideStruct {
  bool isBlack = false;                 // darken the screen around the highlight
  std::function<void()> maskBtnAction;  // run when the highlighted spot is tapped
  std::string showWards;                // text shown
  std::string showKey;                  // its language key: the text follows a language switch
  int showPos = 0;                      // where the text box stands
  engine::WeakRef<engine::SceneObject> pos;         // the highlighted element
  engine::WeakRef<engine::SceneObject> HandImgPos;  // the element the pointing hand points at
  int maskType = static_cast<int>(GuideMaskType::Circle);
  glm::vec3 maskRect{0.0f};  // written by the tutorial window
  float maskTime = 0.0f;
  glm::vec3 handPosOffset{1.0f, 1.0f, 1.0f};
};
