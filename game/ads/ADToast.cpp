/*
 * Passes toast requests on to the hook in AdHooks, or logs them while it is empty.
 */
#include "game/ads/ADToast.h"

#include "engine/scene/Log.h"
#include "game/ads/AdHooks.h"

namespace {
int g_shown = 0;
}  // namespace

void ADToast::SetHandler(std::function<void(const std::string&)> handler) { AdHooks::ShowToast = std::move(handler); }

void ADToast::Show(const std::string& languageKey) {
  // Counted before the hook is checked, so toasts that are only logged count too.
  ++g_shown;
  if (AdHooks::ShowToast)
    AdHooks::ShowToast(languageKey);
  else
    CM_LOG_INFO("AD", "toast (no toast window yet): %s", languageKey.c_str());
}

int ADToast::GetShownCount() { return g_shown; }
