#pragma once
// The configuration of one analytics back-end.
#include <cstdint>
#include <string>

class ICConfigBase {
 public:
  virtual ~ICConfigBase() = default;
  // Full type name of the back-end class this configures.
  virtual std::string IcMgrPath() const = 0;

  bool isEnabled = false;
  std::string Url;     // the back-end's server (the analytics login of BIAnalyticsMgr)
  int32_t TypeID = 0;  // channel id; no back-end reads it
};

class FireBaseAnalyticsConfig final : public ICConfigBase {
 public:
  std::string IcMgrPath() const override { return "IC.IcFireBase.FireBaseAnalyticsMgr"; }
};

class AppsFlyerAnalysisConfig final : public ICConfigBase {
 public:
  std::string IcMgrPath() const override { return "IC.IcAppsFlyer.AppsFlyerAnalysisMgr"; }
};

class BIAnalyticsConfig final : public ICConfigBase {
 public:
  std::string IcMgrPath() const override { return "IC.IcBI.BIAnalyticsMgr"; }
};

// Names a back-end the game does not have; the hub skips it.
class RavoAnalysisConfig final : public ICConfigBase {
 public:
  std::string IcMgrPath() const override { return "IC.IcRavo.RavoAnalysisMgr"; }
};
