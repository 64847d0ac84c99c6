#pragma once
// The analytics-server login: at start-up the install is logged in to the game's analytics
// server with its identifiers; the answer is only logged.
#include <memory>
#include <string>

#include "engine/scene/Component.h"
#include "game/analytics/ICConfigBase.h"
#include "game/analytics/ServerHttp.h"

namespace engine {
class Scene;
}

class BIMonoScripts final : public engine::Component {
 public:
  // The component of the current scene, created on first use; null without a scene.
  static BIMonoScripts* Instance();
  static BIMonoScripts* Instance(engine::Scene& scene);

  // Posts the login form to iCConfigBase->Url (nothing when it is empty or no web service is
  // installed). Returns at once; the answer arrives on the main thread.
  void Login(std::shared_ptr<const ICConfigBase> iCConfigBase);
  void BILogin(std::shared_ptr<const ICConfigBase> iCConfigBase) { Login(std::move(iCConfigBase)); }
  // The login form, in field order, at wall-clock time `timestampSeconds`.
  static ServerForm BuildLoginForm(const std::string& installId, const std::string& bundleId,
                                   long long timestampSeconds, const std::string& appVersion);
  // Desktop has no advertising identifier: "none".
  static std::string GetAdvertisingID();

  void SetHttp(ServerHttp* http) { m_http = http; }
  bool IsLoginDone() const { return m_loginDone; }
  const std::string& GetLoginAnswer() const { return m_loginAnswer; }

 protected:
  void OnDestroy() override;

 private:
  ServerHttp* m_http = nullptr;
  bool m_loginDone = false;
  std::string m_loginAnswer;
  std::shared_ptr<bool> m_alive = std::make_shared<bool>(true);
};
