#pragma once
// The command line of the game (see the flags table of the automation protocol). Parsing touches
// nothing on disk; the app then creates the data folder, loads the settings file that
// SettingsFile() names and lays the flags over it with ApplyTo (flags win).
#include <cstdint>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "engine/platform/Settings.h"
#include "engine/scene/DateTime.h"

namespace engine {

struct LaunchOptions {
  bool headless = false;
  bool drive = false;                           // commands on stdin
  std::optional<std::filesystem::path> script;  // commands from this file, then exit
  std::filesystem::path dataDir;                // always set after a successful parse
  std::optional<std::filesystem::path> settingsFile;
  std::optional<uint64_t> seed;
  std::optional<std::string> language;          // the device language by name ("English", ...)
  std::optional<DateTime> clock;
  std::optional<std::string> adminUrl;          // already checked with NormalizeServerUrl
  std::optional<AttributionMode> attribution;
  std::optional<std::filesystem::path> tablesDir;  // game tables instead of the shipped set
  std::optional<std::filesystem::path> assetsDir;  // the assets folder instead of the shipped one
  double fixedDt = 0.0125;                      // seconds of one headless frame
  int width = 540;
  int height = 960;
  bool version = false;
  bool help = false;

  // The settings file to read: --settings, else DIR/settings.toml when it exists, else none.
  std::optional<std::filesystem::path> SettingsFile() const;
  // Flags over settings.
  void ApplyTo(Settings& settings) const;
};

// Looks up an environment variable; empty optional when unset.
using EnvLookup = std::function<std::optional<std::string>(const char* name)>;
std::optional<std::string> ProcessEnv(const char* name);

struct LaunchParseResult {
  LaunchOptions options;
  std::string error;  // one line naming the flag; empty on success
  bool Ok() const { return error.empty(); }
};

// argv[0] is the program and is skipped. Accepts "--flag value" and "--flag=value".
LaunchParseResult ParseLaunchOptions(const std::vector<std::string>& args, const EnvLookup& env = ProcessEnv);
LaunchParseResult ParseLaunchOptions(int argc, const char* const* argv, const EnvLookup& env = ProcessEnv);

// $XDG_DATA_HOME/cubemerge (an absolute XDG_DATA_HOME only), else $HOME/.local/share/cubemerge;
// nullopt when neither is set.
std::optional<std::filesystem::path> DefaultDataDir(const EnvLookup& env = ProcessEnv);
// Creates the folder and its parents when missing; false with `error` when it cannot.
bool EnsureDataDir(const std::filesystem::path& dir, std::string& error);

// The languages the game has texts in (the --lang names that change what the player reads).
const std::vector<std::string>& LanguagesWithTexts();

// The --help text.
std::string LaunchOptionsHelp();

}  // namespace engine
