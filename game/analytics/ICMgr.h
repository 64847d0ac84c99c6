#pragma once
// The analytics hub: the one way the game reports what the player does. It routes each event to
// the enabled back-ends its mask selects, and records it, with the back-ends it reached, in the
// analytics log (engine::sdk::AnalyticsSink).
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/scene/Component.h"
#include "engine/scene/WeakRef.h"
#include "game/analytics/ICMgrBase.h"

namespace engine {
class Scene;
namespace sdk {
class AnalyticsSink;
}
}  // namespace engine

class ICMgr final : public engine::Component {
 public:
  using Factory = std::function<std::unique_ptr<ICMgrBase>()>;

  // The hub of the current scene, created with its object "ICMgr" on the first call.
  // Kept as spelt (docs/names.md): "Creat" is the name every hub's creation uses in the game's code.
  static ICMgr* Creat();
  static ICMgr* Creat(engine::Scene& scene);
  // The hub, or null before Creat (and after its scene is gone).
  static ICMgr* Instance();

  // The configurations Init reads (the built-in set unless replaced before Creat).
  static void SetConfigAssets(std::vector<std::shared_ptr<const ICConfigBase>> configs);
  static std::vector<std::shared_ptr<const ICConfigBase>> GetConfigAssets();
  // Back-end classes by full type name; the three of the game are registered from the start.
  static void RegisterBackend(const std::string& icMgrPath, Factory factory);

  // Builds the back-end list from the configuration assets, once per call.
  void Init();
  void Init(const std::vector<std::shared_ptr<const ICConfigBase>>& configs);

  void SendEvent(const std::string& key, IcSdkEnum icSdkEnum = IcSdkEnum::All);
  void SendEvent(const std::string& key, const std::string& value, IcSdkEnum icSdkEnum = IcSdkEnum::All);
  void SendEvent(const std::string& eventName, const ICDict& dict, IcSdkEnum icSdkEnum = IcSdkEnum::All);
  void BuyEvent(const std::string& commodityName, float price, IcSdkEnum icSdkEnum,
                CurrencyEnum currencyEnum = CurrencyEnum::USD);
  void Close();
  void OnApplicationPause(bool pause);

  // Where events are recorded; the process-wide sink unless a test gives its own.
  void SetSink(engine::sdk::AnalyticsSink* sink) { m_sink = sink; }

  std::vector<std::unique_ptr<ICMgrBase>> ICBases;

 protected:
  void Update() override;
  void OnDestroy() override;

 private:
  // Calls `send` on every back-end the mask selects, in list order; returns their names.
  std::vector<std::string> FiltrationSdk(IcSdkEnum mask, const std::function<void(ICMgrBase&)>& send);
  engine::sdk::AnalyticsSink& Sink() const;

  engine::sdk::AnalyticsSink* m_sink = nullptr;
};
