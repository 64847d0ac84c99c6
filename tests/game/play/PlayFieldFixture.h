#pragma once
// A real play field on a test scene: physics, tweens, the shipped tables, a store in a temporary
// data folder, the generated cube assets and the launcher, with the window layer stood in by a
// free main screen (two open windows). Touches go through a real input and UI event system over a
// 1080x1920 screen whose top strip is a touch target (a stand-in for the main screen's buttons);
// the windows that play opens are stood in by hooks that count their calls.
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include <unistd.h>

#include "engine/physics/PhysicsWorld.h"
#include "engine/platform/AssetLoader.h"
#include "engine/platform/Input.h"
#include "engine/platform/PrefStore.h"
#include "engine/scene/Log.h"
#include "engine/scene/Scene.h"
#include "engine/scene/WallClock.h"
#include "engine/tween/TweenSystem.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/LayoutLibrary.h"
#include "engine/ui/RectTransform.h"
#include "game/boot/GameHooks.h"
#include "game/config/ConfigMgr.h"
#include "game/config/GameConfigMgr.h"
#include "game/core/EventKey.h"
#include "game/core/EventManager.h"
#include "game/core/GameMain.h"
#include "game/data/MyUserData.h"
#include "game/data/PrefsStorage.h"
#include "game/play/DiceCtrlCenter.h"
#include "game/play/DiceItem.h"
#include "game/play/DiceLauncher.h"
#include "game/play/DicePool.h"
#include "game/play/PlayAssets.h"
#include "game/play/PlayField.h"
#include "game/play/PlayHooks.h"

class PlayFieldFixture : public ::testing::Test {
 protected:
  void SetUp() override {
    engine::SetLogLevel(engine::LogLevel::Warning);
    static int serial = 0;
    dir = std::filesystem::temp_directory_path() /
          ("cubemerge-play-" + std::to_string(::getpid()) + "-" + std::to_string(++serial));
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir);
    OpenSession();
  }

  void TearDown() override {
    CloseSession();
    std::filesystem::remove_all(dir);
  }

  void OpenSession() {
    ASSERT_TRUE(store.Open(dir));
    PrefsStorage::UseStore(&store);
    scene = std::make_unique<engine::Scene>();
    scene->SetClock(std::make_unique<engine::ManualWallClock>(*engine::DateTime::Parse("12/23/2026 10:00:00")));
    scene->MakeCurrent();
    scene->GetRandom().Seed(11);
    events = &scene->AddSystem<engine::ui::EventSystem>(engine::ui::EventSystem::kSystemOrder);
    events->SetScreenSize(kScreen);
    scene->AddSystem<engine::PhysicsWorld>(0);
    scene->AddSystem<engine::TweenSystem>(10);
    assets = std::make_unique<engine::AssetLoader>();
    PlayAssets::Register(*assets);
    layouts = std::make_unique<engine::ui::LayoutLibrary>(*assets);
    configs = std::make_unique<ConfigMgr>(*assets);
    ASSERT_TRUE(GameConfigMgr::LoadConfig(*configs, "English", scene->GetRandom()).empty());
    MyUserData::ResetInstance();
    gameMain = scene->CreateObject("GameMain")->AddComponent<GameMain>();
    gameMain->Assets = assets.get();
    gameMain->layouts = layouts.get();
    gameMain->input = &input;
    gameMain->mainCanvas = BuildCanvas();
    HookWindows();
    DiceCtrlCenter::PanelCountSource = [this] { return openWindows; };
    center = DiceCtrlCenter::Instance(*scene);
    center->IsChina = false;
    center->UIMain = gameMain;  // stands in for the main screen
    PlayField::Build(*scene);
    launcher = PlayField::FindLauncher(*scene);
  }

  void CloseSession() {
    GameHooks::ResetAll();
    scene.reset();
    MyUserData::ResetInstance();
    PrefsStorage::UseStore(nullptr);
    store.Close();
  }

  // A new player: a new session on an empty store.
  void NewPlayer() {
    CloseSession();
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir);
    OpenSession();
  }

  // Game time in frames of `frame` seconds (0.1 s is the longest frame the physics catches up on).
  void Run(float seconds, float frame = 0.0125f) {
    const int frames = static_cast<int>(seconds / frame + 0.5f);
    for (int i = 0; i < frames; ++i) Frame(frame);
  }
  void Frame(float frame = 0.0125f) {
    input.NewFrame();
    scene->Step(frame);
  }
  // Runs frames until `done` holds, for at most `seconds`; false when it never did.
  template <class Done>
  bool RunUntil(Done done, float seconds) {
    for (int i = 0; i < static_cast<int>(seconds / 0.0125f); ++i) {
      Frame();
      if (done()) return true;
    }
    return false;
  }

  std::vector<DiceItem*> Cubes() { return DicePool::Instance(*scene)->InPlayItems(); }
  bool InPlay(const DiceItem* cube) {
    for (DiceItem* d : Cubes())
      if (d == cube) return true;
    return false;
  }

  // A fresh run: the nine-cube drop-in has ended and a cube waits on the launch spot.
  void StartFreshRun() {
    EventManager::PostEvent(EventKey::GameStart);
    Run(2.3f);
    ASSERT_TRUE(center->CurLauncherDice) << "a cube waits after the drop-in";
  }
  // Everything off the lane; the launcher puts a new cube on the launch spot 0.5 s later.
  void ClearLane() { DicePool::Instance(*scene)->ReleaseAll(); }
  DiceItem* Place(int number, glm::vec3 position) {
    DiceItem* cube = DicePool::Instance(*scene)->Get(number);
    if (!cube) return nullptr;
    cube->GetTransform().SetPosition(position);
    cube->GetObject().SetActive(true);
    cube->GetTransform().SetLocalScale(glm::vec3(1.0f));
    return cube;
  }

  // One finger (touch 0) at a screen pixel; the touch reaches the launcher in the next frame.
  void Touch(engine::TouchPhase phase, glm::vec2 at) {
    input.InjectTouch(0, phase, at.x, at.y);
    events->FeedPointer(0, at, static_cast<engine::ui::PointerPhase>(phase));  // the same phases in the same order
    Frame();
  }
  void Tap(glm::vec2 at) {
    Touch(engine::TouchPhase::Began, at);
    Touch(engine::TouchPhase::Ended, at);
  }
  static constexpr glm::vec2 kScreen{1080.0f, 1920.0f};
  static constexpr glm::vec2 kOnLane{540.0f, 1500.0f};  // over the play field
  static constexpr glm::vec2 kOverUi{540.0f, 100.0f};   // over the touch target at the top

  std::filesystem::path dir;
  engine::PrefStore store;
  std::unique_ptr<engine::Scene> scene;
  std::unique_ptr<engine::AssetLoader> assets;
  std::unique_ptr<engine::ui::LayoutLibrary> layouts;
  std::unique_ptr<ConfigMgr> configs;
  engine::Input input;
  engine::ui::EventSystem* events = nullptr;
  GameMain* gameMain = nullptr;
  DiceCtrlCenter* center = nullptr;
  DiceLauncher* launcher = nullptr;
  int openWindows = 2;

  // What the windows were asked to do.
  struct Offer {
    int type, number;
    bool isFirst;
    bool operator==(const Offer&) const = default;
  };
  int cardPanels = 0;
  int gameOverPanels = 0;
  std::vector<bool> amazonPanels;  // isFirst of each gift-card window a fragment opened
  std::vector<Offer> offers;       // reward windows opened by the offer queue

 private:
  engine::SceneObject* BuildCanvas() {
    engine::SceneObject* canvas = scene->CreateObject("Canvas");
    engine::ui::RectTransform::Ensure(*canvas);
    canvas->AddComponent<engine::ui::Canvas>()->SetScreenSize(kScreen);
    engine::SceneObject* bar = scene->CreateObject("TopBar", canvas);
    auto& rect = engine::ui::RectTransform::Ensure(*bar);
    rect.SetSizeDelta({kScreen.x, 300.0f});
    rect.SetAnchoredPosition({0.0f, kScreen.y * 0.5f - 150.0f});
    bar->AddComponent<engine::ui::Graphic>();
    return canvas;
  }
  void HookWindows() {
    cardPanels = gameOverPanels = 0;
    amazonPanels.clear();
    offers.clear();
    PlayHooks::OpenCardPanel = [this] { ++cardPanels; };
    PlayHooks::OpenGameOverPanel = [this] { ++gameOverPanels; };
    PlayHooks::OpenAmazonChancePanel = [this](bool isFirst) { amazonPanels.push_back(isFirst); };
    PlayHooks::OpenChancePanel = [this](int type, int number, bool isFirst) {
      offers.push_back({type, number, isFirst});
      return true;
    };
  }
};
