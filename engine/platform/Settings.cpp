/*
 * Turns TOML text into a Settings object, all or nothing. Load reads a file whole and hands the
 * text to Parse, which looks up each top-level key in a table of readers; a reader checks the
 * node's type and range and writes its field into a working copy. The copy replaces the caller's
 * object only after the last key has passed, so the first problem ends the run with a message of
 * the form "file:line: reason". NormalizeServerUrl and the attribution name functions can also be
 * used on their own, without a file.
 */
#include "engine/platform/Settings.h"

#include <cmath>
#include <fstream>
#include <functional>
#include <map>
#include <sstream>
#include <toml++/toml.h>

namespace engine {
namespace {

// Gives the "file:line" prefix of an error from the position the TOML parser recorded in the node,
// so it works only on nodes that came from parsed text.
std::string Where(std::string_view source, const toml::node& node) {
  std::ostringstream out;
  out << source << ":" << node.source().begin.line;
  return out.str();
}

bool IsVersionText(std::string_view text) {
  int parts = 0;
  size_t digits = 0;
  for (char c : text) {
    if (c >= '0' && c <= '9') {
      ++digits;
    } else if (c == '.' && digits > 0) {
      ++parts;
      digits = 0;
    } else {
      return false;
    }
  }
  return parts == 2 && digits > 0;
}

bool IsOneOf(std::string_view value, std::initializer_list<std::string_view> choices) {
  for (std::string_view c : choices) {
    if (value == c) return true;
  }
  return false;
}

}  // namespace

// The switch has no default label, so a compiler that checks enum switches can point out a mode
// without a name. The empty string is left for a value outside the enum.
const char* ToString(AttributionMode mode) {
  switch (mode) {
    case AttributionMode::Organic: return "organic";
    case AttributionMode::NonOrganic: return "non-organic";
    case AttributionMode::Fail: return "fail";
    case AttributionMode::Never: return "never";
  }
  return "";
}

// Compares against ToString, so each spelling is written once for both directions. The match is
// exact, including case. A new mode must be added to this list as well, or its name will not
// parse.
std::optional<AttributionMode> ParseAttributionMode(std::string_view text) {
  for (AttributionMode mode : {AttributionMode::Organic, AttributionMode::NonOrganic, AttributionMode::Fail,
                               AttributionMode::Never}) {
    if (text == ToString(mode)) return mode;
  }
  return std::nullopt;
}

// Splits the address by position: scheme, then host up to the first of ":/?#", then an optional
// port. The scheme must be in lower case. The path is kept as written apart from its trailing
// slashes.
std::optional<std::string> NormalizeServerUrl(std::string_view url) {
  size_t schemeEnd;
  if (url.starts_with("http://")) {
    schemeEnd = 7;
  } else if (url.starts_with("https://")) {
    schemeEnd = 8;
  } else {
    return std::nullopt;
  }
  const std::string_view rest = url.substr(schemeEnd);
  const size_t hostEnd = rest.find_first_of(":/?#");
  const std::string_view host = rest.substr(0, hostEnd);
  if (host.empty()) return std::nullopt;
  // The byte is unsigned so that UTF-8 bytes from 0x80 up compare as large numbers; as a signed
  // char they would be negative and fail the test for blanks.
  for (unsigned char c : url) {
    // Control characters, blanks and quotes have no place in an address and would let a settings
    // file smuggle extra request lines.
    if (c <= ' ' || c == 0x7f || c == '"' || c == '\\') return std::nullopt;
  }
  if (hostEnd != std::string_view::npos && rest[hostEnd] == ':') {
    const size_t portEnd = rest.find_first_of("/?#", hostEnd);
    // When nothing follows the port, portEnd is npos and the length is huge; substr cuts it to the
    // end of the text. For "host:8080/x" the port is "8080".
    const std::string_view port = rest.substr(hostEnd + 1, portEnd - hostEnd - 1);
    if (port.empty() || port.size() > 5) return std::nullopt;
    for (char c : port) {
      if (c < '0' || c > '9') return std::nullopt;
    }
    // At most five digits get here, so the value is 99999 or less and stoi can neither overflow
    // nor throw.
    if (std::stoi(std::string(port)) > 65535) return std::nullopt;
  }
  std::string normalized(url);
  while (normalized.size() > schemeEnd + host.size() && normalized.back() == '/') normalized.pop_back();
  return normalized;
}

bool Settings::Load(const std::filesystem::path& file, Settings& out, std::string& error) {
  // A folder opens as an empty stream, which would read as "no settings": only a regular file
  // (or a link to one) is a settings file.
  std::error_code ec;
  if (!std::filesystem::is_regular_file(file, ec)) {
    error = file.string() + ":0: the settings file is not a regular file";
    return false;
  }
  std::ifstream in(file, std::ios::binary);
  if (!in) {
    error = file.string() + ":0: cannot read the settings file";
    return false;
  }
  std::ostringstream text;
  text << in.rdbuf();
  // Only the input stream is tested: copying an empty file sets the fail bit on the output stream,
  // yet an empty file is valid and changes no setting.
  if (in.bad()) {
    error = file.string() + ":0: cannot read the settings file";
    return false;
  }
  return Parse(text.str(), file.string(), out, error);
}

bool Settings::Parse(std::string_view text, std::string_view sourceName, Settings& out, std::string& error) {
  toml::table table;
  try {
    table = toml::parse(text, sourceName);
  } catch (const toml::parse_error& e) {
    std::ostringstream message;
    message << sourceName << ":" << e.source().begin.line << ": " << e.description();
    error = message.str();
    return false;
  }

  // Starts from the caller's values, so a key absent from the text keeps what it had. Readers that
  // ran before a failing one have changed only this copy.
  Settings result = out;
  // This helper and the ones below return an empty string for success, otherwise a reason starting
  // with "must", to which the loop adds the key's name. They assign the field only once the value
  // has passed.
  auto text_ = [&](const toml::node& node, std::string& field) -> std::string {
    const auto* value = node.as_string();
    if (!value) return "must be a string";
    field = value->get();
    return {};
  };
  // TOML keeps integers and floats apart, so both 3 and 3.0 are accepted here. TOML also allows
  // inf and nan, and nan would slip through the two range comparisons, hence the isfinite test.
  // Both limits are included.
  auto seconds = [&](const toml::node& node, double& field) -> std::string {
    std::optional<double> value;
    if (const auto* f = node.as_floating_point()) value = f->get();
    if (const auto* i = node.as_integer()) value = static_cast<double>(i->get());
    if (!value) return "must be a number of seconds";
    if (!std::isfinite(*value) || *value < 0.0 || *value > 3600.0) return "must be between 0 and 3600 seconds";
    field = *value;
    return {};
  };
  auto choice = [&](const toml::node& node, std::string& field,
                    std::initializer_list<std::string_view> choices) -> std::string {
    std::string value;
    if (std::string why = text_(node, value); !why.empty()) return why;
    if (!IsOneOf(value, choices)) {
      std::string list;
      for (std::string_view c : choices) list += (list.empty() ? "" : " | ") + std::string(c);
      return "must be one of " + list;
    }
    field = value;
    return {};
  };
  auto url = [&](const toml::node& node, std::string& field, bool mayBeEmpty) -> std::string {
    std::string value;
    if (std::string why = text_(node, value); !why.empty()) return why;
    if (value.empty() && mayBeEmpty) {
      field.clear();
      return {};
    }
    const std::optional<std::string> normalized = NormalizeServerUrl(value);
    if (!normalized) return "must be an http:// or https:// address with a host";
    field = *normalized;
    return {};
  };

  // The keys are literals, so the string_views stay valid. The readers hold references to result
  // and the helpers above, so they must not outlive this call.
  const std::map<std::string_view, std::function<std::string(const toml::node&)>> readers = {
      {"admin_url", [&](const toml::node& n) { return url(n, result.adminUrl, false); }},
      {"analytics_url", [&](const toml::node& n) { return url(n, result.analyticsUrl, true); }},
      {"admin_access_key",
       [&](const toml::node& n) {
         std::string value;
         if (std::string why = text_(n, value); !why.empty()) return why;
         if (value.empty()) return std::string("must not be empty");
         result.adminAccessKey = value;
         return std::string();
       }},
      {"app_version",
       [&](const toml::node& n) {
         std::string value;
         if (std::string why = text_(n, value); !why.empty()) return why;
         if (!IsVersionText(value)) return std::string("must look like 1.0.3");
         result.appVersion = value;
         return std::string();
       }},
      {"package_id",
       [&](const toml::node& n) {
         std::string value;
         if (std::string why = text_(n, value); !why.empty()) return why;
         if (value.empty()) return std::string("must not be empty");
         result.packageId = value;
         return std::string();
       }},
      {"attribution",
       [&](const toml::node& n) {
         std::string value;
         if (std::string why = choice(n, value, {"organic", "non-organic", "fail", "never"}); !why.empty()) {
           return why;
         }
         // The dereference relies on the choices above being exactly the names ToString gives; a
         // name added there but unknown to ParseAttributionMode would leave an empty optional
         // here.
         result.attribution = *ParseAttributionMode(value);
         return std::string();
       }},
      {"attribution_delay", [&](const toml::node& n) { return seconds(n, result.attributionDelay); }},
      {"rewarded_ad",
       [&](const toml::node& n) { return choice(n, result.rewardedAd, {"reward", "skip", "fail", "notready"}); }},
      {"interstitial_ad",
       [&](const toml::node& n) { return choice(n, result.interstitialAd, {"show", "fail", "notready"}); }},
      {"ad_seconds", [&](const toml::node& n) { return seconds(n, result.adSeconds); }},
      {"privacy_url", [&](const toml::node& n) { return url(n, result.privacyUrl, false); }},
      {"terms_url", [&](const toml::node& n) { return url(n, result.termsUrl, false); }},
      {"store_url", [&](const toml::node& n) { return url(n, result.storeUrl, false); }},
  };

  for (const auto& [key, node] : table) {
    const auto reader = readers.find(key.str());
    std::string why;
    if (reader == readers.end()) {
      why = "unknown setting '" + std::string(key.str()) + "'";
    } else {
      why = reader->second(node);
      if (!why.empty()) why = std::string(key.str()) + " " + why;
    }
    if (!why.empty()) {
      error = Where(sourceName, node) + ": " + why;
      return false;
    }
  }
  out = std::move(result);
  return true;
}

// The access key is replaced by a fixed "***", so not even its length shows. An empty analytics
// address is printed as "(asset)", because the address then comes from the config asset.
std::string Settings::ToLogString() const {
  std::ostringstream out;
  out << "admin_url=" << adminUrl << " analytics_url=" << (analyticsUrl.empty() ? "(asset)" : analyticsUrl)
      << " admin_access_key=*** app_version=" << appVersion << " package_id=" << packageId
      << " attribution=" << ToString(attribution) << " attribution_delay=" << attributionDelay
      << " rewarded_ad=" << rewardedAd << " interstitial_ad=" << interstitialAd << " ad_seconds=" << adSeconds
      << " privacy_url=" << privacyUrl << " terms_url=" << termsUrl << " store_url=" << storeUrl;
  return out.str();
}

}  // namespace engine
