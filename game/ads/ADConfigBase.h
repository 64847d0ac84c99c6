#pragma once
// The configuration of one ad provider: which network, which ad units, enabled or not.
#include <cstdint>
#include <string>

class ADConfigBase {
 public:
  virtual ~ADConfigBase() = default;
  // Full type name of the provider class this configures, as the hub's registry knows it.
  virtual std::string AdMgrPath() const = 0;

  bool isEnabled = false;
  std::string appID;       // SDK key of the provider's network
  std::string rewardADID;  // ad unit of rewarded ads
  std::string insertADID;  // ad unit of interstitials
  std::string bannerADID;  // ad unit of the banner
  uint8_t bannerPos = 0;   // unused: the provider fixes the banner at the bottom
  std::string channel;     // unused
  bool isDebug = false;    // unused
};
