#pragma once
// A real play field on a test scene: physics, tweens, the shipped tables, a store in a temporary
// data folder, the generated cube assets and the launcher, with the window layer stood in by a
// free main screen (two open windows).
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>

#include <unistd.h>

#include "engine/physics/PhysicsWorld.h"
#include "engine/platform/AssetLoader.h"
#include "engine/platform/PrefStore.h"
#include "engine/scene/Log.h"
#include "engine/scene/Scene.h"
#include "engine/scene/WallClock.h"
#include "engine/tween/TweenSystem.h"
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
    scene->AddSystem<engine::PhysicsWorld>(0);
    scene->AddSystem<engine::TweenSystem>(10);
    assets = std::make_unique<engine::AssetLoader>();
    PlayAssets::Register(*assets);
    configs = std::make_unique<ConfigMgr>(*assets);
    ASSERT_TRUE(GameConfigMgr::LoadConfig(*configs, "English", scene->GetRandom()).empty());
    MyUserData::ResetInstance();
    gameMain = scene->CreateObject("GameMain")->AddComponent<GameMain>();
    gameMain->Assets = assets.get();
    DiceCtrlCenter::PanelCountSource = [this] { return openWindows; };
    center = DiceCtrlCenter::Instance(*scene);
    center->IsChina = false;
    center->UIMain = gameMain;  // stands in for the main screen
    PlayField::Build(*scene);
    launcher = PlayField::FindLauncher(*scene);
  }

  void CloseSession() {
    DiceCtrlCenter::PanelCountSource = nullptr;
    scene.reset();
    MyUserData::ResetInstance();
    PrefsStorage::UseStore(nullptr);
    store.Close();
  }

  void Run(float seconds) {
    const int frames = static_cast<int>(seconds / 0.0125f + 0.5f);
    for (int i = 0; i < frames; ++i) scene->Step(0.0125f);
  }

  std::vector<DiceItem*> Cubes() { return DicePool::Instance(*scene)->InPlayItems(); }

  std::filesystem::path dir;
  engine::PrefStore store;
  std::unique_ptr<engine::Scene> scene;
  std::unique_ptr<engine::AssetLoader> assets;
  std::unique_ptr<ConfigMgr> configs;
  GameMain* gameMain = nullptr;
  DiceCtrlCenter* center = nullptr;
  DiceLauncher* launcher = nullptr;
  int openWindows = 2;
};
