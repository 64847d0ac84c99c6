/*
 * Keeps the configuration and starts the server login from Init; the event overloads write debug
 * lines, the dictionary one giving only the entry count.
 */
#include "game/analytics/BIAnalyticsMgr.h"

#include "engine/scene/Log.h"
#include "game/analytics/BIMonoScripts.h"

namespace {
constexpr const char* kTag = "IC";
}

void BIAnalyticsMgr::Init(std::shared_ptr<const ICConfigBase> iCConfigBase) {
  m_config = std::move(iCConfigBase);
  CM_LOG_DEBUG(kTag, "RavoAnalysisMgr 初始化");
  // The parameter was moved from above, so the member is passed. Without a scene Instance() gives
  // null and no login is attempted.
  if (BIMonoScripts* scripts = BIMonoScripts::Instance()) scripts->Login(m_config);
}

void BIAnalyticsMgr::SendEvent(const std::string& key) {
  CM_LOG_DEBUG(kTag, "RavoAnalysisMgr SendEvent key：%s", key.c_str());
}

void BIAnalyticsMgr::SendEvent(const std::string& key, const std::string& value) {
  CM_LOG_DEBUG(kTag, "RavoAnalysisMgr SendEvent key：%s value：%s", key.c_str(), value.c_str());
}

void BIAnalyticsMgr::SendEvent(const std::string& eventName, const ICDict& dict) {
  CM_LOG_DEBUG(kTag, "RavoAnalysisMgr SendEvent key：%s (%zu parameters)", eventName.c_str(), dict.size());
}
