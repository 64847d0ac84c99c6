/*
 * Finds or creates a scene component and posts the install's login form to the analytics server
 * through it. Instance keeps a weak reference to the latest component; Login settles the address,
 * then the web service, then builds the form, and a callback stores the answer. m_loginDone turns
 * true on skipped, failed and answered logins alike, so it tells that waiting is over, not that
 * the server accepted.
 */
#include "game/analytics/BIMonoScripts.h"

#include <cstdlib>

#include "engine/platform/sdk/AttributionSdk.h"
#include "engine/scene/Log.h"
#include "engine/scene/Scene.h"
#include "game/analytics/ServerSettings.h"

namespace {
constexpr const char* kTag = "BI";

engine::WeakRef<BIMonoScripts>& Ins() {
  static engine::WeakRef<BIMonoScripts> ins;
  return ins;
}

// The third dot-separated part of "1.0.7" (7); 0 when there is none.
int PatchNumber(const std::string& version) {
  size_t first = version.find('.');
  if (first == std::string::npos) return 0;
  size_t second = version.find('.', first + 1);
  if (second == std::string::npos) return 0;
  return std::atoi(version.c_str() + second + 1);
}
}  // namespace

BIMonoScripts* BIMonoScripts::Instance() {
  if (BIMonoScripts* ins = Ins().Get()) return ins;
  engine::Scene* scene = engine::Scene::Current();
  return scene ? Instance(*scene) : nullptr;
}

BIMonoScripts* BIMonoScripts::Instance(engine::Scene& scene) {
  // A component remembered from another scene is not reused; a new one is created here and takes
  // its place in the reference.
  if (BIMonoScripts* ins = Ins().Get(); ins && &ins->GetScene() == &scene) return ins;
  BIMonoScripts* scripts = scene.CreateObject("BIMonoScripts")->AddComponent<BIMonoScripts>();
  Ins() = scripts;
  return scripts;
}

ServerForm BIMonoScripts::BuildLoginForm(const std::string& installId, const std::string& bundleId,
                                         long long timestampSeconds, const std::string& appVersion) {
  return {{"appsflyer_id", installId},
          {"bundle_id", bundleId},
          {"timestamp", std::to_string(timestampSeconds)},
          {"nonce", "random_string"},
          {"idfa", GetAdvertisingID()},
          {"version", std::to_string(PatchNumber(appVersion))},
          {"timezone", "America/Sao_Paulo"}};
}

std::string BIMonoScripts::GetAdvertisingID() {
  CM_LOG_DEBUG(kTag, "advertisingId none false no advertising identifier on this platform");
  return "none";
}

void BIMonoScripts::Login(std::shared_ptr<const ICConfigBase> iCConfigBase) {
  if (!iCConfigBase || iCConfigBase->Url.empty()) {
    const std::string& url = ServerSettings::Get().analyticsUrl;
    if (url.empty()) {
      CM_LOG_INFO(kTag, "no analytics server address; login skipped");
      m_loginDone = true;
      return;
    }
    // The caller's configuration is const and may be null, so a new one carries the settings
    // address.
    auto withUrl = std::make_shared<BIAnalyticsConfig>();
    withUrl->isEnabled = true;
    withUrl->Url = url;
    iCConfigBase = withUrl;
  }
  ServerHttp* http = m_http ? m_http : ServerHttp::Default();
  if (!http) {
    CM_LOG_WARN(kTag, "no web request service; analytics login skipped");
    m_loginDone = true;
    return;
  }
  const ServerSettings& settings = ServerSettings::Get();
  const std::string installId = engine::sdk::AttributionSdk::Default().GetInstallId();
  const long long timestamp = GetScene().GetClock().Now().Milliseconds() / 1000;
  ServerForm form = BuildLoginForm(installId, settings.packageId, timestamp, settings.appVersion);
  // The callback tests this weak pointer before it touches the component, which may be destroyed
  // while the request is pending.
  std::weak_ptr<bool> alive = m_alive;
  http->PostForm(iCConfigBase->Url, form, settings.requestTimeoutSeconds,
                 [this, alive, installId](const ServerResponse& response) {
                   if (alive.expired()) return;
                   m_loginDone = true;
                   // A failed request leaves an empty answer; the error text goes to the log only.
                   m_loginAnswer = response.ok ? response.body : std::string();
                   if (response.ok)
                     CM_LOG_INFO(kTag, "login answer: %.200s (install %s)", response.body.c_str(), installId.c_str());
                   else
                     CM_LOG_WARN(kTag, "login failed: %s (install %s)", response.error.c_str(), installId.c_str());
                 });
}

void BIMonoScripts::OnDestroy() {
  *m_alive = false;
  m_alive.reset();
  // Another scene's component may have replaced this one in the reference; clearing it without the
  // test would lose the newer one.
  if (Ins().Get() == this) Ins().Reset();
}
