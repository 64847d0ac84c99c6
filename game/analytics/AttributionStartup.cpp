/*
 * Races the SDK's two callbacks against a timer and lets the first to reach Answer decide. Start
 * registers all three, and m_answered shuts out the later ones. The result leaves through statics,
 * so the two callbacks must be set before an answer can arrive, or it passes unreported.
 */
#include "game/analytics/AttributionStartup.h"

#include "engine/platform/sdk/AttributionSdk.h"
#include "engine/platform/sdk/SdkTicker.h"
#include "engine/scene/Log.h"
#include "engine/scene/Scene.h"
#include "game/analytics/ServerSettings.h"

namespace {
constexpr const char* kTag = "ATTRIBUTION";
}

AttributionStartup::AttributionStartup() : m_sdk(engine::sdk::AttributionSdk::Default()) {}

bool AttributionStartup::IsOrganicConversion(const std::map<std::string, std::string>& conversionData) {
  // The match is exact: "Non-organic" gives false, and an empty map gives true.
  auto it = conversionData.find("af_status");
  return it == conversionData.end() || it->second == "Organic";
}

void AttributionStartup::Start() {
  if (&m_sdk == &engine::sdk::AttributionSdk::Default()) engine::sdk::EnsureSdkTicker(GetScene());
  const double timeout = m_timeoutSeconds >= 0.0 ? m_timeoutSeconds : ServerSettings::Get().attributionTimeoutSeconds;
  std::weak_ptr<bool> alive = m_alive;
  m_sdk.Start(
      [this, alive](const engine::sdk::AttributionSdk::ConversionData& data) {
        if (!alive.expired()) Answer(true, IsOrganicConversion(data));
      },
      [this, alive](const std::string& error) {
        if (alive.expired()) return;
        CM_LOG_WARN(kTag, "attribution failed: %s", error.c_str());
        Answer(false, true);
      });
  // If the SDK answers inside Start, Answer runs before this timer exists and cannot cancel it;
  // the m_answered test then makes the timer do nothing.
  m_timeout = GetScene().GetScheduler().After(
      this, timeout,
      [this] {
        if (m_answered) return;
        CM_LOG_WARN(kTag, "no attribution answer after %.1f s; going on as a failure", m_timeoutSeconds);
        m_timedOut = true;
        Answer(false, true);
      },
      true);
  // Stored so that the time-out warning prints the wait in use rather than the -1 that means
  // unset.
  m_timeoutSeconds = timeout;
}

void AttributionStartup::Answer(bool succeeded, bool isOrganic) {
  if (m_answered) return;
  m_answered = true;
  GetScene().GetScheduler().Cancel(m_timeout);
  IsOrganic = isOrganic;
  CM_LOG_INFO(kTag, "attribution %s, organic=%d", succeeded ? "answered" : "failed", isOrganic ? 1 : 0);
  const std::function<void()>& callback = succeeded ? SeccesscallBack : FailcallBack;
  if (callback) callback();
}

void AttributionStartup::OnDestroy() {
  *m_alive = false;
  m_alive.reset();
}
