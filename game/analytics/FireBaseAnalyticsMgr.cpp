/*
 * Counts events and writes them to the debug log, the dictionary overload giving the entry count
 * instead of the entries. No overload calls another, so one SendEvent raises m_sent by exactly
 * one; forwarding between them would count an event twice.
 */
#include "game/analytics/FireBaseAnalyticsMgr.h"

#include "engine/scene/Log.h"

namespace {
constexpr const char* kTag = "IC";
}

void FireBaseAnalyticsMgr::Init(std::shared_ptr<const ICConfigBase> iCConfigBase) {
  m_config = std::move(iCConfigBase);
  CM_LOG_DEBUG(kTag, "FireBaseAnalyticsMgr 初始化");
}

void FireBaseAnalyticsMgr::SendEvent(const std::string& key) {
  ++m_sent;
  CM_LOG_DEBUG(kTag, "FireBaseAnalyticsMgr SendEvent key：%s", key.c_str());
}

void FireBaseAnalyticsMgr::SendEvent(const std::string& key, const std::string& value) {
  ++m_sent;
  CM_LOG_DEBUG(kTag, "FireBaseAnalyticsMgr SendEvent key：%s value：%s", key.c_str(), value.c_str());
}

void FireBaseAnalyticsMgr::SendEvent(const std::string& eventName, const ICDict& dict) {
  ++m_sent;
  CM_LOG_DEBUG(kTag, "FireBaseAnalyticsMgr SendEvent key：%s (%zu parameters)", eventName.c_str(), dict.size());
}
