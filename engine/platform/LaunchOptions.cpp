/*
 * Turns the command line into LaunchOptions and works out where the player's data and settings
 * live. ParseLaunchOptions goes through the arguments once, checks values before storing them and
 * stops at the first error; its options are meant for use only when Ok() holds. The environment is
 * reached through the EnvLookup passed in, and only for the default data folder. EnsureDataDir,
 * SettingsFile and ApplyTo belong to the steps after a parse: the first two may touch the disk,
 * the last copies flags over loaded settings.
 */
#include "engine/platform/LaunchOptions.h"

#include <cerrno>
#include <cmath>
#include <cstdlib>
#include <system_error>

namespace engine {
namespace {

// Takes 1 to 20 digits and nothing else; strtoull alone would also accept leading spaces and a
// sign. The largest value, 18446744073709551615, has 20 digits, and 99999999999999999999 passes
// the length test but is caught by ERANGE.
bool ParseU64(const std::string& text, uint64_t& out) {
  if (text.empty() || text.size() > 20) return false;
  for (char c : text) {
    if (c < '0' || c > '9') return false;
  }
  errno = 0;
  char* end = nullptr;
  const unsigned long long v = std::strtoull(text.c_str(), &end, 10);
  if (errno == ERANGE || *end != '\0') return false;
  out = v;
  return true;
}

// The whole text must be a number: "0.5s" leaves end at the s and fails. strtod also reads "inf"
// and "nan", which isfinite turns away, and ERANGE rejects values too large or too small for a
// double.
bool ParseDouble(const std::string& text, double& out) {
  if (text.empty()) return false;
  char* end = nullptr;
  errno = 0;
  const double v = std::strtod(text.c_str(), &end);
  if (errno == ERANGE || *end != '\0' || !std::isfinite(v)) return false;
  out = v;
  return true;
}

// Splits at the first x, so "540x960x2" fails because "960x2" is not all digits. Both sides must
// be 1 to 16384, which also makes the casts to int fit, and width and height are written only on
// success.
bool ParseSize(const std::string& text, int& width, int& height) {
  const size_t x = text.find('x');
  if (x == std::string::npos) return false;
  uint64_t w = 0, h = 0;
  if (!ParseU64(text.substr(0, x), w) || !ParseU64(text.substr(x + 1), h)) return false;
  if (w < 1 || h < 1 || w > 16384 || h > 16384) return false;
  width = static_cast<int>(w);
  height = static_cast<int>(h);
  return true;
}

// Checks the form only, 1 to 64 ASCII letters: "Indonesian" passes, "pt_BR" does not, and an
// unknown name made of letters is accepted.
bool IsLanguageName(const std::string& text) {
  if (text.empty() || text.size() > 64) return false;
  for (char c : text) {
    if (!((c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z'))) return false;
  }
  return true;
}

}  // namespace

// A variable set to nothing gives an empty string, not nullopt, so DefaultDataDir tests for both.
std::optional<std::string> ProcessEnv(const char* name) {
  const char* value = std::getenv(name);
  if (value == nullptr) return std::nullopt;
  return std::string(value);
}

std::optional<std::filesystem::path> DefaultDataDir(const EnvLookup& env) {
  // A relative or empty XDG_DATA_HOME is passed over and HOME is tried next.
  if (const auto xdg = env("XDG_DATA_HOME"); xdg && !xdg->empty() && std::filesystem::path(*xdg).is_absolute()) {
    return std::filesystem::path(*xdg) / "cubemerge";
  }
  if (const auto home = env("HOME"); home && !home->empty()) {
    return std::filesystem::path(*home) / ".local" / "share" / "cubemerge";
  }
  return std::nullopt;
}

// The error_code overloads report failure through ec instead of throwing; the second check makes
// sure the path is a directory and not some other kind of entry.
bool EnsureDataDir(const std::filesystem::path& dir, std::string& error) {
  std::error_code ec;
  std::filesystem::create_directories(dir, ec);
  if (ec) {
    error = "cannot create the data folder " + dir.string() + ": " + ec.message();
    return false;
  }
  if (!std::filesystem::is_directory(dir, ec)) {
    error = "the data folder " + dir.string() + " is not a folder";
    return false;
  }
  return true;
}

// A path from --settings is returned without a look at the disk. Otherwise symlink_status examines
// the name itself, so a link whose target is missing still counts as present.
std::optional<std::filesystem::path> LaunchOptions::SettingsFile() const {
  if (settingsFile) return settingsFile;
  std::error_code ec;
  const std::filesystem::path candidate = dataDir / "settings.toml";
  // Whatever is there (a folder, a link to nothing) is the player's settings file and must read as
  // one; only a missing name means the built-in defaults.
  if (std::filesystem::exists(std::filesystem::symlink_status(candidate, ec))) return candidate;
  return std::nullopt;
}

void LaunchOptions::ApplyTo(Settings& settings) const {
  if (adminUrl) settings.adminUrl = *adminUrl;
  if (attribution) settings.attribution = *attribution;
}

LaunchParseResult ParseLaunchOptions(int argc, const char* const* argv, const EnvLookup& env) {
  std::vector<std::string> args;
  // A null entry becomes an empty string, as building a std::string from null is undefined.
  for (int i = 0; i < argc; ++i) args.emplace_back(argv[i] ? argv[i] : "");
  return ParseLaunchOptions(args, env);
}

// Flags may come in any order, and a repeated one keeps its last value. --help and --version do
// not end the parse, so a bad flag after them still gives an error.
LaunchParseResult ParseLaunchOptions(const std::vector<std::string>& args, const EnvLookup& env) {
  LaunchParseResult result;
  LaunchOptions& o = result.options;
  auto fail = [&](std::string message) {
    result.error = std::move(message);
    return result;
  };

  bool dataDirGiven = false;
  for (size_t i = 1; i < args.size(); ++i) {
    std::string flag = args[i];
    std::optional<std::string> inlineValue;
    // Splits at the first equals sign, so "--script=a=b.txt" gives the value "a=b.txt". Only
    // arguments starting with two dashes are split.
    if (const size_t eq = flag.find('='); flag.starts_with("--") && eq != std::string::npos) {
      inlineValue = flag.substr(eq + 1);
      flag.resize(eq);
    }
    const bool isSwitch =
        flag == "--headless" || flag == "--drive" || flag == "--version" || flag == "--help" || flag == "-h";
    if (isSwitch) {
      if (inlineValue) return fail(flag + " takes no value");
      if (flag == "--headless") o.headless = true;
      if (flag == "--drive") o.drive = true;
      if (flag == "--version") o.version = true;
      if (flag == "--help" || flag == "-h") o.help = true;
      continue;
    }
    // A new flag with a value needs an entry here and a branch below; with the entry alone its
    // value is consumed and dropped.
    static const char* const kValued[] = {"--script",      "--data-dir", "--settings", "--seed",   "--lang",  "--clock",
                                          "--admin-url",   "--attribution", "--fixed-dt", "--size", "--tables",
                                          "--assets"};
    bool known = false;
    for (const char* name : kValued) known |= flag == name;
    if (!known) {
      if (flag.starts_with("-")) return fail("unknown flag: " + flag + " (see --help)");
      return fail("unexpected argument: " + flag + " (see --help)");
    }
    std::string value;
    if (inlineValue) {
      value = *inlineValue;
    } else if (i + 1 < args.size()) {
      // Takes the next argument whatever it looks like, even one with leading dashes, and moves i
      // past it.
      value = args[++i];
    } else {
      return fail(flag + " needs a value");
    }

    if (flag == "--assets") {
      if (value.empty()) return fail("--assets needs a folder of game assets");
      o.assetsDir = value;
    } else if (flag == "--tables") {
      if (value.empty()) return fail("--tables needs a folder of game tables");
      o.tablesDir = value;
    } else if (flag == "--script" || flag == "--data-dir" || flag == "--settings") {
      if (value.empty()) return fail(flag + " needs a file or folder name");
      if (flag == "--script") o.script = value;
      if (flag == "--data-dir") {
        o.dataDir = value;
        dataDirGiven = true;
      }
      if (flag == "--settings") o.settingsFile = value;
    } else if (flag == "--seed") {
      uint64_t seed = 0;
      if (!ParseU64(value, seed)) return fail("--seed: '" + value + "' is not a whole number from 0 to 2^64-1");
      o.seed = seed;
    } else if (flag == "--lang") {
      if (!IsLanguageName(value)) return fail("--lang: '" + value + "' is not a language name such as English");
      o.language = value;
    } else if (flag == "--clock") {
      const std::optional<DateTime> clock = DateTime::Parse(value);
      if (!clock) return fail("--clock: '" + value + "' is not a time of the form \"MM/DD/YYYY HH:MM:SS\"");
      // Dates outside these years cannot be stored and read back by the game.
      if (clock->Year() < 2000 || clock->Year() > 9999) return fail("--clock: '" + value + "' is not within the years 2000 to 9999");
      o.clock = *clock;
    } else if (flag == "--admin-url") {
      const std::optional<std::string> url = NormalizeServerUrl(value);
      if (!url) return fail("--admin-url: '" + value + "' is not an http:// or https:// address with a host");
      o.adminUrl = *url;
    } else if (flag == "--attribution") {
      const std::optional<AttributionMode> mode = ParseAttributionMode(value);
      if (!mode) return fail("--attribution: '" + value + "' is not one of organic, non-organic, fail, never");
      o.attribution = *mode;
    } else if (flag == "--fixed-dt") {
      double dt = 0.0;
      if (!ParseDouble(value, dt) || dt <= 0.0 || dt > 1.0) {
        return fail("--fixed-dt: '" + value + "' is not a frame time in seconds above 0 and at most 1");
      }
      o.fixedDt = dt;
    } else if (flag == "--size") {
      if (!ParseSize(value, o.width, o.height)) {
        return fail("--size: '" + value + "' is not WIDTHxHEIGHT in pixels, for example 540x960");
      }
    }
  }
  // Checked after the loop so that the order of the two flags does not matter.
  if (o.drive && o.script) return fail("--drive and --script cannot be used together");
  // The environment is read only without --data-dir, so a run that names its folder needs neither
  // variable.
  if (!dataDirGiven) {
    const std::optional<std::filesystem::path> dir = DefaultDataDir(env);
    if (!dir) return fail("--data-dir: no default data folder (neither XDG_DATA_HOME nor HOME is set)");
    o.dataDir = *dir;
  }
  return result;
}

const std::vector<std::string>& LanguagesWithTexts() {
  static const std::vector<std::string> names = {"English", "Indonesian", "Portuguese"};
  return names;
}

// The defaults printed here are plain text: keep 0.0125 and 540x960 in step with LaunchOptions,
// and the flag names with the parser above. Adjacent literals join into one string, so each line
// ends with its own newline.
std::string LaunchOptionsHelp() {
  return "usage: cubemerge [flags]\n"
         "  --headless                 run without a window\n"
         "  --drive                    read automation commands from stdin (with --headless)\n"
         "  --script FILE              read automation commands from FILE, then exit\n"
         "  --data-dir DIR             folder of the player's store, settings and logs\n"
         "                             (default $XDG_DATA_HOME/cubemerge, else ~/.local/share/cubemerge)\n"
         "  --settings FILE            TOML settings (default DIR/settings.toml if present)\n"
         "  --seed N                   seed of every random draw\n"
         "  --lang NAME                the device language; texts exist in English, Indonesian and\n"
         "                             Portuguese; Chinese names (ChineseSimplified, ChineseTraditional,\n"
         "                             Chinese) only switch to the restricted mode; other names read as\n"
         "                             English and are logged\n"
         "  --clock \"MM/DD/YYYY HH:MM:SS\"  start the wall clock there (years 2000 to 9999)\n"
         "  --admin-url URL            admin server address (scheme, host, port)\n"
         "  --attribution MODE         organic | non-organic | fail | never\n"
         "  --fixed-dt S               frame time of one headless frame (default 0.0125)\n"
         "  --tables DIR               a folder of game tables (WeightConfig.xml, RateWeightConfig.xml,\n"
         "                             BaseConfig.xml, LanguageConfig.xml) instead of the shipped set\n"
         "  --assets DIR               the game's assets folder (layouts, tables, constant data) instead\n"
         "                             of the shipped one; checked at start-up like the shipped one\n"
         "  --size WxH                 window or offscreen size in pixels (default 540x960)\n"
         "  --version                  print the version and exit\n"
         "  --help                     print this text and exit\n"
         "exit codes:\n"
         "  0  ended normally (--help, --version, quit, end of a script)\n"
         "  1  the data folder is in use by another game, or no window or GPU in windowed mode\n"
         "  2  bad flags, or the script cannot be read\n"
         "  3  unusable tables, layouts or settings (the message names file, line and reason)\n";
}

}  // namespace engine
