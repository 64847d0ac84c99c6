/*
 * Answers the driver's calls from a real scene and from public members, which a test fills before
 * a command or reads after it. StepFrames is the one call that moves time on: it steps the scene,
 * or only counts when realSteps is off. The scene keeps the objects and the clock, and the raw
 * pointers here are borrowed from it.
 */
#pragma once
// A DriverHost over a bare scene: a root canvas over a 1080x1920 screen, an event system, a
// manual wall clock, an in-memory store, canned sounds and a window table.
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/driver/DriverHost.h"
#include "engine/scene/Scene.h"
#include "engine/scene/WallClock.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/RectTransform.h"

namespace drivertest {

using namespace engine;

class FakeHost : public driver::DriverHost {
 public:
  FakeHost() {
    events = &scene.AddSystem<ui::EventSystem>(ui::EventSystem::kSystemOrder);
    events->SetScreenSize({1080.0f, 1920.0f});
    canvas = scene.CreateObject("Canvas");
    canvas->AddComponent<ui::Canvas>()->SetScreenSize({1080.0f, 1920.0f});
    auto clock = std::make_unique<ManualWallClock>(*DateTime::FromParts(2026, 3, 1, 12, 0, 0));
    // Taken before the move below, which leaves the unique_ptr empty. The scene owns the clock
    // from then on.
    manualClock = clock.get();
    scene.SetClock(std::move(clock));
  }

  void StepFrames(int frames) override {
    // Counted in both modes, so a test can limit the number of frames asked for without stepping
    // them.
    stepped += frames;
    if (!realSteps) return;
    for (int i = 0; i < frames; ++i) scene.Step(0.0125f);
  }
  // Without real steps the scene's own count stands still, so the counter takes its place.
  int64_t GetFrameCount() const override { return realSteps ? scene.GetTime().frameCount : stepped; }
  double GetGameTime() const override { return scene.GetTime().time; }
  float GetFrameDeltaTime() const override { return 0.0125f; }
  Scene& GetScene() override { return scene; }
  ui::EventSystem* GetEventSystem() override { return events; }
  glm::vec2 GetScreenSize() const override { return {1080.0f, 1920.0f}; }
  std::string Screenshot(const std::string& file) override {
    shots.push_back(file);
    return screenshotError;
  }
  bool HasStore() const override { return true; }
  std::optional<driver::StoreEntry> ReadStore(const std::string& key) override {
    auto it = store.find(key);
    if (it == store.end()) return std::nullopt;
    return it->second;
  }
  std::vector<driver::StoreEntry> ReadStorePrefix(const std::string& prefix) override {
    std::vector<driver::StoreEntry> out;
    // rfind from position 0 matches only at the start of the key. An empty prefix matches every
    // entry.
    for (const auto& [k, v] : store)
      if (k.rfind(prefix, 0) == 0) out.push_back(v);
    return out;
  }
  ManualWallClock* GetManualClock() override { return manualClock; }
  driver::SoundsReport DrainSounds() override {
    // Copied first and then reset, so each sound is handed out once; haptics go back to their
    // default too.
    driver::SoundsReport r = sounds;
    sounds = {};
    return r;
  }
  SceneObject* FindWindow(std::string_view className) override {
    auto it = windows.find(std::string(className));
    return it == windows.end() ? nullptr : it->second;
  }

  // A window root under the canvas, stretched over the screen, listed under its class name.
  SceneObject* AddWindow(const std::string& className) {
    SceneObject* w = scene.CreateObject(className, canvas);
    ui::RectTransform::Ensure(*w).Stretch();
    // A second window of the same class name takes over the entry, though the first object stays
    // under the canvas.
    windows[className] = w;
    return w;
  }

  Scene scene;
  ui::EventSystem* events = nullptr;
  SceneObject* canvas = nullptr;
  ManualWallClock* manualClock = nullptr;
  // Set this before the first step: GetFrameCount switches source with it, and the two counts can
  // differ.
  bool realSteps = true;
  int64_t stepped = 0;
  std::vector<std::string> shots;
  std::string screenshotError;
  std::map<std::string, driver::StoreEntry> store;
  driver::SoundsReport sounds;
  // Clear this together with the scene, or FindWindow returns pointers to objects that are gone.
  std::map<std::string, SceneObject*> windows;
};

}  // namespace drivertest
