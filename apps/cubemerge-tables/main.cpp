// cubemerge-tables: checks the game's tables before they ship, with the rules the game applies
// to them at start-up.
//   cubemerge-tables <XmlConfig folder | one language folder> [ConstData.asset]
// Prints "file:line: reason" per problem, or "tables ok", on stdout. Without a ConstData argument,
// ../AssetConfig/ConstData.asset beside an XmlConfig folder is checked when it exists.
// Exit codes, as the game's: 0 the tables are usable, 2 bad arguments, 3 unusable tables.
#include <cstdio>
#include <filesystem>
#include <string>

#include "game/config/TableChecker.h"

namespace {
constexpr const char* kUsage =
    "usage: cubemerge-tables <XmlConfig folder | language folder> [ConstData.asset]\n"
    "  checks the game's tables (WeightConfig.xml, RateWeightConfig.xml, BaseConfig.xml,\n"
    "  LanguageConfig.xml of each language folder, and the constant data) with the game's rules;\n"
    "  prints file:line: reason for each problem, or \"tables ok\", on standard output\n"
    "exit codes:\n"
    "  0  the tables are usable\n"
    "  2  bad arguments\n"
    "  3  unusable tables (each problem printed)\n";
}  // namespace

int main(int argc, char** argv) {
  if (argc == 2 && (std::string(argv[1]) == "--help" || std::string(argv[1]) == "-h")) {
    std::fputs(kUsage, stdout);
    return 0;
  }
  if (argc < 2 || argc > 3 || std::string(argv[1]).rfind("-", 0) == 0) {
    std::fputs(kUsage, stderr);
    return 2;
  }
  namespace fs = std::filesystem;
  const fs::path tables = argv[1];
  ConfigErrors errors = TableChecker::CheckTableFolder(tables);
  fs::path constData;
  if (argc == 3) {
    constData = argv[2];
  } else {
    std::error_code ec;
    fs::path guess = tables.parent_path() / "AssetConfig" / "ConstData.asset";
    if (tables.filename().empty()) guess = tables.parent_path().parent_path() / "AssetConfig" / "ConstData.asset";
    if (fs::exists(guess, ec)) constData = guess;
  }
  if (!constData.empty()) {
    ConfigErrors found = TableChecker::CheckConstDataFile(constData);
    errors.insert(errors.end(), found.begin(), found.end());
  }
  for (const ConfigError& error : errors) std::printf("%s\n", error.ToString().c_str());
  if (errors.empty()) std::printf("tables ok\n");
  return errors.empty() ? 0 : 3;
}
