#pragma once
// ServerHttp over the platform's web requests (libcurl; completions on the main thread from
// WebRequests::Pump). "secret_key" is masked in the request log.
#include "game/analytics/ServerHttp.h"

class WebRequestServerHttp final : public ServerHttp {
 public:
  void Get(const std::string& url, const std::vector<std::pair<std::string, std::string>>& headers,
           double timeoutSeconds, Done done) override;
  void PostForm(const std::string& url, const ServerForm& form, double timeoutSeconds, Done done) override;
};
