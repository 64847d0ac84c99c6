#pragma once
// The working ad provider, over the ad-mediation SDK (the simulated network on desktop). It turns
// the SDK's callbacks into the callbacks of the latest request record of the same kind, names
// placements "<code>_<network>", and sends the interstitial analytics events.
#include <memory>
#include <string>

#include "game/ads/ADMgrBase.h"

namespace engine::sdk {
class AdNetwork;
}

class AppLovinADMgr final : public ADMgrBase {
 public:
  AppLovinADMgr();  // over engine::sdk::AdNetwork::Default()
  explicit AppLovinADMgr(engine::sdk::AdNetwork& network);
  ~AppLovinADMgr() override;

  void Init(std::shared_ptr<const ADConfigBase> aDConfigBase) override;
  void LoadAwardAD(ADStructPtr aDStruct) override;
  // Not ready: the "no ad" toast, no callback, and a new load so the next press can play.
  void PlayAwardAD(ADStructPtr aDStruct) override;
  void LoadInsertAD(ADStructPtr aDStruct) override;
  void PlayInsertAD(ADStructPtr aDStruct) override;
  void CreateBannerAD() override;
  void ShowBannerAD() override;
  void HideBannerAD() override;
  // Whether the SDK has an ad of that kind ready now.
  bool ADIsReady(int type) override;
  // Loads the interstitial again when a failed load's back-off has passed, unless one is loaded
  // or on screen by then.
  void Tick(float seconds) override;

  std::string Placement() const { return adName + "_" + networkName; }
  std::string IPlacement() const { return iadName + "_" + networkName; }
  bool IsInitialised() const { return m_initialised; }

  int retryAttempt = 0;  // interstitial load failures since the last interstitial loaded
  float retryIn = -1.0f;  // seconds until the interstitial is loaded again; negative: no retry due
  bool insertShowing = false;
  std::shared_ptr<const ADConfigBase> aDConfigBase;
  std::string adName;       // placement code of the current rewarded ad or banner
  std::string networkName;  // network of the last ad loaded, any format
  std::string iadName;      // placement code of the current interstitial

 private:
  void OnSdkInitialised();
  void SubscribeInterstitial();
  void SubscribeRewarded();
  void SubscribeBanner();

  engine::sdk::AdNetwork& m_network;
  bool m_initialised = false;
  // SDK callbacks outlive nothing: they check this before touching the provider.
  std::shared_ptr<bool> m_alive = std::make_shared<bool>(true);
};
