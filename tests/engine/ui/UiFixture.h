#pragma once
// A bare scene with a root canvas over a 1080x1920 screen (one canvas unit = one pixel) and an
// event system, plus helpers that press and drag through the real event system.
#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

#include "engine/scene/Scene.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"

namespace uitest {

using namespace engine;
using namespace engine::ui;

constexpr float kFrame = 0.0125f;

class UiFixture : public ::testing::Test {
 protected:
  void SetUp() override {
    events = &scene.AddSystem<EventSystem>(EventSystem::kSystemOrder);
    events->SetScreenSize({1080.0f, 1920.0f});
    canvasObject = scene.CreateObject("Canvas");
    canvas = canvasObject->AddComponent<Canvas>();
    canvasObject->AddComponent<CanvasScaler>();
    canvas->SetScreenSize({1080.0f, 1920.0f});
  }

  // A child rect of `size` centred at `pos` (canvas units, +y up, relative to the parent centre).
  SceneObject* Rect(const std::string& name, SceneObject* parent, glm::vec2 pos, glm::vec2 size) {
    SceneObject* o = scene.CreateObject(name, parent ? parent : canvasObject);
    RectTransform& r = RectTransform::Ensure(*o);
    r.SetSizeDelta(size);
    r.SetAnchoredPosition(pos);
    return o;
  }
  // A rect with a touch target.
  SceneObject* Target(const std::string& name, SceneObject* parent, glm::vec2 pos, glm::vec2 size) {
    SceneObject* o = Rect(name, parent, pos, size);
    o->AddComponent<Graphic>();
    return o;
  }

  void Step(int frames = 1) {
    for (int i = 0; i < frames; ++i) scene.Step(kFrame);
  }
  void Touch(glm::vec2 screen, PointerPhase phase, int id = 0) {
    events->FeedPointer(id, screen, phase);
    Step();
  }
  void Tap(glm::vec2 screen) {
    Touch(screen, PointerPhase::Began);
    Touch(screen, PointerPhase::Ended);
  }
  // Presses at `from`, moves to `to` in `steps` frames, releases there.
  void Drag(glm::vec2 from, glm::vec2 to, int steps = 10) {
    Touch(from, PointerPhase::Began);
    for (int i = 1; i <= steps; ++i) Touch(from + (to - from) * (float(i) / float(steps)), PointerPhase::Moved);
    Touch(to, PointerPhase::Ended);
  }
  // "Entry7": built with snprintf, since "Entry" + std::to_string(7) trips a false -Wrestrict in GCC 12.
  static std::string Named(const char* prefix, int i) {
    char buf[64];
    std::snprintf(buf, sizeof buf, "%s%d", prefix, i);
    return buf;
  }
  static glm::vec2 Center(SceneObject* o) { return o->GetComponent<RectTransform>()->GetScreenCenter(); }

  Scene scene;
  EventSystem* events = nullptr;
  SceneObject* canvasObject = nullptr;
  Canvas* canvas = nullptr;
};

}  // namespace uitest
