/*
 * Runs curl transfers, either inline for the blocking calls or on one worker thread that drives a
 * curl multi handle. Submit queues a transfer, Run takes it up and queues its answer, and Pump
 * delivers that answer on the thread that calls it. Both paths share NextHop, StartHop and Finish,
 * so redirects and errors come out alike. m_mutex guards the two queues and the stop flag; a
 * transfer being run belongs to the worker alone.
 */
#include "engine/platform/detail/WebRequestWorker.h"

#include <curl/curl.h>

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <optional>

namespace engine::detail {

// All that one request needs, kept at a fixed heap address because curl holds raw pointers into
// it: the write target, the error buffer and the post body. That is also why it cannot be copied.
struct WebTransfer {
  CURL* easy = nullptr;
  curl_slist* headers = nullptr;
  std::string postBody;
  std::string body;
  bool overCap = false;
  long timeoutMs = 0;
  std::string url;                        // where the request goes now (after redirects)
  bool isPost = false;
  long redirects = 0;
  std::string refused;                    // why a redirect was not followed
  std::vector<std::string> secretFields;  // for the address in a refusal
  char errorText[CURL_ERROR_SIZE] = {};
  WebRequests::Completion done;

  WebTransfer() = default;
  WebTransfer(const WebTransfer&) = delete;
  WebTransfer& operator=(const WebTransfer&) = delete;
  ~WebTransfer() {
    // The easy handle goes first, since it still refers to the header list.
    if (easy != nullptr) curl_easy_cleanup(easy);
    curl_slist_free_all(headers);
  }
};

namespace {

// curl's global set-up must come before the first handle is made; call_once keeps callers on
// several threads from running it twice.
void InitCurlOnce() {
  static std::once_flag once;
  std::call_once(once, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
}

size_t OnBody(char* data, size_t size, size_t count, void* user) {
  auto* transfer = static_cast<WebTransfer*>(user);
  const size_t bytes = size * count;
  // Catches answers that do not announce their length, which CURLOPT_MAXFILESIZE_LARGE cannot
  // refuse up front. A body of exactly 1048576 bytes passes; one more byte stops it. The flag lets
  // Finish tell this abort from other write errors.
  if (transfer->body.size() + bytes > WebRequests::kMaxBodyBytes) {
    transfer->overCap = true;
    return 0;  // aborts the transfer
  }
  transfer->body.append(data, bytes);
  return bytes;
}

// Scheme, host and port of an address, as curl reads it; empty when it is not one.
std::string Origin(const std::string& url) {
  CURLU* parsed = curl_url();
  std::string origin;
  if (parsed != nullptr && curl_url_set(parsed, CURLUPART_URL, url.c_str(), 0) == CURLUE_OK) {
    char* scheme = nullptr;
    char* host = nullptr;
    char* port = nullptr;
    if (curl_url_get(parsed, CURLUPART_SCHEME, &scheme, 0) == CURLUE_OK &&
        curl_url_get(parsed, CURLUPART_HOST, &host, 0) == CURLUE_OK &&
        curl_url_get(parsed, CURLUPART_PORT, &port, CURLU_DEFAULT_PORT) == CURLUE_OK) {
      std::string h = host;
      for (char& c : h) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
      origin = std::string(scheme) + "://" + h + ":" + port;
    }
    curl_free(scheme);
    curl_free(host);
    curl_free(port);
  }
  curl_url_cleanup(parsed);
  return origin;
}

// After an answer: the address to go on to when it is a redirect that may be followed. A request
// never follows a redirect to another scheme, host or port (it would carry the request, and a
// form's access key, wherever the answer says), and a form post follows none at all; such an
// answer is a failure with the reason in `transfer.refused`.
std::optional<std::string> NextHop(WebTransfer& transfer, CURLcode code) {
  if (code != CURLE_OK || transfer.easy == nullptr) return std::nullopt;
  long status = 0;
  curl_easy_getinfo(transfer.easy, CURLINFO_RESPONSE_CODE, &status);
  char* location = nullptr;
  // With automatic following off, curl still works out the absolute address it would have gone to.
  // The string belongs to the handle, so it is copied before the handle is used again.
  curl_easy_getinfo(transfer.easy, CURLINFO_REDIRECT_URL, &location);
  // A 3xx answer without a target, such as 304, is not a redirect here; Finish reports it as a
  // failed status.
  if (status < 300 || status >= 400 || location == nullptr) return std::nullopt;
  const std::string target = location;
  const std::string shown = WebRequests::MaskUrl(target, transfer.secretFields);
  const std::string what = "HTTP " + std::to_string(status) + " to " + shown;
  if (transfer.isPost) {
    transfer.refused = "a form post follows no redirect (" + what + ")";
  } else if (Origin(target).empty() || Origin(target) != Origin(transfer.url)) {
    transfer.refused = "a redirect to another server is not followed (" + what + ")";
  } else if (transfer.redirects >= WebRequests::kMaxRedirects) {
    transfer.refused = "more than " + std::to_string(WebRequests::kMaxRedirects) + " redirects (" + what + ")";
  } else {
    return target;
  }
  return std::nullopt;
}

// Points the transfer at the next address of a redirect, as a fresh GET.
void StartHop(WebTransfer& transfer, const std::string& url) {
  ++transfer.redirects;
  transfer.url = url;
  // Drops what the redirect answer left behind, so its body does not end up in front of the final
  // one and no old error text is reported.
  transfer.body.clear();
  transfer.overCap = false;
  transfer.errorText[0] = '\0';
  curl_easy_setopt(transfer.easy, CURLOPT_URL, transfer.url.c_str());
}

// Turns the outcome into a response, with the most specific reason tested first. A refused
// redirect arrives with CURLE_OK, so it has to be tested before the status check, which would only
// say "HTTP status 302". The body is moved out of the transfer, so this is called once per
// transfer.
WebResponse Finish(WebTransfer& transfer, CURLcode code) {
  WebResponse response;
  if (transfer.easy == nullptr) {
    response.error = "cannot create a web request";
    return response;
  }
  long status = 0;
  curl_easy_getinfo(transfer.easy, CURLINFO_RESPONSE_CODE, &status);
  response.status = status;
  if (!transfer.refused.empty()) {
    response.error = transfer.refused;
    return response;
  }
  if (transfer.overCap || code == CURLE_FILESIZE_EXCEEDED) {
    response.error = "the answer is larger than 1 MiB";
    return response;
  }
  if (code != CURLE_OK) {
    if (code == CURLE_OPERATION_TIMEDOUT) {
      char text[64];
      std::snprintf(text, sizeof text, "timed out after %ld ms", transfer.timeoutMs);
      response.error = text;
    } else {
      // curl may leave the buffer empty; the generic text for the code stands in then.
      response.error = transfer.errorText[0] ? transfer.errorText : curl_easy_strerror(code);
    }
    return response;
  }
  // Moved before the status check so that an error status still delivers its body.
  response.body = std::move(transfer.body);
  if (status < 200 || status >= 300) {
    response.error = "HTTP status " + std::to_string(status);
    return response;
  }
  response.ok = true;
  return response;
}

}  // namespace

// The header only declares WebTransfer, so the delete has to be here, where the type is complete.
void WebTransferDeleter::operator()(WebTransfer* transfer) const { delete transfer; }

// Never returns null: if curl gives no handle, the transfer comes back with `easy` null, and
// Submit and RunWebTransferBlocking turn that into a failed response.
WebTransferPtr MakeWebTransfer(const std::string& url, const std::string* postBody,
                                             const WebRequestOptions& options, WebRequests::Completion done) {
  InitCurlOnce();
  WebTransferPtr transfer(new WebTransfer());
  transfer->done = std::move(done);
  // To curl a time-out of 0 means no limit, so anything below 1 ms is raised to 1.
  transfer->timeoutMs = std::max(1L, options.timeoutMs);
  CURL* easy = curl_easy_init();
  if (easy == nullptr) return transfer;
  transfer->easy = easy;
  transfer->url = url;
  transfer->isPost = postBody != nullptr;
  transfer->secretFields = options.secretFields;
  curl_easy_setopt(easy, CURLOPT_URL, transfer->url.c_str());
  // Keeps curl from using signals for time-outs, which is not thread-safe in a program with
  // several threads.
  curl_easy_setopt(easy, CURLOPT_NOSIGNAL, 1L);
  curl_easy_setopt(easy, CURLOPT_TIMEOUT_MS, transfer->timeoutMs);
  curl_easy_setopt(easy, CURLOPT_CONNECTTIMEOUT_MS, transfer->timeoutMs);
  curl_easy_setopt(easy, CURLOPT_PROTOCOLS_STR, "http,https");
  // Redirects are followed here, one by one, only where NextHop allows.
  curl_easy_setopt(easy, CURLOPT_FOLLOWLOCATION, 0L);
  curl_easy_setopt(easy, CURLOPT_SSL_VERIFYPEER, 1L);
  curl_easy_setopt(easy, CURLOPT_SSL_VERIFYHOST, 2L);
  curl_easy_setopt(easy, CURLOPT_MAXFILESIZE_LARGE, static_cast<curl_off_t>(WebRequests::kMaxBodyBytes));
  curl_easy_setopt(easy, CURLOPT_WRITEFUNCTION, &OnBody);
  curl_easy_setopt(easy, CURLOPT_WRITEDATA, transfer.get());
  curl_easy_setopt(easy, CURLOPT_ERRORBUFFER, transfer->errorText);
  for (const std::string& header : options.headers) {
    // A header line with a line break would start a header of its own.
    if (header.find_first_of("\r\n") != std::string::npos) continue;
    transfer->headers = curl_slist_append(transfer->headers, header.c_str());
  }
  if (postBody != nullptr) {
    transfer->postBody = *postBody;
    transfer->headers = curl_slist_append(transfer->headers, "Content-Type: application/x-www-form-urlencoded");
    curl_easy_setopt(easy, CURLOPT_POST, 1L);
    // curl does not copy POSTFIELDS, hence the copy in the transfer. The size is given separately,
    // so the body may contain zero bytes.
    curl_easy_setopt(easy, CURLOPT_POSTFIELDS, transfer->postBody.c_str());
    curl_easy_setopt(easy, CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(transfer->postBody.size()));
  } else {
    curl_easy_setopt(easy, CURLOPT_HTTPGET, 1L);
  }
  if (transfer->headers != nullptr) curl_easy_setopt(easy, CURLOPT_HTTPHEADER, transfer->headers);
  return transfer;
}

WebResponse RunWebTransferBlocking(WebTransfer& transfer) {
  CURLcode code = transfer.easy ? curl_easy_perform(transfer.easy) : CURLE_FAILED_INIT;
  while (const std::optional<std::string> next = NextHop(transfer, code)) {
    StartHop(transfer, *next);
    code = curl_easy_perform(transfer.easy);
  }
  return Finish(transfer, code);
}

WebRequestWorker& WebRequestWorker::Instance() {
  static WebRequestWorker worker;
  return worker;
}

WebRequestWorker::~WebRequestWorker() { Shutdown(); }

// Called with m_mutex held. The multi handle is made before the thread, because Run reads it at
// once. If it cannot be made no thread starts, and the next Submit tries again.
void WebRequestWorker::EnsureStarted() {
  if (m_thread.joinable()) return;
  m_multi = curl_multi_init();
  if (m_multi == nullptr) return;
  m_stop = false;
  m_thread = std::thread([this] { Run(); });
}

void WebRequestWorker::Submit(WebTransferPtr transfer) {
  // Counted before the transfer is queued, so that Pump cannot subtract it before it was added.
  ++m_inFlight;
  std::lock_guard<std::mutex> lock(m_mutex);
  if (transfer->easy != nullptr) EnsureStarted();
  if (transfer->easy == nullptr || m_multi == nullptr) {
    // A transfer that cannot start still goes through m_finished, so its completion runs from Pump
    // like the others and not inside Submit.
    WebResponse failed = Finish(*transfer, CURLE_FAILED_INIT);
    m_finished.emplace_back(std::move(transfer->done), std::move(failed));
    return;
  }
  m_submitted.push_back(std::move(transfer));
  // Cuts short the worker's wait in curl_multi_poll. A wake-up sent just before the poll begins is
  // not lost; it makes that poll return at once.
  curl_multi_wakeup(static_cast<CURLM*>(m_multi));
}

// The worker loop: take new transfers, let curl advance them, handle those that are done, then
// sleep until there is something to do.
void WebRequestWorker::Run() {
  CURLM* multi = static_cast<CURLM*>(m_multi);
  std::vector<WebTransferPtr> active;
  for (;;) {
    {
      std::lock_guard<std::mutex> lock(m_mutex);
      if (m_stop) break;
      for (auto& transfer : m_submitted) {
        curl_multi_add_handle(multi, transfer->easy);
        active.push_back(std::move(transfer));
      }
      m_submitted.clear();
    }
    int running = 0;
    curl_multi_perform(multi, &running);
    int left = 0;
    while (CURLMsg* message = curl_multi_info_read(multi, &left)) {
      if (message->msg != CURLMSG_DONE) continue;
      const auto it = std::find_if(active.begin(), active.end(),
                                   [&](const auto& t) { return t->easy == message->easy_handle; });
      if (it == active.end()) continue;
      // The code is read out first because the message is no longer valid once its handle is
      // removed.
      const CURLcode code = message->data.result;
      curl_multi_remove_handle(multi, (*it)->easy);
      if (const std::optional<std::string> next = NextHop(**it, code)) {
        StartHop(**it, *next);
        // A handle must be removed and added again to run a second time. The transfer stays in
        // `active` for its next hop.
        curl_multi_add_handle(multi, (*it)->easy);
        continue;
      }
      WebResponse response = Finish(**it, code);
      {
        std::lock_guard<std::mutex> lock(m_mutex);
        m_finished.emplace_back(std::move((*it)->done), std::move(response));
      }
      active.erase(it);
    }
    curl_multi_poll(multi, nullptr, 0, 1000, nullptr);
  }
  // Handles leave the multi handle before `active` frees them at the end of this function, and so
  // before Shutdown cleans up the multi handle.
  for (auto& transfer : active) curl_multi_remove_handle(multi, transfer->easy);
}

size_t WebRequestWorker::Pump() {
  std::deque<std::pair<WebRequests::Completion, WebResponse>> ready;
  {
    std::lock_guard<std::mutex> lock(m_mutex);
    // The answers are taken out under the lock but delivered without it, so a completion may start
    // another request without a deadlock.
    ready.swap(m_finished);
  }
  for (auto& [done, response] : ready) {
    // Subtracted before the call, so InFlight no longer counts this request when its completion
    // asks.
    --m_inFlight;
    if (done) done(response);
  }
  return ready.size();
}

void WebRequestWorker::Shutdown() {
  {
    std::lock_guard<std::mutex> lock(m_mutex);
    if (!m_thread.joinable()) return;
    m_stop = true;
  }
  curl_multi_wakeup(static_cast<CURLM*>(m_multi));
  // Joined without the lock, since Run needs it to see m_stop.
  m_thread.join();
  std::lock_guard<std::mutex> lock(m_mutex);
  curl_multi_cleanup(static_cast<CURLM*>(m_multi));
  m_multi = nullptr;
  m_submitted.clear();
  m_finished.clear();
  m_inFlight = 0;
  // With the state back to its start, a later Submit can start a new thread.
  m_stop = false;
}

}  // namespace engine::detail
