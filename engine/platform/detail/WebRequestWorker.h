#pragma once
// The thread behind WebRequests: one curl multi handle that runs every asynchronous transfer and
// queues finished answers for the main thread.
#include <atomic>
#include <condition_variable>
#include <deque>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "engine/platform/WebRequest.h"

namespace engine::detail {

// One request as curl runs it. Built on the caller's thread, run on the worker or inline.
struct WebTransfer;
struct WebTransferDeleter {
  void operator()(WebTransfer* transfer) const;
};
using WebTransferPtr = std::unique_ptr<WebTransfer, WebTransferDeleter>;
WebTransferPtr MakeWebTransfer(const std::string& url, const std::string* postBody,
                                             const WebRequestOptions& options, WebRequests::Completion done);
WebResponse RunWebTransferBlocking(WebTransfer& transfer);

class WebRequestWorker {
 public:
  static WebRequestWorker& Instance();
  ~WebRequestWorker();

  void Submit(WebTransferPtr transfer);
  size_t Pump();
  size_t InFlight() const { return m_inFlight.load(); }
  void Shutdown();

 private:
  WebRequestWorker() = default;
  void Run();
  void EnsureStarted();

  std::mutex m_mutex;
  std::vector<WebTransferPtr> m_submitted;
  std::deque<std::pair<WebRequests::Completion, WebResponse>> m_finished;
  std::thread m_thread;
  void* m_multi = nullptr;  // CURLM*, created with the thread
  bool m_stop = false;
  std::atomic<size_t> m_inFlight{0};
};

}  // namespace engine::detail
