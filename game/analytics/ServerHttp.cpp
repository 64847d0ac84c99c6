#include "game/analytics/ServerHttp.h"

namespace {
std::shared_ptr<ServerHttp>& Instance() {
  static std::shared_ptr<ServerHttp> http;
  return http;
}
}  // namespace

void ServerHttp::SetDefault(std::shared_ptr<ServerHttp> http) { Instance() = std::move(http); }
ServerHttp* ServerHttp::Default() { return Instance().get(); }
