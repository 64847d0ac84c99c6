/*
 * Holds the process-wide request object; a pointer from Default is only sure to last until the
 * next SetDefault.
 */
#include "game/analytics/ServerHttp.h"

#include "game/analytics/WebRequestServerHttp.h"

namespace {
std::shared_ptr<ServerHttp>& Instance() {
  static std::shared_ptr<ServerHttp> http = std::make_shared<WebRequestServerHttp>();
  return http;
}
}  // namespace

void ServerHttp::SetDefault(std::shared_ptr<ServerHttp> http) { Instance() = std::move(http); }
ServerHttp* ServerHttp::Default() { return Instance().get(); }
