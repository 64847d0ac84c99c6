#pragma once
// Waits for the install-attribution answer and reports it once: the conversion data sets
// IsOrganic and runs SeccesscallBack; a failure, or no answer within the time-out, sets IsOrganic
// and runs FailcallBack. Later answers are ignored.
#include <functional>
#include <map>
#include <memory>
#include <string>

#include "engine/scene/Component.h"
#include "engine/scene/Scheduler.h"

namespace engine::sdk {
class AttributionSdk;
}

class AttributionStartup final : public engine::Component {
 public:
  inline static bool IsOrganic = true;
  // Kept as spelt (docs/names.md): the names the game's code uses for these two callbacks.
  inline static std::function<void()> SeccesscallBack;
  inline static std::function<void()> FailcallBack;

  AttributionStartup();
  explicit AttributionStartup(engine::sdk::AttributionSdk& sdk) : m_sdk(sdk) {}

  // Seconds of unscaled time to wait for the answer; ServerSettings' value unless set before Start.
  void SetTimeout(double seconds) { m_timeoutSeconds = seconds; }
  bool HasAnswered() const { return m_answered; }
  bool TimedOut() const { return m_timedOut; }

  // af_status "Organic" (or no af_status at all) is an organic install.
  static bool IsOrganicConversion(const std::map<std::string, std::string>& conversionData);

 protected:
  void Start() override;
  void OnDestroy() override;

 private:
  void Answer(bool succeeded, bool isOrganic);

  engine::sdk::AttributionSdk& m_sdk;
  double m_timeoutSeconds = -1.0;
  bool m_answered = false;
  bool m_timedOut = false;
  engine::DelayId m_timeout = 0;
  std::shared_ptr<bool> m_alive = std::make_shared<bool>(true);
};
