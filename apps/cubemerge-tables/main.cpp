// cubemerge-tables: checks the game's tables before they ship.
//   cubemerge-tables <XmlConfig folder | one language folder> [ConstData.asset]
// Prints "file:line: reason" per problem on stdout; exit 0 when clean, 1 when anything is wrong,
// 2 on bad arguments. Without a ConstData argument, ../AssetConfig/ConstData.asset beside an
// XmlConfig folder is checked when it exists.
#include <cstdio>
#include <filesystem>
#include <string>

#include "game/config/TableChecker.h"

int main(int argc, char** argv) {
  if (argc < 2 || argc > 3 || std::string(argv[1]) == "--help") {
    std::fprintf(stderr, "usage: %s <XmlConfig folder | language folder> [ConstData.asset]\n", argv[0]);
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
  if (errors.empty()) std::fprintf(stderr, "tables ok\n");
  return errors.empty() ? 0 : 1;
}
