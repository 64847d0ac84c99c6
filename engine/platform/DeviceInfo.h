#pragma once
// What the game may ask about the device: its system language (by name, as the game's tables
// and analytics expect it), a stable unique identifier, the app version and package id.
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

namespace engine {

struct DeviceInfoDesc {
  std::optional<std::string> language;  // --lang; overrides the locale
  std::filesystem::path dataDir;        // where device_id lives
  std::string appVersion;               // from settings
  std::string packageId;                // from settings
  // Environment lookup (LC_ALL, LC_MESSAGES, LANG); default: the process environment.
  std::function<std::optional<std::string>(const char*)> env;
};

class DeviceInfo {
 public:
  explicit DeviceInfo(DeviceInfoDesc desc);

  // "English", "Indonesian", "Portuguese", "ChineseSimplified", ... ; "Unknown" when the locale
  // names a language the game has no name for.
  const std::string& GetSystemLanguage() const { return m_language; }
  // A random UUID made once and kept in DIR/device_id; the same on every later start. When the
  // folder cannot be written the identifier lives for this run only (logged).
  const std::string& GetDeviceUniqueIdentifier();
  const std::string& GetAppVersion() const { return m_desc.appVersion; }
  const std::string& GetPackageId() const { return m_desc.packageId; }

  // Language name of a POSIX locale ("id_ID.UTF-8" -> "Indonesian", "zh_TW" -> "ChineseTraditional").
  static std::string LanguageFromLocale(std::string_view locale);
  // Whether a name is one of the language names above (for checking --lang).
  static bool IsLanguageName(std::string_view name);
  // A fresh random version-4 UUID, lower-case hex with dashes.
  static std::string NewUuid();
  static bool IsUuid(std::string_view text);

 private:
  DeviceInfoDesc m_desc;
  std::string m_language;
  std::string m_deviceId;
};

}  // namespace engine
