/*
 * Copies the server-related fields out of the engine settings and holds the one set in force.
 */
#include "game/analytics/ServerSettings.h"

#include "engine/platform/Settings.h"

namespace {
ServerSettings& Instance() {
  static ServerSettings settings = ServerSettings::From(engine::Settings{}, "English");
  return settings;
}
}  // namespace

// The two time-outs are not taken from the engine settings and keep their defaults of 5 and 10
// seconds.
ServerSettings ServerSettings::From(const engine::Settings& settings, std::string systemLanguage) {
  ServerSettings s;
  s.adminUrl = settings.adminUrl;
  s.analyticsUrl = settings.analyticsUrl;
  s.accessKey = settings.adminAccessKey;
  s.appVersion = settings.appVersion;
  s.packageId = settings.packageId;
  s.systemLanguage = std::move(systemLanguage);
  s.privacyUrl = settings.privacyUrl;
  s.termsUrl = settings.termsUrl;
  s.storeUrl = settings.storeUrl;
  return s;
}

const ServerSettings& ServerSettings::Get() { return Instance(); }
// Assigns into the same object, so references obtained from Get see the new values.
void ServerSettings::Set(ServerSettings settings) { Instance() = std::move(settings); }
