#pragma once
// The install-attribution stand-in: after a set delay it answers the install's conversion data
// (organic or attributed to a campaign), reports a failure, or never answers - whatever settings
// or --attribution chose. It also hands out the install identifier and takes in-app events.
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace engine::sdk {

enum class AttributionAnswer { Organic, NonOrganic, Failure, Never };

const char* ToString(AttributionAnswer answer);
// The flag's names: organic, non-organic, fail, never.
std::optional<AttributionAnswer> ParseAttributionAnswer(std::string_view text);

class AttributionSdk {
 public:
  using ConversionData = std::map<std::string, std::string>;
  using EventValues = std::map<std::string, std::string>;

  AttributionSdk() = default;
  AttributionSdk(const AttributionSdk&) = delete;
  AttributionSdk& operator=(const AttributionSdk&) = delete;

  static AttributionSdk& Default();

  // What the next Start answers, after `delaySeconds` of ticked time.
  void SetAnswer(AttributionAnswer answer, float delaySeconds = 1.0f);
  AttributionAnswer GetAnswer() const { return m_answer; }
  float GetDelay() const { return m_delay; }

  // Stable for the process; generated on first use unless set (a stored id, or a test's).
  void SetInstallId(std::string id) { m_installId = std::move(id); }
  const std::string& GetInstallId();

  // Exactly one callback runs, from Tick, once the delay has passed; none for Never. A second
  // Start replaces the callbacks of a pending one.
  void Start(std::function<void(const ConversionData&)> onConversionData,
             std::function<void(const std::string& error)> onFailure);
  bool IsPending() const { return m_pending; }
  void Tick(float seconds);

  // An in-app event sent through the attribution SDK.
  void LogEvent(const std::string& name, const EventValues& values);
  struct LoggedEvent {
    std::string name;
    EventValues values;
  };
  // Recent in-app events (the last few hundred), oldest first.
  const std::vector<LoggedEvent>& GetLoggedEvents() const { return m_logged; }
  void ClearLoggedEvents() { m_logged.clear(); }

 private:
  AttributionAnswer m_answer = AttributionAnswer::NonOrganic;
  float m_delay = 1.0f;
  float m_left = 0.0f;
  bool m_pending = false;
  std::string m_installId;
  std::function<void(const ConversionData&)> m_onConversionData;
  std::function<void(const std::string&)> m_onFailure;
  std::vector<LoggedEvent> m_logged;
};

}  // namespace engine::sdk
