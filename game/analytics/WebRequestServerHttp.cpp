/*
 * Translates between the game's request interface and the engine's: seconds become milliseconds,
 * header pairs become "name: value" lines, and the engine's response is turned into a
 * ServerResponse before the caller's callback runs.
 */
#include "game/analytics/WebRequestServerHttp.h"

#include "engine/platform/WebRequest.h"

namespace {
engine::WebRequestOptions Options(double timeoutSeconds) {
  engine::WebRequestOptions options;
  options.timeoutMs = static_cast<long>(timeoutSeconds * 1000.0);
  // The cast drops fractions, so 0.0005 s becomes 0 ms, and libcurl takes a zero time-out as no
  // limit. One millisecond is therefore the least.
  if (options.timeoutMs <= 0) options.timeoutMs = 1;
  options.secretFields = {"secret_key"};
  return options;
}

engine::WebRequests::Completion Adapt(ServerHttp::Done done) {
  return [done = std::move(done)](const engine::WebResponse& r) {
    ServerResponse response;
    response.ok = r.ok;
    response.status = static_cast<int>(r.status);
    if (r.ok) response.body = r.body;
    // A failure always carries a text: status 404 with an empty engine error gives "HTTP 404".
    response.error = r.ok ? std::string() : (r.error.empty() ? "HTTP " + std::to_string(r.status) : r.error);
    done(response);
  };
}
}  // namespace

void WebRequestServerHttp::Get(const std::string& url, const std::vector<std::pair<std::string, std::string>>& headers,
                               double timeoutSeconds, Done done) {
  engine::WebRequestOptions options = Options(timeoutSeconds);
  for (const auto& [name, value] : headers) options.headers.push_back(name + ": " + value);
  engine::WebRequests::Get(url, Adapt(std::move(done)), options);
}

void WebRequestServerHttp::PostForm(const std::string& url, const ServerForm& form, double timeoutSeconds, Done done) {
  engine::WebRequests::PostForm(url, form, Adapt(std::move(done)), Options(timeoutSeconds));
}
