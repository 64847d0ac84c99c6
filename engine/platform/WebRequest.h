#pragma once
// Web requests over libcurl: an asynchronous GET and form POST whose completions run on the main
// thread when the frame loop calls WebRequests::Pump(), and a blocking GET for callers that must
// have the answer before they go on. TLS is verified; a request gives up after its time-out, after
// 3 redirects, or when the body passes 1 MiB. A GET follows a redirect only to the same scheme,
// host and port; a form post follows none (either would carry the request, an access key
// included, to wherever the answer points): such an answer is a failure with the reason in
// `error`. Every request is recorded (method, address, form) for the automation driver with
// secret values shown as "***"; nothing here logs a secret.
#include <cstddef>
#include <functional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace engine {

// Form fields in the order they are sent.
using WebForm = std::vector<std::pair<std::string, std::string>>;

struct WebResponse {
  bool ok = false;      // transport succeeded and the status is 2xx
  long status = 0;      // HTTP status; 0 when no answer arrived
  std::string body;     // the answer body (also for an error status)
  std::string error;    // why it failed; empty when ok
};

struct WebRequestOptions {
  long timeoutMs = 5000;                  // whole request, connection included
  std::vector<std::string> secretFields;  // field / query names to mask besides *key*, *token*, *password*
  std::vector<std::string> headers;       // extra "Name: value" lines, for example a content type
};

struct WebRequestLogEntry {
  std::string method;  // "GET" or "POST"
  std::string url;     // with secret query values masked
  WebForm form;        // with secret values masked
};

class WebRequests {
 public:
  using Completion = std::function<void(const WebResponse&)>;
  static constexpr size_t kMaxBodyBytes = 1024 * 1024;
  static constexpr long kMaxRedirects = 3;

  // Start a request; `done` runs later from Pump() on the thread that pumps. A caller whose
  // lifetime is shorter than the request must capture a weak reference.
  static void Get(const std::string& url, Completion done, const WebRequestOptions& options = {});
  static void PostForm(const std::string& url, const WebForm& form, Completion done,
                       const WebRequestOptions& options = {});
  // Waits for the answer on the calling thread (at most the time-out).
  static WebResponse GetBlocking(const std::string& url, const WebRequestOptions& options = {});
  static WebResponse PostFormBlocking(const std::string& url, const WebForm& form,
                                      const WebRequestOptions& options = {});

  // Runs the completions that arrived since the last call; returns how many ran.
  static size_t Pump();
  // Requests started and not yet delivered by Pump.
  static size_t InFlight();
  // The request log since the last call (at most the newest 1000).
  static std::vector<WebRequestLogEntry> DrainLog();
  // Stops the worker; requests in flight are dropped without their completions.
  static void Shutdown();

  // application/x-www-form-urlencoded body: names and values percent-encoded, joined with '&'.
  static std::string EncodeForm(const WebForm& form);
  static std::string PercentEncode(std::string_view text);
  // A field or query parameter whose value is never shown.
  static bool IsSecretName(std::string_view name, const std::vector<std::string>& secretFields);
  // The address with secret query values and any password in it shown as "***".
  static std::string MaskUrl(std::string_view url, const std::vector<std::string>& secretFields);
};

}  // namespace engine
