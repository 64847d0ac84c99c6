#pragma once
// An analytics back-end behind the hub.
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "game/analytics/ICConfigBase.h"
#include "game/analytics/IcSdkEnum.h"

// A dictionary of event parameters, in the order they were added.
using ICDict = std::vector<std::pair<std::string, std::string>>;

class ICMgrBase {
 public:
  virtual ~ICMgrBase() = default;
  virtual IcSdkEnum GetIcSdkEnum() const = 0;
  virtual void Init(std::shared_ptr<const ICConfigBase> iCConfigBase) = 0;
  virtual void SendEvent(const std::string& key) = 0;
  virtual void SendEvent(const std::string& key, const std::string& value) = 0;
  virtual void SendEvent(const std::string& eventName, const ICDict& dict) = 0;
  virtual void BuyEvent(const std::string& /*commodityName*/, float /*price*/, CurrencyEnum /*currencyEnum*/) {}
  virtual void OnUpdate() {}
  virtual void Close() {}
  virtual void OnApplicationPause(bool /*pauseStatus*/) {}
};
