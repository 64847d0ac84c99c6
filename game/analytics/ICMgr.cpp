/*
 * Builds one back-end object per enabled configuration and passes each event to those whose flag
 * the mask contains. What goes to the sink depends on that pass: an event is recorded only when at
 * least one back-end took it, together with the names of those reached. The hub itself is a scene
 * component found through a weak reference, while the configurations and the factory table are
 * process-wide and are read whenever Init runs. Updates, pauses and closing are forwarded to the
 * whole list without any mask.
 */
#include "game/analytics/ICMgr.h"

#include <map>

#include <nlohmann/json.hpp>

#include "engine/platform/sdk/AnalyticsSink.h"
#include "engine/platform/sdk/SdkTicker.h"
#include "engine/scene/Log.h"
#include "engine/scene/Scene.h"
#include "game/analytics/AppsFlyerAnalysisMgr.h"
#include "game/analytics/BIAnalyticsMgr.h"
#include "game/analytics/FireBaseAnalyticsMgr.h"

namespace {
constexpr const char* kTag = "IC";

engine::WeakRef<ICMgr>& Ins() {
  static engine::WeakRef<ICMgr> ins;
  return ins;
}

// Keys must equal what a configuration's IcMgrPath returns, character for character, or Init skips
// that back-end with a warning.
std::map<std::string, ICMgr::Factory>& Registry() {
  static std::map<std::string, ICMgr::Factory> registry = {
      {"IC.IcFireBase.FireBaseAnalyticsMgr", [] { return std::make_unique<FireBaseAnalyticsMgr>(); }},
      {"IC.IcAppsFlyer.AppsFlyerAnalysisMgr", [] { return std::make_unique<AppsFlyerAnalysisMgr>(); }},
      {"IC.IcBI.BIAnalyticsMgr", [] { return std::make_unique<BIAnalyticsMgr>(); }},
  };
  return registry;
}

std::vector<std::shared_ptr<const ICConfigBase>> BuiltInConfigs() {
  // The app-analytics and attribution back-ends are on; the analytics-server login is on when
  // the settings give its address (see BIAnalyticsMgr).
  auto fireBase = std::make_shared<FireBaseAnalyticsConfig>();
  fireBase->isEnabled = true;
  auto appsFlyer = std::make_shared<AppsFlyerAnalysisConfig>();
  appsFlyer->isEnabled = true;
  auto bi = std::make_shared<BIAnalyticsConfig>();
  bi->isEnabled = true;
  return {fireBase, appsFlyer, bi};
}

std::vector<std::shared_ptr<const ICConfigBase>>& ConfigAssets() {
  static std::vector<std::shared_ptr<const ICConfigBase>> configs = BuiltInConfigs();
  return configs;
}
}  // namespace

// An existing hub is returned whatever scene it belongs to; the current scene is looked up only
// when there is none. Callers must expect null when no scene is current.
ICMgr* ICMgr::Creat() {
  if (ICMgr* ins = Ins().Get()) return ins;
  engine::Scene* scene = engine::Scene::Current();
  if (!scene) {
    CM_LOG_ERROR(kTag, "ICMgr.Creat without a current scene");
    return nullptr;
  }
  return Creat(*scene);
}

// Reuses the hub only if it lives in this very scene; otherwise a new one is made and takes over
// the reference.
ICMgr* ICMgr::Creat(engine::Scene& scene) {
  if (ICMgr* ins = Ins().Get(); ins && &ins->GetScene() == &scene) return ins;
  engine::sdk::EnsureSdkTicker(scene);
  engine::SceneObject* object = scene.CreateObject("ICMgr");
  ICMgr* hub = object->AddComponent<ICMgr>();
  // Set before Init, so that Instance already finds this hub while the back-ends initialise.
  Ins() = hub;
  hub->Init();
  return hub;
}

ICMgr* ICMgr::Instance() { return Ins().Get(); }

// A hub that already exists keeps its back-ends; the new list counts from the next Init without
// arguments.
void ICMgr::SetConfigAssets(std::vector<std::shared_ptr<const ICConfigBase>> configs) {
  ConfigAssets() = std::move(configs);
}
std::vector<std::shared_ptr<const ICConfigBase>> ICMgr::GetConfigAssets() { return ConfigAssets(); }

// Registering a path again replaces its factory, and back-ends already built are not affected.
void ICMgr::RegisterBackend(const std::string& icMgrPath, Factory factory) { Registry()[icMgrPath] = std::move(factory); }

void ICMgr::Init() { Init(ConfigAssets()); }

void ICMgr::Init(const std::vector<std::shared_ptr<const ICConfigBase>>& configs) {
  // Emptying the list first means a repeated Init replaces the back-ends instead of doubling them,
  // which would send each event twice.
  ICBases.clear();
  for (const auto& config : configs) {
    if (!config || !config->isEnabled) continue;
    auto it = Registry().find(config->IcMgrPath());
    if (it == Registry().end()) {
      CM_LOG_WARN(kTag, "no analytics back-end named %s; skipped", config->IcMgrPath().c_str());
      continue;
    }
    ICBases.push_back(it->second());
    ICBases.back()->Init(config);
  }
}

engine::sdk::AnalyticsSink& ICMgr::Sink() const { return m_sink ? *m_sink : engine::sdk::AnalyticsSink::Default(); }

std::vector<std::string> ICMgr::FiltrationSdk(IcSdkEnum mask, const std::function<void(ICMgrBase&)>& send) {
  std::vector<std::string> reached;
  const int32_t m = static_cast<int32_t>(mask);
  for (auto& base : ICBases) {
    const int32_t id = static_cast<int32_t>(base->GetIcSdkEnum());
    // All is 0, so it needs its own test: 0 & id never equals a non-zero id. Otherwise the
    // back-end's whole flag must be in the mask. AppsFlyer | BI is 2 | 32 = 34, so 34 & 2 = 2
    // selects AppsFlyer, while 34 & 2048 = 0 skips FireBaseAnalytics.
    if (mask != IcSdkEnum::All && (m & id) != id) continue;
    send(*base);
    reached.emplace_back(IcSdkName(base->GetIcSdkEnum()));
  }
  return reached;
}

void ICMgr::SendEvent(const std::string& key, IcSdkEnum icSdkEnum) {
  auto reached = FiltrationSdk(icSdkEnum, [&](ICMgrBase& b) { b.SendEvent(key); });
  if (!reached.empty()) Sink().Record(key, nullptr, std::move(reached));
}

void ICMgr::SendEvent(const std::string& key, const std::string& value, IcSdkEnum icSdkEnum) {
  auto reached = FiltrationSdk(icSdkEnum, [&](ICMgrBase& b) { b.SendEvent(key, value); });
  if (!reached.empty()) Sink().Record(key, value, std::move(reached));
}

void ICMgr::SendEvent(const std::string& eventName, const ICDict& dict, IcSdkEnum icSdkEnum) {
  auto reached = FiltrationSdk(icSdkEnum, [&](ICMgrBase& b) { b.SendEvent(eventName, dict); });
  if (reached.empty()) return;
  nlohmann::json value = nlohmann::json::object();
  // A key that occurs twice keeps its last value in the log, whereas the back-ends receive the
  // full list in its order.
  for (const auto& [k, v] : dict) value[k] = v;
  Sink().Record(eventName, std::move(value), std::move(reached));
}

void ICMgr::BuyEvent(const std::string& commodityName, float price, IcSdkEnum icSdkEnum, CurrencyEnum currencyEnum) {
  auto reached = FiltrationSdk(icSdkEnum, [&](ICMgrBase& b) { b.BuyEvent(commodityName, price, currencyEnum); });
  if (reached.empty()) return;
  static const char* kCurrencies[] = {"USD", "CNY", "EUR"};
  const int c = static_cast<int>(currencyEnum);
  // The back-ends get the enum value as passed; only the logged name falls back to "USD" when the
  // value lies outside 0 to 2.
  nlohmann::json value = {{"commodity", commodityName},
                          {"price", price},
                          {"currency", c >= 0 && c < 3 ? kCurrencies[c] : "USD"}};
  Sink().Record("buy", std::move(value), std::move(reached));
}

void ICMgr::Close() {
  // The list is kept and OnDestroy closes again, so a back-end's Close can run more than once.
  for (auto& base : ICBases) base->Close();
}

void ICMgr::OnApplicationPause(bool pause) {
  for (auto& base : ICBases) base->OnApplicationPause(pause);
}

void ICMgr::Update() {
  for (auto& base : ICBases) base->OnUpdate();
}

void ICMgr::OnDestroy() {
  Close();
  // A hub made for a newer scene may already hold the reference, and destroying the older one must
  // not clear it.
  if (Ins().Get() == this) Ins().Reset();
}
