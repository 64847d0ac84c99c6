#pragma once
// The ad hub: the one entry point for rewarded ads, interstitials and the banner. Requests go to
// every enabled provider in list order; the request's callbacks are the only answer.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/scene/Component.h"
#include "game/ads/ADConfigBase.h"
#include "game/ads/ADMgrBase.h"
#include "game/ads/ADStruct.h"

namespace engine {
class Scene;
}

class ADMgr final : public engine::Component {
 public:
  using Factory = std::function<std::unique_ptr<ADMgrBase>()>;

  // The hub of the current scene, created with its object "ADMgr" on the first call.
  // Kept as spelt (docs/names.md): "Creat" is the name every hub's creation uses in the game's code.
  static ADMgr* Creat();
  static ADMgr* Creat(engine::Scene& scene);
  static ADMgr* Instance();

  // The provider configurations Init reads (the built-in set unless replaced before Creat).
  static void SetConfigAssets(std::vector<std::shared_ptr<const ADConfigBase>> configs);
  static std::vector<std::shared_ptr<const ADConfigBase>> GetConfigAssets();
  // Provider classes by full type name; AppLovinADMgr and RavoADMgr are registered from the start.
  static void RegisterProvider(const std::string& adMgrPath, Factory factory);

  void Init();
  void Init(const std::vector<std::shared_ptr<const ADConfigBase>>& configs);

  // A null record is taken as an empty one.
  void LoadAwardAD(ADStructPtr aDStruct = nullptr);
  // The other requests need a record (asserted).
  void PlayAwardAD(ADStructPtr aDStruct);
  void LoadInsertAD(ADStructPtr aDStruct);
  void PlayInsertAD(ADStructPtr aDStruct);
  void CreateBannerAD();
  void ShowBannerAD();
  void HideBannerAD();
  // True at the first provider that has one ready (type: an ADHandle value).
  bool ADIsReady(int type);

  std::vector<std::unique_ptr<ADMgrBase>> ADBases;

 protected:
  void Update() override;
  void OnDestroy() override;
};
