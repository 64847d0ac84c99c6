/*
 * Keeps one current ad hub and passes each ad request on to its providers. Creat makes the hub in
 * a scene and runs Init, which turns each enabled configuration into a provider by looking up its
 * AdMgrPath in the registry. Configurations and extra providers therefore have to be set before
 * Creat, or Init called again. After that the hub only forwards: requests and frame time go to the
 * providers in list order, and OnDestroy drops them.
 */
#include "game/ads/ADMgr.h"

#include <map>

#include "engine/platform/sdk/SdkTicker.h"
#include "engine/scene/Assert.h"
#include "engine/scene/Log.h"
#include "engine/scene/Scene.h"
#include "game/ads/AppLovinADConfig.h"
#include "game/ads/AppLovinADMgr.h"
#include "game/ads/RavoADConfig.h"
#include "game/ads/RavoADMgr.h"

namespace {
constexpr const char* kTag = "AD";

engine::WeakRef<ADMgr>& Ins() {
  static engine::WeakRef<ADMgr> ins;
  return ins;
}

// A function-local static is built on first use, so a RegisterProvider call finds the two built-in
// entries already there, however early it comes. Registering an existing name replaces its
// factory.
std::map<std::string, ADMgr::Factory>& Registry() {
  static std::map<std::string, ADMgr::Factory> registry = {
      {"AD.ApplovinAD.AppLovinADMgr", [] { return std::make_unique<AppLovinADMgr>(); }},
      {"AD.RavoAD.RavoADMgr", [] { return std::make_unique<RavoADMgr>(); }},
  };
  return registry;
}

std::vector<std::shared_ptr<const ADConfigBase>> BuiltInConfigs() {
  // The ad units of the simulated network; a phone build supplies its real ones.
  auto appLovin = std::make_shared<AppLovinADConfig>();
  appLovin->isEnabled = true;
  appLovin->appID = "simulated-sdk-key";
  appLovin->rewardADID = "rewarded-unit";
  appLovin->insertADID = "interstitial-unit";
  appLovin->bannerADID = "banner-unit";
  auto ravo = std::make_shared<RavoADConfig>();
  // Init skips a disabled configuration, so with the built-in set only the AppLovin provider is
  // created.
  ravo->isEnabled = false;
  return {appLovin, ravo};
}

std::vector<std::shared_ptr<const ADConfigBase>>& ConfigAssets() {
  static std::vector<std::shared_ptr<const ADConfigBase>> configs = BuiltInConfigs();
  return configs;
}
}  // namespace

// An existing hub is returned whichever scene it lives in; the overload with a scene accepts only
// a hub of that scene.
ADMgr* ADMgr::Creat() {
  if (ADMgr* ins = Ins().Get()) return ins;
  engine::Scene* scene = engine::Scene::Current();
  if (!scene) {
    CM_LOG_ERROR(kTag, "ADMgr.Creat without a current scene");
    return nullptr;
  }
  return Creat(*scene);
}

ADMgr* ADMgr::Creat(engine::Scene& scene) {
  if (ADMgr* ins = Ins().Get(); ins && &ins->GetScene() == &scene) return ins;
  engine::sdk::EnsureSdkTicker(scene);
  ADMgr* hub = scene.CreateObject("ADMgr")->AddComponent<ADMgr>();
  // Set before Init, so code that runs during a provider's start already finds this hub through
  // Instance.
  Ins() = hub;
  hub->Init();
  return hub;
}

ADMgr* ADMgr::Instance() { return Ins().Get(); }

void ADMgr::SetConfigAssets(std::vector<std::shared_ptr<const ADConfigBase>> configs) {
  ConfigAssets() = std::move(configs);
}
std::vector<std::shared_ptr<const ADConfigBase>> ADMgr::GetConfigAssets() { return ConfigAssets(); }

void ADMgr::RegisterProvider(const std::string& adMgrPath, Factory factory) { Registry()[adMgrPath] = std::move(factory); }

void ADMgr::Init() { Init(ConfigAssets()); }

// Starts over: providers of an earlier Init are destroyed first. A null or disabled configuration
// is skipped silently, an unknown provider name with a warning, and the others still start.
void ADMgr::Init(const std::vector<std::shared_ptr<const ADConfigBase>>& configs) {
  ADBases.clear();
  for (const auto& config : configs) {
    if (!config || !config->isEnabled) continue;
    auto it = Registry().find(config->AdMgrPath());
    if (it == Registry().end()) {
      CM_LOG_WARN(kTag, "no ad provider named %s; skipped", config->AdMgrPath().c_str());
      continue;
    }
    ADBases.push_back(it->second());
    ADBases.back()->Init(config);
  }
}

void ADMgr::LoadAwardAD(ADStructPtr aDStruct) {
  // Replaced once, before the loop, so that all providers share the same empty record.
  if (!aDStruct) aDStruct = std::make_shared<ADStruct>();
  for (auto& base : ADBases) base->LoadAwardAD(aDStruct);
}

void ADMgr::PlayAwardAD(ADStructPtr aDStruct) {
  CM_ASSERT(aDStruct, "PlayAwardAD needs a request record");
  for (auto& base : ADBases) base->PlayAwardAD(aDStruct);
}

void ADMgr::LoadInsertAD(ADStructPtr aDStruct) {
  CM_ASSERT(aDStruct, "LoadInsertAD needs a request record");
  for (auto& base : ADBases) base->LoadInsertAD(aDStruct);
}

void ADMgr::PlayInsertAD(ADStructPtr aDStruct) {
  CM_ASSERT(aDStruct, "PlayInsertAD needs a request record");
  for (auto& base : ADBases) base->PlayInsertAD(aDStruct);
}

void ADMgr::CreateBannerAD() {
  for (auto& base : ADBases) base->CreateBannerAD();
}

void ADMgr::ShowBannerAD() {
  for (auto& base : ADBases) base->ShowBannerAD();
}

void ADMgr::HideBannerAD() {
  for (auto& base : ADBases) base->HideBannerAD();
}

bool ADMgr::ADIsReady(int type) {
  for (auto& base : ADBases)
    if (base->ADIsReady(type)) return true;
  return false;
}

void ADMgr::Update() {
  const float dt = GetScene().GetTime().deltaTime;
  for (auto& base : ADBases) base->Tick(dt);
}

void ADMgr::OnDestroy() {
  ADBases.clear();
  // When Creat has made a hub in a new scene, Ins already points to that one; the old hub's later
  // destruction must not clear it.
  if (Ins().Get() == this) Ins().Reset();
}
