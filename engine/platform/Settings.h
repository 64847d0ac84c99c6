#pragma once
// The game's settings: server addresses, the admin server's access key, app identity, and how the
// desktop stand-ins of the phone SDKs behave. Read from a TOML file; command-line flags win over
// the file (LaunchOptions). The access key is a secret: never log it, use ToLogString().
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace engine {

// What the install-attribution stand-in answers: an organic install, a campaign install, a
// failure, or nothing at all.
enum class AttributionMode { Organic, NonOrganic, Fail, Never };
const char* ToString(AttributionMode mode);  // "organic", "non-organic", "fail", "never"
std::optional<AttributionMode> ParseAttributionMode(std::string_view text);

struct Settings {
  std::string adminUrl = "http://127.0.0.1:8080";  // scheme://host[:port], no trailing slash
  std::string analyticsUrl;                        // empty: the analytics config asset's address
  std::string adminAccessKey = "Qm4TzR8wLp2VxN6cHs0JdYk3Fa7GbU1e";
  std::string appVersion = "1.0.3";                // digits.digits.digits
  std::string packageId = "com.cubemerge.game";
  AttributionMode attribution = AttributionMode::NonOrganic;
  double attributionDelay = 1.0;                   // seconds before the attribution answer
  std::string rewardedAd = "reward";               // reward | skip | fail | notready
  std::string interstitialAd = "show";             // show | fail | notready
  double adSeconds = 3.0;                          // length of a shown test ad, seconds
  // The pages the settings and rating windows open in the browser: http(s) addresses.
  std::string privacyUrl = "https://cubemerge.game/privacy";
  std::string termsUrl = "https://cubemerge.game/terms";
  std::string storeUrl = "https://cubemerge.game/store";

  // Reads a settings file over the defaults already in `out`. On a bad file returns false with
  // `error` = "file:line: reason" and leaves `out` unchanged.
  static bool Load(const std::filesystem::path& file, Settings& out, std::string& error);
  // The same for text already in memory; `sourceName` names it in errors.
  static bool Parse(std::string_view text, std::string_view sourceName, Settings& out, std::string& error);

  // One line for the start-up log, the access key shown as "***".
  std::string ToLogString() const;
};

// Checks an admin or analytics address: http or https, a host, optional port and path. Returns
// the address without a trailing slash, or nullopt.
std::optional<std::string> NormalizeServerUrl(std::string_view url);

}  // namespace engine
