#pragma once
// The web requests the server calls make: an asynchronous GET and an asynchronous form POST,
// each with a time-out, completing on the main thread. The platform's web-request service
// provides them (WebRequestServerHttp); tests may give their own.
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

using ServerForm = std::vector<std::pair<std::string, std::string>>;

struct ServerResponse {
  bool ok = false;   // a 2xx answer whose body arrived whole
  int status = 0;    // HTTP status, 0 when there was none
  std::string body;  // empty unless ok
  std::string error; // why not ok
};

class ServerHttp {
 public:
  using Done = std::function<void(const ServerResponse&)>;
  virtual ~ServerHttp() = default;
  // `done` runs exactly once, on the main thread, never inside the call itself.
  virtual void Get(const std::string& url, const std::vector<std::pair<std::string, std::string>>& headers,
                   double timeoutSeconds, Done done) = 0;
  virtual void PostForm(const std::string& url, const ServerForm& form, double timeoutSeconds, Done done) = 0;

  // The one the game uses: the platform web requests unless replaced (null: no web access).
  static void SetDefault(std::shared_ptr<ServerHttp> http);
  static ServerHttp* Default();
};
