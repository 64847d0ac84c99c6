/*
 * Checks how a command line becomes LaunchOptions, how a bad one is reported, and how the options
 * combine with the environment and the settings file. The data folder comes from --data-dir, else
 * from an absolute XDG_DATA_HOME, else from HOME; with none of them parsing fails. ApplyTo lays
 * the flags that were given over Settings that are already loaded, so the file has to be loaded
 * first.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <map>

#include "engine/platform/LaunchOptions.h"

using namespace engine;
namespace fs = std::filesystem;

namespace {

// The lambda holds its own copy of the map, so the lookup stays valid after Env returns. A missing
// name gives nullopt, which is not the same as an empty value.
EnvLookup Env(std::map<std::string, std::string> vars) {
  return [vars](const char* name) -> std::optional<std::string> {
    const auto it = vars.find(name);
    if (it == vars.end()) return std::nullopt;
    return it->second;
  };
}

// Puts a program name in front, as argv has one. HOME is set by default so that tests of other
// flags do not fail for want of a data folder.
LaunchParseResult Parse(std::vector<std::string> args, const EnvLookup& env = Env({{"HOME", "/home/p"}})) {
  args.insert(args.begin(), "cubemerge");
  return ParseLaunchOptions(args, env);
}

}  // namespace

TEST(LaunchOptionsTest, EveryFlagOfTheTableIsRead) {
  // Covers both spellings, "--name value" and "--name=value". The seed is 2^64 - 1, the largest an
  // unsigned 64-bit number can hold.
  const LaunchParseResult r = Parse({"--headless", "--drive", "--data-dir", "/tmp/d", "--settings=/tmp/s.toml",
                                     "--seed", "18446744073709551615", "--lang", "Indonesian", "--clock",
                                     "03/14/2026 09:26:53", "--admin-url", "http://127.0.0.1:8123/",
                                     "--attribution", "fail", "--fixed-dt", "0.02", "--size", "1080x1920",
                                     "--tables", "/tmp/tables", "--assets", "/tmp/assets", "--version", "--help"});
  ASSERT_TRUE(r.Ok()) << r.error;
  const LaunchOptions& o = r.options;
  EXPECT_TRUE(o.headless);
  EXPECT_TRUE(o.drive);
  // --drive and --script exclude each other, so the script flag gets a parse of its own further
  // down.
  EXPECT_FALSE(o.script);
  EXPECT_EQ(o.dataDir, "/tmp/d");
  EXPECT_EQ(o.settingsFile, fs::path("/tmp/s.toml"));
  EXPECT_EQ(o.seed, 18446744073709551615ull);
  EXPECT_EQ(o.language, "Indonesian");
  ASSERT_TRUE(o.clock);
  EXPECT_EQ(o.clock->ToString(), "03/14/2026 09:26:53");
  // The trailing slash of the address is dropped.
  EXPECT_EQ(o.adminUrl, "http://127.0.0.1:8123");
  EXPECT_EQ(o.attribution, AttributionMode::Fail);
  EXPECT_DOUBLE_EQ(o.fixedDt, 0.02);
  EXPECT_EQ(o.width, 1080);
  EXPECT_EQ(o.height, 1920);
  EXPECT_EQ(o.tablesDir, fs::path("/tmp/tables"));
  EXPECT_EQ(o.assetsDir, fs::path("/tmp/assets"));
  EXPECT_TRUE(o.version);
  EXPECT_TRUE(o.help);

  const LaunchParseResult script = Parse({"--headless", "--script", "session.jsonl"});
  ASSERT_TRUE(script.Ok()) << script.error;
  EXPECT_EQ(script.options.script, fs::path("session.jsonl"));
  // Neither --fixed-dt nor --size was given, so this and the size below are defaults.
  EXPECT_DOUBLE_EQ(script.options.fixedDt, 0.0125);
  EXPECT_EQ(script.options.width, 540);
  EXPECT_EQ(script.options.height, 960);
}

TEST(LaunchOptionsTest, ABadFlagGetsOneLineNamingIt) {
  // `flag` is the text that the error message must contain.
  struct Case {
    std::vector<std::string> args;
    const char* flag;
  };
  // Several cases sit just past a limit: 18446744073709551616 is one more than the largest seed
  // and must not wrap to 0, month 13 does not exist, and "540x960x2" has a part too many. "nan"
  // compares false with every number, so a simple range check can let it through.
  const Case cases[] = {
      {{"--bogus"}, "--bogus"},
      {{"-x"}, "-x"},
      {{"stray"}, "stray"},
      {{"--seed"}, "--seed"},
      {{"--seed", "-1"}, "--seed"},
      {{"--seed", "12abc"}, "--seed"},
      {{"--seed", "18446744073709551616"}, "--seed"},
      {{"--lang", ""}, "--lang"},
      {{"--lang", "Eng lish"}, "--lang"},
      {{"--clock", "2026-03-14 09:26:53"}, "--clock"},
      {{"--clock", "13/45/2026 09:26:53"}, "--clock"},
      {{"--clock", "12/31/1999 23:59:59"}, "--clock"},
      {{"--tables", ""}, "--tables"},
      {{"--tables"}, "--tables"},
      {{"--assets", ""}, "--assets"},
      {{"--assets"}, "--assets"},
      {{"--admin-url", "file:///etc/passwd"}, "--admin-url"},
      {{"--attribution", "maybe"}, "--attribution"},
      {{"--fixed-dt", "0"}, "--fixed-dt"},
      {{"--fixed-dt", "nan"}, "--fixed-dt"},
      {{"--fixed-dt", "2"}, "--fixed-dt"},
      {{"--size", "540"}, "--size"},
      {{"--size", "0x960"}, "--size"},
      {{"--size", "540x960x2"}, "--size"},
      {{"--data-dir", ""}, "--data-dir"},
      {{"--script"}, "--script"},
      {{"--headless=yes"}, "--headless"},
      {{"--drive", "--script", "f"}, "--drive"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.args.front());
    const LaunchParseResult r = Parse(c.args);
    EXPECT_FALSE(r.Ok());
    EXPECT_NE(r.error.find(c.flag), std::string::npos) << r.error;
    EXPECT_EQ(r.error.find('\n'), std::string::npos) << r.error;
  }
}

TEST(LaunchOptionsTest, TheDataFolderDefaultsFollowTheEnvironment) {
  EXPECT_EQ(Parse({}, Env({{"XDG_DATA_HOME", "/xdg"}, {"HOME", "/home/p"}})).options.dataDir, "/xdg/cubemerge");
  // A relative XDG_DATA_HOME is not valid and is ignored.
  EXPECT_EQ(Parse({}, Env({{"XDG_DATA_HOME", "rel"}, {"HOME", "/home/p"}})).options.dataDir,
            "/home/p/.local/share/cubemerge");
  EXPECT_EQ(Parse({}, Env({{"HOME", "/home/p"}})).options.dataDir, "/home/p/.local/share/cubemerge");
  // With neither variable set there is no default folder, and the error must point to the flag
  // that helps. Given that flag, the same empty environment is enough.
  const LaunchParseResult none = Parse({}, Env({}));
  EXPECT_FALSE(none.Ok());
  EXPECT_NE(none.error.find("--data-dir"), std::string::npos);
  EXPECT_TRUE(Parse({"--data-dir", "/given"}, Env({})).Ok());
}

TEST(LaunchOptionsTest, SettingsFileAndFlagsOverSettings) {
  // Several missing levels, so EnsureDataDir has to create the parents too. The line below clears
  // what an earlier run may have left.
  const fs::path dir = fs::path(testing::TempDir()) / "cm-launch-test" / "deep" / "data";
  fs::remove_all(dir.parent_path().parent_path());
  std::string error;
  ASSERT_TRUE(EnsureDataDir(dir, error)) << error;
  EXPECT_TRUE(fs::is_directory(dir));

  LaunchOptions o = Parse({"--data-dir", dir.string()}).options;
  EXPECT_FALSE(o.SettingsFile());
  std::ofstream(dir / "settings.toml") << "attribution = \"never\"\n";
  // The same options object now finds the file, so the folder is looked at on each call and not
  // once at parse time.
  EXPECT_EQ(o.SettingsFile(), dir / "settings.toml");
  // An explicit path wins over the settings.toml in the data folder.
  o.settingsFile = "/elsewhere.toml";
  EXPECT_EQ(o.SettingsFile(), fs::path("/elsewhere.toml"));

  Settings s;
  ASSERT_TRUE(Settings::Load(dir / "settings.toml", s, error)) << error;
  // Stands in for an address read from the file, to show that ApplyTo leaves it alone when no flag
  // is given.
  s.adminUrl = "http://from-file";
  Parse({"--data-dir", dir.string()}).options.ApplyTo(s);  // no flags: the file stands
  EXPECT_EQ(s.attribution, AttributionMode::Never);
  EXPECT_EQ(s.adminUrl, "http://from-file");
  Parse({"--attribution", "organic", "--admin-url", "https://flag:1"}).options.ApplyTo(s);
  EXPECT_EQ(s.attribution, AttributionMode::Organic);
  EXPECT_EQ(s.adminUrl, "https://flag:1");

  // A plain file stands where the folder should be; it must be refused with a message.
  std::ofstream(dir.parent_path() / "file") << "x";
  EXPECT_FALSE(EnsureDataDir(dir.parent_path() / "file", error));
  EXPECT_FALSE(error.empty());
  fs::remove_all(dir.parent_path().parent_path());
}
