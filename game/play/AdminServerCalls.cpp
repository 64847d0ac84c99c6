/*
 * Runs the start-up requests as a chain: Begin fetches the country, and its callback stores the
 * answer, sends the switch request, pauses play, reports the attribution result and sends the
 * pacing request. Those last two requests do not wait for each other, and both store a parsed
 * answer in bISwitchData. A failed request goes through the same callbacks as a good one, as an
 * empty body or a response that is not ok, so the game still gets a decision and a pacing
 * configuration. Callbacks hold a weak reference to m_alive and do nothing once the object is
 * gone.
 */
#include "game/play/AdminServerCalls.h"

#include <nlohmann/json.hpp>

#include "engine/scene/Log.h"
#include "game/analytics/AttributionStartup.h"
#include "game/analytics/ICEventNames.h"
#include "game/analytics/ICMgr.h"
#include "game/analytics/ServerSettings.h"

namespace {
constexpr const char* kTag = "SERVER";

// Fields absent or of another type keep their defaults, as the answer records are read.
std::string StringField(const nlohmann::json& j, const char* name) {
  auto it = j.find(name);
  return it != j.end() && it->is_string() ? it->get<std::string>() : std::string();
}

// Reads the number as 64 bits first so the range test sees it whole; a value outside int32 gives 0
// and is not clamped, so 3000000000 becomes 0.
int32_t IntField(const nlohmann::json& j, const char* name) {
  auto it = j.find(name);
  if (it == j.end() || !it->is_number_integer()) return 0;
  const auto v = it->get<int64_t>();
  return v < INT32_MIN || v > INT32_MAX ? 0 : static_cast<int32_t>(v);
}

// Shared gate of both answer parsers. The size is tested before parsing, so an oversized body
// costs no parse.
std::optional<nlohmann::json> ParseObject(const std::string& body, const char* what) {
  if (body.empty()) {
    CM_LOG_WARN(kTag, "WebBIGetError: empty %s answer", what);
    return std::nullopt;
  }
  if (body.size() > AdminServerCalls::kMaxAnswerBytes) {
    CM_LOG_WARN(kTag, "WebBIGetError: %s answer of %zu bytes is too large", what, body.size());
    return std::nullopt;
  }
  // The false argument turns exceptions off: malformed text comes back as a discarded value, which
  // the next test catches.
  nlohmann::json j = nlohmann::json::parse(body, nullptr, false);
  if (j.is_discarded() || !j.is_object()) {
    CM_LOG_WARN(kTag, "WebBIGetError: %s answer is not a JSON object", what);
    return std::nullopt;
  }
  return j;
}

bool IsChineseLanguage(const std::string& language) {
  return language == "Chinese" || language == "ChineseSimplified" || language == "ChineseTraditional";
}

void Send(const std::string& name) {
  if (ICMgr* ic = ICMgr::Instance()) ic->SendEvent(name);
}
}  // namespace

AdminServerCalls::AdminServerCalls(ServerHttp* http, InsertADPacing& pacing, Hooks hooks)
    : m_http(http), m_pacing(pacing), m_hooks(std::move(hooks)) {}

// Pending callbacks test expired(), which turns true when m_alive, the only owner of the flag, is
// destroyed with this object.
AdminServerCalls::~AdminServerCalls() { *m_alive = false; }

std::string AdminServerCalls::Endpoint(const char* path) const {
  // Paths start with a slash, so trailing ones are dropped from the base; otherwise the joined
  // address would hold a double slash.
  std::string base = ServerSettings::Get().adminUrl;
  while (!base.empty() && base.back() == '/') base.pop_back();
  return base + path;
}

void AdminServerCalls::SetStart() { Begin(true); }

void AdminServerCalls::FailSetStart() {
  CM_LOG_INFO(kTag, "attribution failed; organic=%d", AttributionStartup::IsOrganic ? 1 : 0);
  Begin(false);
}

void AdminServerCalls::Begin(bool attributionSucceeded) {
  // The first call wins: a later SetStart or FailSetStart returns here, so the first one also
  // decides which attribution event is sent.
  if (isStart) return;
  isStart = true;
  std::weak_ptr<bool> alive = m_alive;
  HttpGet(Endpoint("/server/country"), "", [this, alive, attributionSucceeded](const std::string& body) {
    if (alive.expired()) return;
    // Must be stored before GetBISwitch: without a request service the decision is made inside
    // that call and reads webData at once.
    webData = AnalysisJSON(body);
    m_countryDone = true;
    GetBISwitch();
    if (m_hooks.pause) m_hooks.pause();
    // The flag picks only the event name; the restricted mode reads AttributionStartup::IsOrganic
    // instead.
    Send(attributionSucceeded ? ICEventNames::kReturnAppsflyerOrganicSuccess
                              : ICEventNames::kReturnAppsflyerOrganicFail);
    StartGetBIInsertConfig();
  });
}

// Without a request service, done runs before this returns, so callers must be ready for it by
// then. The data text is appended as given, with no escaping.
void AdminServerCalls::HttpGet(const std::string& url, const std::string& data,
                               std::function<void(const std::string&)> done) {
  const std::string full = data.empty() ? url : url + "?" + data;
  if (!m_http) {
    CM_LOG_WARN(kTag, "no web request service; GET %s not sent", full.c_str());
    done("");
    return;
  }
  m_http->Get(full, {{"Content-Type", "text/html;charset=UTF-8"}}, ServerSettings::Get().requestTimeoutSeconds,
              [done = std::move(done), full](const ServerResponse& response) {
                if (!response.ok) {
                  CM_LOG_WARN(kTag, "GET %s failed: %s", full.c_str(), response.error.c_str());
                  done("");
                  return;
                }
                done(response.body);
              });
}

// An answer without a data object still parses, but leaves web.data empty, which DecideIsChina
// treats like a missing answer.
std::optional<WebData> AdminServerCalls::AnalysisJSON(const std::string& webGet) {
  std::optional<nlohmann::json> j = ParseObject(webGet, "country");
  if (!j) return std::nullopt;
  WebData web;
  web.info = StringField(*j, "info");
  web.status = IntField(*j, "status");
  auto data = j->find("data");
  if (data != j->end() && data->is_object()) {
    CountryData country;
    country.country = StringField(*data, "country");
    country.is_block = IntField(*data, "is_block");
    web.data = country;
  }
  return web;
}

// The value under data must be a JSON string: a bare number 1 reads as empty text and does not
// open the switch.
std::optional<BISwitchData> AdminServerCalls::ParseBISwitchData(const std::string& body) {
  std::optional<nlohmann::json> j = ParseObject(body, "app_conf");
  if (!j) return std::nullopt;
  BISwitchData data;
  data.msg = StringField(*j, "msg");
  data.status = IntField(*j, "status");
  data.data = StringField(*j, "data");
  return data;
}

void AdminServerCalls::GetBISwitch() {
  const ServerSettings& s = ServerSettings::Get();
  // The version is part of the key, so each app version has its own switch: version 1.2 asks for
  // app_ad_enable_1.2.
  WebBIPost(Endpoint("/server/app_conf"), {{"secret_key", s.accessKey}, {"event_key", "app_ad_enable_" + s.appVersion}});
}

void AdminServerCalls::StartGetBIInsertConfig() {
  m_pacing.insertADCfg.clear();
  const ServerSettings& s = ServerSettings::Get();
  GetInsertADConfig(Endpoint("/server/app_conf"),
                    {{"secret_key", s.accessKey}, {"event_key", "app_ad_enable_INTER_" + s.appVersion}});
}

// The first matching test decides. An English device, country US, status 1, data "1" and a
// non-organic install pass them all and give false; the same answers with an organic install give
// true.
bool AdminServerCalls::DecideIsChina(const std::string& systemLanguage, const std::optional<WebData>& country,
                                     const std::optional<BISwitchData>& switchAnswer, bool isOrganic) {
  if (IsChineseLanguage(systemLanguage)) return true;
  if (!country || !country->data) return true;
  if (country->data->country == "CN") return true;
  if (!switchAnswer || switchAnswer->status == 0 || switchAnswer->data != "1") return true;
  return isOrganic;
}

void AdminServerCalls::WebBIPost(const std::string& url, const ServerForm& form) {
  CM_LOG_INFO(kTag, "WebADBIPostStart");
  std::weak_ptr<bool> alive = m_alive;
  auto decide = [this, alive](const ServerResponse& response) {
    if (alive.expired()) return;
    if (!response.ok) CM_LOG_WARN(kTag, "WebError: %s", response.error.c_str());
    bISwitchData = response.ok ? ParseBISwitchData(response.body) : std::nullopt;
    // Without an answer switchOpen keeps its earlier value, while IsChina is worked out again
    // either way.
    if (bISwitchData) {
      switchOpen = bISwitchData->data == "1";
      CM_LOG_INFO(kTag, "WebADBIPostSeccess:%s", bISwitchData->data.c_str());
    }
    IsChina = DecideIsChina(ServerSettings::Get().systemLanguage, webData, bISwitchData, AttributionStartup::IsOrganic);
    // Set before the hook runs, so a listener that asks IsSwitchDecided already sees true.
    m_switchDecided = true;
    CM_LOG_INFO(kTag, "WebADBIPostSeccess:%s", IsChina ? "restricted" : "all features");
    if (m_hooks.switchDecided) m_hooks.switchDecided(IsChina);
  };
  // A made-up failed response takes the normal path, so the hook fires even with no service, here
  // before the method returns.
  if (!m_http) return decide(ServerResponse{false, 0, "", "no web request service"});
  m_http->PostForm(url, form, ServerSettings::Get().requestTimeoutSeconds, decide);
}

void AdminServerCalls::GetInsertADConfig(const std::string& url, const ServerForm& form) {
  CM_LOG_INFO(kTag, "GetInsertADConfig");
  std::weak_ptr<bool> alive = m_alive;
  auto fill = [this, alive](const ServerResponse& response) {
    if (alive.expired()) return;
    std::optional<BISwitchData> answer = response.ok ? ParseBISwitchData(response.body) : std::nullopt;
    if (!response.ok) CM_LOG_WARN(kTag, "GetInsertADConfigFail: %s", response.error.c_str());
    if (answer) {
      // Replaces the stored switch answer; IsChina and switchOpen are not worked out again from
      // it.
      bISwitchData = answer;
      CM_LOG_INFO(kTag, "GetInsertADConfig:%s", answer->data.c_str());
    }
    // Fetched when the answer arrives, not when the request is sent, so the tables may load in
    // between.
    const InsertADPacing::Config fallback = m_hooks.fallback ? m_hooks.fallback() : InsertADPacing::Config{};
    m_pacing.SetInsertADCfg(answer ? std::optional<std::string>(answer->data) : std::nullopt, fallback);
    if (m_hooks.insertConfigReady) m_hooks.insertConfigReady();
  };
  if (!m_http) return fill(ServerResponse{false, 0, "", "no web request service"});
  m_http->PostForm(url, form, ServerSettings::Get().requestTimeoutSeconds, fill);
}
