/*
 * Turns the three event forms into one: the key-only and key/value overloads build a one-entry
 * dictionary and pass it to the dictionary overload, the only one that reaches the SDK.
 */
#include "game/analytics/AppsFlyerAnalysisMgr.h"

#include "engine/platform/sdk/AttributionSdk.h"
#include "engine/scene/Log.h"

AppsFlyerAnalysisMgr::AppsFlyerAnalysisMgr() : m_sdk(engine::sdk::AttributionSdk::Default()) {}

void AppsFlyerAnalysisMgr::Init(std::shared_ptr<const ICConfigBase> iCConfigBase) {
  m_config = std::move(iCConfigBase);
  CM_LOG_DEBUG("IC", "AppsFlyerAnalysisMgr 初始化");
}

// The key doubles as its own value: "level_up" is sent with the entry level_up -> level_up.
void AppsFlyerAnalysisMgr::SendEvent(const std::string& key) { SendEvent(key, ICDict{{key, key}}); }

void AppsFlyerAnalysisMgr::SendEvent(const std::string& key, const std::string& value) {
  SendEvent(key, ICDict{{key, value}});
}

void AppsFlyerAnalysisMgr::SendEvent(const std::string& eventName, const ICDict& dict) {
  CM_LOG_DEBUG("IC", "AppsFlyerAnalysisMgr SendEvent key：%s", eventName.c_str());
  engine::sdk::AttributionSdk::EventValues values;
  for (const auto& [k, v] : dict) values[k] = v;
  m_sdk.LogEvent(eventName, values);
}
