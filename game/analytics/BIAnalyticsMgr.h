#pragma once
// The analytics-server back-end: logs the install in to the analytics server at start-up
// (BIMonoScripts::Login); events are only written to the developer log.
#include "game/analytics/ICMgrBase.h"

class BIAnalyticsMgr final : public ICMgrBase {
 public:
  IcSdkEnum GetIcSdkEnum() const override { return IcSdkEnum::BI; }
  void Init(std::shared_ptr<const ICConfigBase> iCConfigBase) override;
  void SendEvent(const std::string& key) override;
  void SendEvent(const std::string& key, const std::string& value) override;
  void SendEvent(const std::string& eventName, const ICDict& dict) override;

 private:
  std::shared_ptr<const ICConfigBase> m_config;
};
