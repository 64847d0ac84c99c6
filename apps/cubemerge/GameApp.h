#pragma once
// The game program: one scene with its systems and the game's start-up, driven either by a window
// (SDL events, real frame time, rendering every frame) or headless by the automation driver (fixed
// frame time, rendering only for screenshots).
#include <memory>
#include <string>

#include "engine/audio/AudioSystem.h"
#include "engine/driver/DriverHost.h"
#include "engine/platform/App.h"
#include "engine/platform/AssetLoader.h"
#include "engine/platform/LaunchOptions.h"
#include "engine/platform/PrefStore.h"
#include "engine/platform/Settings.h"
#include "engine/render/GpuContext.h"
#include "engine/render/Renderer.h"
#include "engine/render/UiBatch.h"
#include "engine/scene/Scene.h"
#include "engine/ui/LayoutLibrary.h"
#include "engine/ui/UiRenderer.h"

class GameMain;

namespace engine::driver {
class Driver;
}

class GameApp final : public engine::driver::DriverHost {
 public:
  GameApp(engine::LaunchOptions options, engine::Settings settings, engine::PrefStore& store);
  ~GameApp() override;

  // Builds the scene and runs the game's start-up; false with the reason (file:line: reason) when
  // the tables or the settings cannot be used, or when the window cannot be had.
  bool Start(std::string& error);
  // The exit code of a failed Start: 1 when the platform (window, video) failed, 3 when the
  // game's tables, layouts or settings cannot be used.
  int StartFailureCode() const { return m_startFailureCode; }
  // Runs until the player quits (windowed) or the commands end (headless); the exit code.
  int Run();

  // DriverHost
  void StepFrames(int frames) override;
  int64_t GetFrameCount() const override;
  double GetGameTime() const override;
  float GetFrameDeltaTime() const override { return static_cast<float>(m_options.fixedDt); }
  engine::Scene& GetScene() override { return m_scene; }
  engine::ui::EventSystem* GetEventSystem() override { return m_events; }
  glm::vec2 GetScreenSize() const override { return {float(m_width), float(m_height)}; }
  std::string Screenshot(const std::string& file) override;
  bool HasStore() const override { return m_store.IsOpen(); }
  std::optional<engine::driver::StoreEntry> ReadStore(const std::string& key) override;
  std::vector<engine::driver::StoreEntry> ReadStorePrefix(const std::string& prefix) override;
  engine::ManualWallClock* GetManualClock() override;
  void InjectTouch(engine::ui::PointerPhase phase, glm::vec2 point) override;
  std::vector<std::string> DrainOpenedUrls() override;
  engine::driver::SoundsReport DrainSounds() override;
  nlohmann::json GetRenderStats() override;
  engine::SceneObject* FindWindow(std::string_view className) override;
  void TypeText(const std::string& utf8, bool pressReturn) override;

 private:
  void BuildCanvas();
  void Frame(float dt);
  void ForwardTouches();
  void ForwardTyping();
  void SyncTextInput();
  bool EnsureGpu(std::string& error);
  void Render();
  int RunWindowed();
  int RunDriver();
  void RegisterGameCommands(engine::driver::Driver& driver);

  engine::LaunchOptions m_options;
  engine::Settings m_settings;
  engine::PrefStore& m_store;
  engine::Scene m_scene;
  engine::App m_app;
  engine::AssetLoader m_assets;
  std::unique_ptr<engine::ui::LayoutLibrary> m_layouts;
  engine::AudioSystem m_audio;
  engine::ManualWallClock* m_manualClock = nullptr;
  engine::ui::EventSystem* m_events = nullptr;
  GameMain* m_gameMain = nullptr;
  std::unique_ptr<engine::GpuContext> m_gpu;
  std::unique_ptr<engine::Renderer> m_renderer;
  engine::UiBatch m_uiBatch;
  engine::ui::UiRenderer m_uiRenderer;
  int m_width = 540, m_height = 960;
  int m_startFailureCode = 3;
  std::string m_composition;  // last composition handed to the event system
};
