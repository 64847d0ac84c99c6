#pragma once
// An ad provider behind the hub. Providers keep the last request record of each direction and
// kind, so a rewarded ad's callbacks only ever reach a rewarded request and an interstitial's
// only an interstitial request.
#include <memory>

#include "game/ads/ADConfigBase.h"
#include "game/ads/ADStruct.h"

class ADMgrBase {
 public:
  virtual ~ADMgrBase() = default;

  virtual void Init(std::shared_ptr<const ADConfigBase> aDConfigBase) = 0;
  virtual void LoadAwardAD(ADStructPtr aDStruct) = 0;
  virtual void PlayAwardAD(ADStructPtr aDStruct) = 0;
  virtual void LoadInsertAD(ADStructPtr aDStruct) = 0;
  virtual void PlayInsertAD(ADStructPtr aDStruct) = 0;
  virtual void CreateBannerAD() = 0;
  virtual void ShowBannerAD() = 0;
  virtual void HideBannerAD() = 0;
  // type: an ADHandle value; LOAD_REWARD and PLAY_REWARD ask about rewarded ads, the others
  // about interstitials.
  virtual bool ADIsReady(int type) = 0;
  // Game time passes (the hub calls it every frame): for a provider's own waits, such as the
  // back-off before it loads a failed interstitial again.
  virtual void Tick(float /*seconds*/) {}

  ADStructPtr loadAwardStruct;   // last rewarded load request
  ADStructPtr loadInsertStruct;  // last interstitial load request
  ADStructPtr playAwardStruct;   // last rewarded play request
  ADStructPtr playInsertStruct;  // last interstitial play request

 protected:
  // Takes the record as the latest of its kind and stamps the kind on it.
  void Keep(ADHandle kind, const ADStructPtr& aDStruct);
};
