#include "GameApp.h"

#include <chrono>
#include <iostream>
#include <thread>

#include "engine/driver/Driver.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/platform/sdk/AnalyticsSink.h"
#include "engine/platform/sdk/SdkSettings.h"
#include "engine/platform/sdk/SdkTicker.h"
#include "engine/render/Image.h"
#include "engine/scene/Log.h"
#include "engine/tween/TweenSystem.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/RectTransform.h"
#include "game/core/GameFps.h"
#include "game/core/GameMain.h"
#include "game/play/PlayAssets.h"
#include "game/play/PlayField.h"
#include "game/play/PlayViews.h"
#include "game/services/AudioMgr.h"
#include "game/services/Vibration.h"
#include "engine/platform/DeviceInfo.h"
#include "engine/platform/WebRequest.h"
#include "GameCommands.h"
#include "game/ads/ADToast.h"
#include "game/analytics/ServerSettings.h"
#include "game/services/CommonTool.h"
#include "game/ui/framework/LanguageManager.h"
#include "game/ui/framework/UIFramework.h"
#include "game/ui/framework/UIMgr.h"
#include "game/ui/panels/gameover/GameOverWindows.h"
#include "game/ui/panels/main/ScreenWindows.h"
#include "game/ui/panels/rewards/RewardWindows.h"

namespace {
const engine::Color kSkyTop = engine::Color::Hex(0x1B2A6B);
const engine::Color kSkyBottom = engine::Color::Hex(0x5B2C83);

engine::driver::StoreEntry ToEntry(const engine::PrefEntry& e) {
  engine::driver::StoreEntry out;
  out.key = e.key;
  out.type = engine::ToString(e.Kind());
  std::visit([&out](const auto& v) { out.value = v; }, e.value);
  return out;
}

engine::ui::PointerPhase ToPointerPhase(engine::TouchPhase phase) {
  switch (phase) {
    case engine::TouchPhase::Began: return engine::ui::PointerPhase::Began;
    case engine::TouchPhase::Moved: return engine::ui::PointerPhase::Moved;
    case engine::TouchPhase::Stationary: return engine::ui::PointerPhase::Stationary;
    case engine::TouchPhase::Ended: return engine::ui::PointerPhase::Ended;
    default: return engine::ui::PointerPhase::Canceled;
  }
}
}  // namespace

GameApp::GameApp(engine::LaunchOptions options, engine::Settings settings, engine::PrefStore& store)
    : m_options(std::move(options)), m_settings(std::move(settings)), m_store(store) {
  m_width = m_options.width;
  m_height = m_options.height;
}

GameApp::~GameApp() {
  m_scene.Clear();
  m_renderer.reset();
  m_gpu.reset();
  m_audio.Close();
  engine::sdk::AnalyticsSink::Default().Close();
}

void GameApp::BuildCanvas() {
  engine::SceneObject* canvas = m_scene.CreateObject("Canvas");
  canvas->SetLayer(engine::Layers::kUI);
  engine::ui::RectTransform::Ensure(*canvas);
  auto* root = canvas->AddComponent<engine::ui::Canvas>();
  root->SetScreenSize({float(m_width), float(m_height)});
  auto* scaler = canvas->AddComponent<engine::ui::CanvasScaler>();
  scaler->SetReferenceResolution({1080.0f, 1920.0f});
  engine::SceneObject* main = m_scene.CreateObject("Main", canvas);
  main->SetLayer(engine::Layers::kUI);
  engine::ui::RectTransform::Ensure(*main).Stretch();
}

bool GameApp::Start(std::string& error) {
  m_scene.MakeCurrent();
  const uint64_t seed = m_options.seed ? *m_options.seed : engine::Random::EntropySeed();
  m_scene.GetRandom().Seed(seed);
  CM_LOG_INFO("GAME", "seed %llu", static_cast<unsigned long long>(seed));
  if (m_options.clock) {
    auto clock = std::make_unique<engine::ManualWallClock>(*m_options.clock);
    m_manualClock = clock.get();
    m_scene.SetClock(std::move(clock));
  }
  CM_LOG_INFO("GAME", "settings: %s", m_settings.ToLogString().c_str());

  engine::AppDesc desc;
  desc.headless = m_options.headless;
  desc.window.width = m_width;
  desc.window.height = m_height;
  desc.targetFrameRate = 80;
  if (!m_app.Init(desc, &error)) return false;
  if (engine::Window* window = m_app.GetWindow()) window->GetDrawableSize(m_width, m_height);

  m_events = &m_scene.AddSystem<engine::ui::EventSystem>(engine::ui::EventSystem::kSystemOrder);
  m_events->SetScreenSize({float(m_width), float(m_height)});
  m_scene.AddSystem<engine::PhysicsWorld>(0);
  m_scene.AddSystem<engine::TweenSystem>(10);
  engine::sdk::EnsureSdkTicker(m_scene);

  engine::AudioSystemDesc audioDesc;
  // A headless run plays to nobody: it opens no device at all (no mixer thread to start, nothing
  // to drain at quit), and its sounds are still kept and logged for the driver's `sounds`.
  audioDesc.silent = m_options.headless;
  m_audio.Open(audioDesc);
  engine::sdk::AnalyticsSink::Default().Open(m_options.dataDir);
  engine::sdk::ApplySdkSettings(m_settings);

  PlayAssets::Register(m_assets);
  m_layouts = std::make_unique<engine::ui::LayoutLibrary>(m_assets);
  BuildCanvas();

  engine::DeviceInfoDesc deviceDesc;
  deviceDesc.language = m_options.language;
  deviceDesc.dataDir = m_options.dataDir;
  deviceDesc.appVersion = m_settings.appVersion;
  deviceDesc.packageId = m_settings.packageId;
  engine::DeviceInfo device(deviceDesc);

  ServerSettings::Set(ServerSettings::From(m_settings, device.GetSystemLanguage()));
  CommonTool::Configure(m_settings, device.GetDeviceUniqueIdentifier());
  ADToast::SetHandler([](const std::string& key) {
    if (UIMgr* ui = UIMgr::Ins()) ui->ShowSimpleMsg(LanguageManager::GetStr(key));
  });

  // Every window's layout elements and driver names exist before the first window loads.
  RegisterUIFramework();
  RegisterScreenWindows();
  RegisterGameOverWindows();
  RegisterRewardWindows();

  engine::SceneObject* environment = PlayField::Build(m_scene);
  environment->SetActive(false);

  GameMain::Services.assets = &m_assets;
  GameMain::Services.audio = &m_audio;
  GameMain::Services.layouts = m_layouts.get();
  GameMain::Services.systemLanguage = device.GetSystemLanguage();
  engine::SceneObject* gameObject = m_scene.CreateObject("GameMain");
  gameObject->SetActive(false);
  m_gameMain = gameObject->AddComponent<GameMain>();
  m_gameMain->eveiroment = environment;
  m_gameMain->input = &m_app.GetInput();
  m_gameMain->mainCanvas = m_scene.Find("Canvas");
  gameObject->SetActive(true);  // start-up runs here
  gameObject->AddComponent<GameFps>();
  if (!m_gameMain->startupErrors.empty()) {
    error = m_gameMain->startupErrors.front();
    for (size_t i = 1; i < m_gameMain->startupErrors.size(); ++i) error += "\n" + m_gameMain->startupErrors[i];
    return false;
  }
  m_app.SetTargetFrameRate(m_gameMain->targetFrameRate);
  m_app.GetInput().SetMultiTouchEnabled(m_gameMain->multiTouch);
  GameCommands::StartRun(m_scene);
  return true;
}

void GameApp::ForwardTouches() {
  engine::Input& input = m_app.GetInput();
  for (int i = 0; i < input.GetTouchCount(); ++i) {
    const engine::Touch& t = input.GetTouch(i);
    m_events->FeedPointer(t.fingerId, t.position, ToPointerPhase(t.phase));
  }
}

void GameApp::Frame(float dt) {
  ForwardTouches();
  m_scene.Step(dt);
  m_assets.PumpCompletions();
  engine::WebRequests::Pump();
  if (m_manualClock) m_manualClock->Advance(dt);
}

void GameApp::StepFrames(int frames) {
  const float dt = static_cast<float>(m_options.fixedDt);
  for (int i = 0; i < frames; ++i) {
    m_app.GetInput().NewFrame();
    Frame(dt);
    // Headless frames run far faster than real time, but a web answer arrives in real time.
    // While a request is out, frames keep real pace, so the game waits for an answer as many
    // seconds as it would on a device (and its time-outs mean the same).
    if (engine::WebRequests::InFlight() > 0) std::this_thread::sleep_for(std::chrono::duration<double>(dt));
  }
}

int64_t GameApp::GetFrameCount() const { return m_scene.GetTime().frameCount; }
double GameApp::GetGameTime() const { return m_scene.GetTime().time; }

bool GameApp::EnsureGpu(std::string& error) {
  if (m_renderer && m_renderer->IsReady()) return true;
  if (!m_gpu) {
    if (engine::Window* window = m_app.GetWindow())
      m_gpu = engine::GpuContext::CreateForWindow(window->GetSdlWindow(), &error);
    else
      m_gpu = engine::GpuContext::CreateOffscreen(m_width, m_height, &error);
    if (!m_gpu) return false;
  }
  m_gpu->MakeCurrent();
  m_renderer = std::make_unique<engine::Renderer>();
  if (!m_renderer->Init(m_gpu->IsOffscreen(), &error)) {
    m_renderer.reset();
    return false;
  }
  return true;
}

void GameApp::Render() {
  m_gpu->MakeCurrent();
  m_renderer->BeginFrame(m_width, m_height);
  m_renderer->DrawBackground(kSkyTop, kSkyBottom);
  DrawPlayField(*m_renderer, m_scene, m_uiBatch.GetAtlases(), engine::Viewport{float(m_width), float(m_height)});
  m_uiBatch.Begin(m_width, m_height);
  m_uiRenderer.Render(m_scene, m_uiBatch);
  if (auto* fps = m_scene.FindObjectOfType<GameFps>()) fps->Draw(m_uiBatch, m_width);
  m_uiBatch.End();
  m_renderer->DrawUi(m_uiBatch);
  m_renderer->EndFrame();
}

std::string GameApp::Screenshot(const std::string& file) {
  std::string error;
  if (!EnsureGpu(error)) return error.empty() ? "no GLES context" : error;
  Render();
  engine::Image image;
  if (!m_renderer->ReadPixels(image)) return "cannot read the frame";
  if (!engine::WritePng(file, image)) return "cannot write " + file;
  return {};
}

std::optional<engine::driver::StoreEntry> GameApp::ReadStore(const std::string& key) {
  const auto entry = m_store.Find(key);
  if (!entry) return std::nullopt;
  return ToEntry(*entry);
}

std::vector<engine::driver::StoreEntry> GameApp::ReadStorePrefix(const std::string& prefix) {
  std::vector<engine::driver::StoreEntry> out;
  for (const auto& e : m_store.ListPrefix(prefix)) out.push_back(ToEntry(e));
  return out;
}

nlohmann::json GameApp::GetRenderStats() {
  // Zeros until the first rendered frame (a windowed frame or a screenshot).
  const engine::RenderStats stats = m_renderer ? m_renderer->GetStats() : engine::RenderStats{};
  return {{"frame", stats.frame},
          {"drawCalls", stats.drawCalls},
          {"uiDrawCalls", stats.uiDrawCalls},
          {"indices", stats.indices},
          {"triangles", stats.triangles},
          {"meshes", stats.meshes},
          {"cpuMs", stats.cpuMs}};
}

engine::driver::SoundsReport GameApp::DrainSounds() {
  engine::driver::SoundsReport report;
  for (const auto& s : m_audio.DrainLog())
    report.sounds.push_back({s.key, engine::AudioTypeName(s.type), s.loop});
  report.haptics = static_cast<int>(Vibration::Device().DrainPulseCount());
  return report;
}

engine::SceneObject* GameApp::FindWindow(std::string_view className) {
  return GameCommands::FindWindow(m_scene, className);
}

int GameApp::RunDriver() {
  engine::driver::Driver driver(*this, m_settings.appVersion);
  RegisterGameCommands(driver);
  if (m_options.script) return driver.RunScript(m_options.script->string(), std::cout);
  return driver.Run(std::cin, std::cout);
}

void GameApp::RegisterGameCommands(engine::driver::Driver& driver) { GameCommands::Register(driver, *this, m_app.GetInput()); }

int GameApp::RunWindowed() {
  std::string error;
  if (!EnsureGpu(error)) {
    std::cerr << "cubemerge: " << error << "\n";
    return 1;
  }
  m_app.onResize = [this](int, int) {
    if (engine::Window* window = m_app.GetWindow()) window->GetDrawableSize(m_width, m_height);
    m_events->SetScreenSize({float(m_width), float(m_height)});
    if (auto* canvas = m_scene.FindObjectOfType<engine::ui::Canvas>()) canvas->SetScreenSize({float(m_width), float(m_height)});
  };
  m_app.Run([this](float dt) {
    Frame(dt);
    Render();
    m_gpu->SwapBuffers();
    return true;
  });
  return 0;
}

int GameApp::Run() {
  if (m_options.drive || m_options.script) return RunDriver();
  if (m_options.headless) {
    // A plain headless run plays five seconds and ends; drive it for anything more.
    StepFrames(static_cast<int>(5.0 / m_options.fixedDt));
    return 0;
  }
  return RunWindowed();
}
