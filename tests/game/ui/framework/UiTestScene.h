#pragma once
// A headless game screen for the window tests: a scene with tweens, the root canvas "Canvas" with
// its child "Main", an asset loader over the shipped assets plus in-memory layouts under "Test/",
// the player record in an in-memory store, a silent audio device and the window manager.
#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/audio/AudioSystem.h"
#include "engine/platform/AssetLoader.h"
#include "engine/platform/PrefStore.h"
#include "engine/scene/Log.h"
#include "engine/scene/Scene.h"
#include "engine/tween/TweenSystem.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/RectTransform.h"
#include "game/boot/GameHooks.h"
#include "game/data/MyUserData.h"
#include "game/data/PrefsStorage.h"
#include "game/services/AudioMgr.h"
#include "game/ui/framework/UIFramework.h"
#include "game/ui/framework/UIHooks.h"
#include "game/ui/framework/UIMgr.h"

class UiTestScene : public ::testing::Test {
 protected:
  static constexpr float kFrame = 1.0f / 60.0f;

  void SetUp() override {
    engine::SetLogLevel(engine::LogLevel::Error);
    RegisterUIFramework();
    scene.MakeCurrent();
    scene.AddSystem<engine::TweenSystem>(0);
    PrefsStorage::UseStore(&store);
    MyUserData::ResetInstance();
    PlayerData::prefsStorage.reset();
    assets.RegisterGenerator("Test/", [this](std::string_view key) -> engine::AnyAsset {
      auto it = layouts.find(std::string(key));
      if (it == layouts.end()) return {};
      auto text = std::make_shared<engine::TextAsset>();
      text->key = std::string(key);
      text->filePath = std::string(key) + ".xml";
      text->text = it->second;
      return engine::MakeAsset(text);
    });
    haptics = 0;
    awardChecks = 0;
    UIHooks::HapticPulse = [this] { ++haptics; };
    UIHooks::CheckOpenAwardPanel = [this] { ++awardChecks; };
    audio = AudioMgr::Create(&assets, device);
  }

  void TearDown() override {
    mgr.reset();
    scene.Clear();
    GameHooks::ResetAll();
    MyUserData::ResetInstance();
    PlayerData::prefsStorage.reset();
    PrefsStorage::UseStore(nullptr);
  }

  // The root canvas as the game's scene lays it out, then the manager.
  void MakeManager(glm::vec2 screen = {1080.0f, 1920.0f}, float match = 0.0f) {
    engine::SceneObject* root = scene.CreateObject("Canvas");
    engine::ui::RectTransform::Ensure(*root);
    auto* scaler = root->AddComponent<engine::ui::CanvasScaler>();
    scaler->SetMatchWidthOrHeight(match);
    canvas = root->AddComponent<engine::ui::Canvas>();
    canvas->SetScreenSize(screen);
    engine::SceneObject* main = scene.CreateObject("Main", root);
    engine::ui::RectTransform::Ensure(*main).Stretch();
    mgr = std::make_unique<UIMgr>(&assets, &scene);
  }

  void AddLayout(const std::string& key, const std::string& xml) { layouts[key] = xml; }

  void Run(float seconds) {
    for (float t = 0.0f; t < seconds - 1e-4f; t += kFrame) {
      assets.PumpCompletions();
      scene.Step(kFrame);
    }
  }
  void Frames(int n) {
    for (int i = 0; i < n; ++i) {
      assets.PumpCompletions();
      scene.Step(kFrame);
    }
  }

  // Keys of the sounds started since the last call.
  std::vector<std::string> Sounds() {
    std::vector<std::string> keys;
    for (const engine::SoundEvent& e : device.DrainLog()) keys.push_back(e.key);
    return keys;
  }

  void SetSoundEffect(int on) { MyUserData::Instance().playerData->SettingData.SountEffect = on; }

  engine::Scene scene;
  engine::PrefStore store;
  engine::AssetLoader assets;
  engine::AudioSystem device;
  AudioMgr* audio = nullptr;
  engine::ui::Canvas* canvas = nullptr;
  std::unique_ptr<UIMgr> mgr;
  std::map<std::string, std::string> layouts;
  int haptics = 0;
  int awardChecks = 0;
};
