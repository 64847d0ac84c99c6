#pragma once
// What the server calls need from the settings and the device. The app fills it from the
// settings file and the flags at start-up. The access key is a secret: never log it.
#include <string>

namespace engine {
struct Settings;
}

struct ServerSettings {
  std::string adminUrl = "http://127.0.0.1:8080";  // scheme, host and port of the admin server
  std::string analyticsUrl;                         // analytics login address; empty: no login
  std::string accessKey;                            // the admin server's "secret_key"
  std::string appVersion = "1.0.3";                 // "1.0.3"
  std::string packageId = "com.cubemerge.game";
  std::string systemLanguage = "English";           // the device language, by name
  std::string privacyUrl, termsUrl, storeUrl;       // pages opened in the browser (settings, rating)
  double requestTimeoutSeconds = 5.0;               // each admin-server request
  double attributionTimeoutSeconds = 10.0;          // an attribution answer later than this is a failure

  // From the loaded settings and the device language ("English", "ChineseTraditional", ...).
  static ServerSettings From(const engine::Settings& settings, std::string systemLanguage);

  // The settings in force; until Set, those of the default settings.
  static const ServerSettings& Get();
  static void Set(ServerSettings settings);
};
