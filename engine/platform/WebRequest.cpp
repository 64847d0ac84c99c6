/*
 * Front end for HTTP GETs and form posts: a call first writes a masked entry to a shared log, then
 * builds a curl transfer and either hands it to the worker thread or runs it on the calling
 * thread. Completions given to Get and PostForm run when Pump is called. The log is one
 * process-wide deque behind a mutex, so recording and draining may happen on different threads.
 * Masking changes the logged copy; the transfer gets the real address and form.
 */
#include "engine/platform/WebRequest.h"

#include <cctype>
#include <deque>
#include <mutex>

#include "engine/platform/detail/WebRequestWorker.h"

namespace engine {
namespace {

constexpr size_t kMaxLogEntries = 1000;
constexpr const char* kMasked = "***";

std::mutex g_logMutex;
std::deque<WebRequestLogEntry> g_log;

std::string Lower(std::string_view text) {
  std::string out(text);
  // The cast to unsigned char is needed because tolower is undefined for a negative char, which a
  // byte above 127 can be.
  for (char& c : out) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return out;
}

int HexValue(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

// Undoes query encoding so that an escaped name is still recognised: "%74oken" becomes "token",
// and '+' becomes a space. A '%' without two hex digits after it is copied as it stands.
std::string PercentDecode(std::string_view text) {
  std::string out;
  for (size_t i = 0; i < text.size(); ++i) {
    if (text[i] == '%' && i + 2 < text.size()) {
      const int hi = HexValue(text[i + 1]);
      const int lo = HexValue(text[i + 2]);
      if (hi >= 0 && lo >= 0) {
        out.push_back(static_cast<char>(hi * 16 + lo));
        i += 2;
        continue;
      }
    }
    out.push_back(text[i] == '+' ? ' ' : text[i]);
  }
  return out;
}

// Runs before the transfer is built, so a request that cannot even start is logged too. `form` is
// null for a GET. The entry is filled in outside the lock, which then covers just the push and the
// trimming of the oldest entries.
void Record(const char* method, const std::string& url, const WebForm* form, const WebRequestOptions& options) {
  WebRequestLogEntry entry;
  entry.method = method;
  entry.url = WebRequests::MaskUrl(url, options.secretFields);
  if (form != nullptr) {
    for (const auto& [name, value] : *form) {
      entry.form.emplace_back(name, WebRequests::IsSecretName(name, options.secretFields) ? kMasked : value);
    }
  }
  std::lock_guard<std::mutex> lock(g_logMutex);
  g_log.push_back(std::move(entry));
  while (g_log.size() > kMaxLogEntries) g_log.pop_front();
}

}  // namespace

std::string WebRequests::PercentEncode(std::string_view text) {
  static const char* const kHex = "0123456789ABCDEF";
  std::string out;
  out.reserve(text.size());
  // Bytes are taken as unsigned so that c >> 4 is a valid index into kHex. A space (32) becomes
  // "%20": 32 >> 4 is 2 and 32 & 15 is 0. A multi-byte UTF-8 character gives one escape per byte.
  for (unsigned char c : text) {
    if (std::isalnum(c) || c == '-' || c == '.' || c == '_' || c == '~') {
      out.push_back(static_cast<char>(c));
    } else {
      out.push_back('%');
      out.push_back(kHex[c >> 4]);
      out.push_back(kHex[c & 15]);
    }
  }
  return out;
}

std::string WebRequests::EncodeForm(const WebForm& form) {
  std::string body;
  for (const auto& [name, value] : form) {
    // Each pair writes at least '=', so a non-empty body means a pair came before, even one with
    // an empty name and value.
    if (!body.empty()) body.push_back('&');
    body += PercentEncode(name);
    body.push_back('=');
    body += PercentEncode(value);
  }
  return body;
}

// Built-in words match anywhere in the name, ignoring case, while an entry of `secretFields` must
// equal the whole name: "userToken" is secret by itself, but listing "pin" does not hide "pinned".
bool WebRequests::IsSecretName(std::string_view name, const std::vector<std::string>& secretFields) {
  const std::string lower = Lower(name);
  // Names that say what they hold. A bare "key" is not enough: "event_key" names the setting
  // asked for, and the log must show it.
  for (const char* secret : {"secret", "token", "password", "passwd", "api_key", "apikey", "access_key",
                             "accesskey", "private_key"})
    if (lower.find(secret) != std::string::npos) return true;
  for (const std::string& secret : secretFields) {
    if (Lower(secret) == lower) return true;
  }
  return false;
}

std::string WebRequests::MaskUrl(std::string_view url, const std::vector<std::string>& secretFields) {
  std::string out;
  // user:password@ in the authority
  const size_t schemeEnd = url.find("://");
  size_t pos = 0;
  if (schemeEnd != std::string_view::npos) {
    const size_t authorityStart = schemeEnd + 3;
    const size_t authorityEnd = url.find_first_of("/?#", authorityStart);
    const std::string_view authority = url.substr(authorityStart, authorityEnd - authorityStart);
    // The last '@' separates user info from host, so a password that itself contains '@' is masked
    // whole.
    const size_t at = authority.rfind('@');
    out.append(url.substr(0, authorityStart));
    if (at != std::string_view::npos) {
      const std::string_view userInfo = authority.substr(0, at);
      const size_t colon = userInfo.find(':');
      out.append(userInfo.substr(0, colon));
      if (colon != std::string_view::npos) out.append(":***");
      out.append(authority.substr(at));
    } else {
      out.append(authority);
    }
    pos = authorityEnd == std::string_view::npos ? url.size() : authorityEnd;
  }
  const size_t query = url.find('?', pos);
  const size_t fragment = url.find('#', pos);
  // A '?' behind the '#' belongs to the fragment, so such an address has no query.
  if (query == std::string_view::npos || (fragment != std::string_view::npos && fragment < query)) {
    out.append(url.substr(pos));
    return out;
  }
  out.append(url.substr(pos, query + 1 - pos));
  const size_t queryEnd = fragment == std::string_view::npos ? url.size() : fragment;
  std::string_view params = url.substr(query + 1, queryEnd - query - 1);
  bool firstParam = true;
  while (true) {
    const size_t amp = params.find('&');
    const std::string_view param = params.substr(0, amp);
    if (!firstParam) out.push_back('&');
    firstParam = false;
    const size_t eq = param.find('=');
    const std::string_view name = param.substr(0, eq);
    // Decoding serves the test alone; the output keeps the caller's spelling of the name.
    if (eq != std::string_view::npos && IsSecretName(PercentDecode(name), secretFields)) {
      out.append(name);
      out.append("=***");
    } else {
      out.append(param);
    }
    if (amp == std::string_view::npos) break;
    params.remove_prefix(amp + 1);
  }
  out.append(url.substr(queryEnd));
  return out;
}

void WebRequests::Get(const std::string& url, Completion done, const WebRequestOptions& options) {
  Record("GET", url, nullptr, options);
  detail::WebRequestWorker::Instance().Submit(detail::MakeWebTransfer(url, nullptr, options, std::move(done)));
}

void WebRequests::PostForm(const std::string& url, const WebForm& form, Completion done,
                           const WebRequestOptions& options) {
  Record("POST", url, &form, options);
  const std::string body = EncodeForm(form);
  // The transfer keeps its own copy of the body, so this local may go out of scope before the
  // worker sends it.
  detail::WebRequestWorker::Instance().Submit(detail::MakeWebTransfer(url, &body, options, std::move(done)));
}

WebResponse WebRequests::GetBlocking(const std::string& url, const WebRequestOptions& options) {
  Record("GET", url, nullptr, options);
  // No completion is passed: the answer is the return value, and neither the worker nor Pump takes
  // part.
  const auto transfer = detail::MakeWebTransfer(url, nullptr, options, nullptr);
  return detail::RunWebTransferBlocking(*transfer);
}

WebResponse WebRequests::PostFormBlocking(const std::string& url, const WebForm& form,
                                          const WebRequestOptions& options) {
  Record("POST", url, &form, options);
  const std::string body = EncodeForm(form);
  const auto transfer = detail::MakeWebTransfer(url, &body, options, nullptr);
  return detail::RunWebTransferBlocking(*transfer);
}

size_t WebRequests::Pump() { return detail::WebRequestWorker::Instance().Pump(); }

size_t WebRequests::InFlight() { return detail::WebRequestWorker::Instance().InFlight(); }

std::vector<WebRequestLogEntry> WebRequests::DrainLog() {
  std::lock_guard<std::mutex> lock(g_logMutex);
  std::vector<WebRequestLogEntry> entries(std::make_move_iterator(g_log.begin()), std::make_move_iterator(g_log.end()));
  g_log.clear();
  return entries;
}

void WebRequests::Shutdown() { detail::WebRequestWorker::Instance().Shutdown(); }

}  // namespace engine
