#include "game/ads/ADToast.h"

#include "engine/scene/Log.h"

namespace {
std::function<void(const std::string&)>& Handler() {
  static std::function<void(const std::string&)> handler;
  return handler;
}
int g_shown = 0;
}  // namespace

void ADToast::SetHandler(std::function<void(const std::string&)> handler) { Handler() = std::move(handler); }

void ADToast::Show(const std::string& languageKey) {
  ++g_shown;
  if (Handler())
    Handler()(languageKey);
  else
    CM_LOG_INFO("AD", "toast (no toast window yet): %s", languageKey.c_str());
}

int ADToast::GetShownCount() { return g_shown; }
