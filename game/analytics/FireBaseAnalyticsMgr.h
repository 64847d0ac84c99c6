#pragma once
// The app-analytics back-end. The hub writes each event it routes here to the analytics log.
#include "game/analytics/ICMgrBase.h"

class FireBaseAnalyticsMgr final : public ICMgrBase {
 public:
  IcSdkEnum GetIcSdkEnum() const override { return IcSdkEnum::FireBaseAnalytics; }
  void Init(std::shared_ptr<const ICConfigBase> iCConfigBase) override;
  void SendEvent(const std::string& key) override;
  void SendEvent(const std::string& key, const std::string& value) override;
  void SendEvent(const std::string& eventName, const ICDict& dict) override;

  int GetSentCount() const { return m_sent; }

 private:
  std::shared_ptr<const ICConfigBase> m_config;
  int m_sent = 0;
};
