#include "GameApp.h"

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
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
#include "game/boot/GameBoot.h"
#include "game/boot/GameHooks.h"
#include "game/core/GameFps.h"
#include "game/core/GameMain.h"
#include "game/play/PlayAssets.h"
#include "game/play/PlayField.h"
#include "game/play/PlayViews.h"
#include "game/services/AudioMgr.h"
#include "game/services/Vibration.h"
#include "engine/platform/DeviceInfo.h"
#include "engine/platform/OpenUrl.h"
#include "engine/platform/WebRequest.h"
#include "GameCommands.h"
#include "game/analytics/ServerSettings.h"
#include "game/config/ConfigPath.h"
#include "game/config/TableChecker.h"
#include "game/services/CommonTool.h"
#include "game/ui/framework/LanguageManager.h"
#include "game/ui/framework/UIMgr.h"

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

// A headless screenshot starts the software GL driver, whose shader cache would otherwise land
// under the home folder: a headless run writes nowhere but its data folder, so the cache goes to
// DIR/cache/mesa (or is switched off when that folder cannot be made). Set before any GL start;
// a cache place the environment already chose is kept.
void KeepShaderCacheInDataFolder(const std::filesystem::path& dataDir) {
  for (const char* name : {"MESA_SHADER_CACHE_DIR", "MESA_SHADER_CACHE_DISABLE"})
    if (const char* value = std::getenv(name); value && *value) return;
  const std::filesystem::path cache = dataDir / "cache" / "mesa";
  std::error_code ec;
  std::filesystem::create_directories(cache, ec);
  if (ec) {
    ::setenv("MESA_SHADER_CACHE_DISABLE", "true", 1);
    CM_LOG_WARN("GAME", "cannot make %s (%s): the GL shader cache is off", cache.string().c_str(), ec.message().c_str());
    return;
  }
  ::setenv("MESA_SHADER_CACHE_DIR", cache.string().c_str(), 1);
}

// The tables of the game, whichever set the language picks, are read from `dir` instead of the
// shipped folders. The folder must hold the four tables and pass the same checks as the table
// checker; else the reason, as file:line: reason.
bool UseTableFolder(engine::AssetLoader& assets, const std::filesystem::path& dir, std::string& error) {
  std::error_code ec;
  if (!std::filesystem::is_directory(dir, ec)) {
    error = dir.string() + ":0: --tables: not a folder of game tables";
    return false;
  }
  const ConfigErrors errors = TableChecker::CheckLanguageFolder(dir);
  if (!errors.empty()) {
    error = errors.front().ToString();
    for (size_t i = 1; i < errors.size(); ++i) error += "\n" + errors[i].ToString();
    return false;
  }
  for (const char* set : {"Default/", "Indonesian/"}) {
    const std::string prefix = std::string(ConfigPath::XmlPathBase).substr(std::string_view("Assets/Resources/").size()) + set;
    assets.RegisterGenerator(prefix, [dir, prefix](std::string_view key) -> engine::AnyAsset {
      const std::string name(key.substr(prefix.size()));
      if (name.empty() || name.find('/') != std::string::npos) return {};
      const std::filesystem::path file = dir / name;
      std::ifstream in(file, std::ios::binary);
      if (!in) return {};
      auto text = std::make_shared<engine::TextAsset>();
      text->key = std::string(key);
      text->filePath = file;
      std::ostringstream buffer;
      buffer << in.rdbuf();
      text->text = std::move(buffer).str();
      return engine::MakeAsset(std::move(text));
    });
  }
  CM_LOG_INFO("GAME", "game tables from %s", dir.string().c_str());
  return true;
}

// Says what --lang does when the name gives no texts of its own: a name the game does not know
// reads as English, a known one without texts (the Chinese names) only changes the mode.
void LogLanguage(const std::optional<std::string>& flag, const std::string& language) {
  if (!flag) return;
  const auto& withTexts = engine::LanguagesWithTexts();
  if (!engine::DeviceInfo::IsLanguageName(*flag) || language == "Unknown") {
    CM_LOG_WARN("GAME", "--lang %s: not a language the game knows; texts in English", flag->c_str());
  } else if (std::find(withTexts.begin(), withTexts.end(), language) == withTexts.end()) {
    CM_LOG_INFO("GAME", "--lang %s: no texts in this language; texts in English", flag->c_str());
  }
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
    : m_options(std::move(options)),
      m_settings(std::move(settings)),
      m_store(store),
      m_assets(engine::AssetLoaderDesc{m_options.assetsDir.value_or(std::filesystem::path())}) {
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
  if (m_options.headless) KeepShaderCacheInDataFolder(m_options.dataDir);

  engine::AppDesc desc;
  desc.headless = m_options.headless;
  desc.window.width = m_width;
  desc.window.height = m_height;
  desc.targetFrameRate = 80;
  // Nobody watches a browser in a headless run: addresses are recorded for the driver's `urls`.
  engine::SetUrlOpening(m_options.headless ? engine::UrlOpening::Record : engine::UrlOpening::Browser);
  if (!m_app.Init(desc, &error)) {
    m_startFailureCode = 1;
    return false;
  }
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
  if (m_options.assetsDir) {
    std::error_code ec;
    if (!std::filesystem::is_directory(*m_options.assetsDir, ec)) {
      error = m_options.assetsDir->string() + ":0: --assets: not a folder";
      return false;
    }
    CM_LOG_INFO("GAME", "assets from %s", m_assets.GetBasePath().string().c_str());
  }
  if (m_options.tablesDir && !UseTableFolder(m_assets, *m_options.tablesDir, error)) return false;
  m_layouts = std::make_unique<engine::ui::LayoutLibrary>(m_assets);
  BuildCanvas();

  engine::DeviceInfoDesc deviceDesc;
  deviceDesc.language = m_options.language;
  deviceDesc.dataDir = m_options.dataDir;
  deviceDesc.appVersion = m_settings.appVersion;
  deviceDesc.packageId = m_settings.packageId;
  engine::DeviceInfo device(deviceDesc);
  LogLanguage(m_options.language, device.GetSystemLanguage());

  ServerSettings::Set(ServerSettings::From(m_settings, device.GetSystemLanguage()));
  CommonTool::Configure(m_settings, device.GetDeviceUniqueIdentifier());

  // Every window's layout elements and driver names, and every hook, exist before the play field
  // and the first window do.
  GameHooks::WireAll();

  engine::SceneObject* environment = PlayField::Build(m_scene);
  environment->SetActive(false);

  GameMain::Services.assets = &m_assets;
  GameMain::Services.audio = &m_audio;
  GameMain::Services.layouts = m_layouts.get();
  GameMain::Services.systemLanguage = device.GetSystemLanguage();
  engine::SceneObject* gameObject = m_scene.CreateObject("GameMain");
  gameObject->SetActive(false);
  m_gameMain = gameObject->AddComponent<GameMain>();
  gameObject->AddComponent<GameBoot>();  // wakes after GameMain: creates the services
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

void GameApp::ForwardTyping() {
  engine::Input& input = m_app.GetInput();
  for (const engine::Input::Typed& t : input.GetTypedThisFrame()) {
    switch (t.kind) {
      case engine::Input::Typed::Kind::Text: m_events->FeedText(t.text); break;
      case engine::Input::Typed::Kind::Backspace: m_events->FeedKey(engine::ui::UiKey::Backspace); break;
      case engine::Input::Typed::Kind::Return: m_events->FeedKey(engine::ui::UiKey::Enter); break;
    }
  }
  if (input.GetComposition() != m_composition) {
    m_composition = input.GetComposition();
    m_events->FeedComposition(m_composition);
  }
}

void GameApp::SyncTextInput() {
  // Text input (the soft keyboard on a phone) is on exactly while a field is being edited.
  engine::Input& input = m_app.GetInput();
  const bool wanted = m_events->WantsTextInput();
  if (wanted && !input.IsTextInputActive()) input.StartTextInput();
  if (!wanted && input.IsTextInputActive()) {
    input.StopTextInput();
    m_composition.clear();
  }
}

void GameApp::TypeText(const std::string& utf8, bool pressReturn) {
  engine::Input& input = m_app.GetInput();
  if (!utf8.empty()) input.InjectText(utf8);
  if (pressReturn) input.InjectReturn();
}

void GameApp::Frame(float dt) {
  ForwardTouches();
  ForwardTyping();
  m_scene.Step(dt);
  SyncTextInput();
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
  for (size_t i = 0; i < m_audio.SourceCount(); ++i) {
    const engine::AudioSource& source = m_audio.GetSource(i);
    if (source.IsPlaying() && source.GetLoop() && !source.IsFading() && source.GetClip())
      report.playing.push_back(source.GetClip()->key);
  }
  return report;
}

engine::ManualWallClock* GameApp::GetManualClock() {
  // A headless run has no player looking at a real clock: on first use it moves to a manual
  // clock that starts at the system's now and then runs with game time.
  if (!m_manualClock && m_options.headless) {
    auto clock = std::make_unique<engine::ManualWallClock>(m_scene.GetClock().Now());
    m_manualClock = clock.get();
    m_scene.SetClock(std::move(clock));
    CM_LOG_INFO("GAME", "the wall clock is now set by the driver (from %s)", m_manualClock->Now().ToString().c_str());
  }
  return m_manualClock;
}

void GameApp::InjectTouch(engine::ui::PointerPhase phase, glm::vec2 point) {
  engine::TouchPhase touch = engine::TouchPhase::Canceled;
  switch (phase) {
    case engine::ui::PointerPhase::Began: touch = engine::TouchPhase::Began; break;
    case engine::ui::PointerPhase::Moved: touch = engine::TouchPhase::Moved; break;
    case engine::ui::PointerPhase::Stationary: touch = engine::TouchPhase::Stationary; break;
    case engine::ui::PointerPhase::Ended: touch = engine::TouchPhase::Ended; break;
    case engine::ui::PointerPhase::Canceled: touch = engine::TouchPhase::Canceled; break;
  }
  // Through the platform input, as a finger would come: the UI and the launcher both see it.
  m_app.GetInput().InjectTouch(0, touch, point.x, point.y);
}

std::vector<std::string> GameApp::DrainOpenedUrls() { return engine::DrainOpenedUrls(); }

engine::SceneObject* GameApp::FindWindow(std::string_view className) {
  return GameCommands::FindWindow(m_scene, className);
}

int GameApp::RunDriver() {
  engine::driver::Driver driver(*this, CUBEMERGE_VERSION, m_settings.appVersion);
  RegisterGameCommands(driver);
  // The standard streams buffer on their own instead of going through C stdio a character at a
  // time: a command is read in one go and an answer leaves in one write. Nothing else of the game
  // uses stdin or stdout (the log goes to stderr).
  std::ios::sync_with_stdio(false);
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
