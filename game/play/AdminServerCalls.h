#pragma once
// The admin-server calls that start a run: the country lookup, the ad switch for this version
// and the interstitial pacing configuration, and from their answers (with the device language
// and the install's attribution) the restricted mode IsChina. The play controller owns one and
// calls SetStart / FailSetStart on the attribution answer.
//
// Nothing here blocks the frame: every request completes on the main thread later. The country
// answer (or its failure or time-out) is in before the switch request is even sent, so the
// switch answer is always read with the country known.
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "game/ads/InsertADPacing.h"
#include "game/analytics/ServerHttp.h"

struct CountryData {
  std::string country;  // "CN", "US", ...
  int32_t is_block = 0;
};

// The answer of "/server/country".
struct WebData {
  std::string info;
  int32_t status = 0;
  std::optional<CountryData> data;
};

// The answer of "/server/app_conf".
struct BISwitchData {
  std::string msg;
  int32_t status = 0;  // 0: the switch is off
  std::string data;    // the value stored under the requested key
};

class AdminServerCalls {
 public:
  // Longer answers are not what the server sends; they count as no answer.
  static constexpr size_t kMaxAnswerBytes = 64 * 1024;

  struct Hooks {
    std::function<void()> pause;                       // play pauses (step 4 of the start)
    std::function<void(bool isChina)> switchDecided;   // IsChina is known: post StartLoad, GameStart
    std::function<InsertADPacing::Config()> fallback;  // the tables' pacing values
    std::function<void()> insertConfigReady;           // insertADCfg is filled
  };

  // http and pacing must outlive this object. Addresses, key and language: ServerSettings.
  AdminServerCalls(ServerHttp* http, InsertADPacing& pacing, Hooks hooks);
  ~AdminServerCalls();
  AdminServerCalls(const AdminServerCalls&) = delete;
  AdminServerCalls& operator=(const AdminServerCalls&) = delete;

  // The start-up sequence after an attribution answer / failure; runs once whatever calls it.
  void SetStart();
  void FailSetStart();

  // GET url[?data]; `done` gets the body, or "" on any failure.
  void HttpGet(const std::string& url, const std::string& data, std::function<void(const std::string&)> done);
  // The country answer, or none for empty, oversized or non-JSON text.
  static std::optional<WebData> AnalysisJSON(const std::string& webGet);
  static std::optional<BISwitchData> ParseBISwitchData(const std::string& body);
  void GetBISwitch();
  void StartGetBIInsertConfig();
  void WebBIPost(const std::string& url, const ServerForm& form);
  void GetInsertADConfig(const std::string& url, const ServerForm& form);

  // The restricted mode from the answers: on for a Chinese device language, a missing country
  // answer, country "CN", a missing switch answer or a switch that is not open; otherwise on
  // exactly for an organic install.
  static bool DecideIsChina(const std::string& systemLanguage, const std::optional<WebData>& country,
                            const std::optional<BISwitchData>& switchAnswer, bool isOrganic);

  bool IsCountryKnown() const { return m_countryDone; }
  bool IsSwitchDecided() const { return m_switchDecided; }

  bool isStart = false;
  std::optional<WebData> webData;
  std::optional<BISwitchData> bISwitchData;
  bool switchOpen = false;
  bool IsChina = true;

 private:
  void Begin(bool attributionSucceeded);
  std::string Endpoint(const char* path) const;

  ServerHttp* m_http;
  InsertADPacing& m_pacing;
  Hooks m_hooks;
  bool m_countryDone = false;
  bool m_switchDecided = false;
  std::shared_ptr<bool> m_alive = std::make_shared<bool>(true);
};
