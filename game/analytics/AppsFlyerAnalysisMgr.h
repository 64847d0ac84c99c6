#pragma once
// The attribution back-end: events go to the install-attribution SDK as in-app events with a
// string dictionary; a key/value event becomes the one-entry dictionary key -> value.
#include "game/analytics/ICMgrBase.h"

namespace engine::sdk {
class AttributionSdk;
}

class AppsFlyerAnalysisMgr final : public ICMgrBase {
 public:
  AppsFlyerAnalysisMgr();
  explicit AppsFlyerAnalysisMgr(engine::sdk::AttributionSdk& sdk) : m_sdk(sdk) {}

  IcSdkEnum GetIcSdkEnum() const override { return IcSdkEnum::AppsFlyer; }
  void Init(std::shared_ptr<const ICConfigBase> iCConfigBase) override;
  void SendEvent(const std::string& key) override;
  void SendEvent(const std::string& key, const std::string& value) override;
  void SendEvent(const std::string& eventName, const ICDict& dict) override;

 private:
  engine::sdk::AttributionSdk& m_sdk;
  std::shared_ptr<const ICConfigBase> m_config;
};
