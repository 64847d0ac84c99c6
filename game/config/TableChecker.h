#pragma once
// Checks the shipped tables beyond their schema: the rules the lookups rely on (bands covering
// every ratio, weights that allow a draw, a reward row per cube number, https links, complete
// languages ...). cubemerge-tables and the game's start-up run the same rules through
// CheckTableSet; every problem names file and line.
#include <filesystem>
#include <string>
#include <vector>

#include "game/config/BaseConfig.h"
#include "game/config/ConfigError.h"
#include "game/config/ConstData.h"
#include "game/config/LanguageConfig.h"
#include "game/config/RateWeightConfig.h"
#include "game/config/WeightConfig.h"

class TableChecker {
 public:
  // One set of loaded tables and the files they came from. A table that is null (it did not read
  // cleanly) is skipped: a schema fault would drown its rules in noise.
  struct TableSet {
    const WeightConfig* weight = nullptr;
    std::string weightFile;
    const RateWeightConfig* rate = nullptr;
    std::string rateFile;
    const BaseConfig* base = nullptr;
    std::string baseFile;
    const LanguageConfig* language = nullptr;  // its InitData has run (the loader's, or ours)
    std::string languageFile;
    const ConstData* constData = nullptr;
    std::string constDataFile;
  };
  // Every rule on a set: each table's own, and the languages of the base table against the texts.
  static ConfigErrors CheckTableSet(const TableSet& set);

  // The texts the game looks up; the first language of every language table must hold them all.
  static const std::vector<std::string>& ShownTextKeys();
  // Multipliers the reward reel can show.
  static const std::vector<float>& ReelRates();

  // A folder holding Default/ and Indonesian/, or one such language folder. Reads the four tables
  // of each set with their schema and checks them.
  static ConfigErrors CheckTableFolder(const std::filesystem::path& folder);
  // One set: WeightConfig.xml, RateWeightConfig.xml, BaseConfig.xml, LanguageConfig.xml.
  static ConfigErrors CheckLanguageFolder(const std::filesystem::path& folder);
  static ConfigErrors CheckConstDataFile(const std::filesystem::path& file);

  // The rules on loaded tables; file names only label the problems.
  static void CheckWeightConfig(const WeightConfig& table, const std::string& file, ConfigErrors& errors);
  static void CheckRateWeightConfig(const RateWeightConfig& table, const std::string& file, ConfigErrors& errors);
  static void CheckBaseConfig(const BaseConfig& table, const std::string& file, ConfigErrors& errors);
  static void CheckLanguageConfig(LanguageConfig& table, const std::string& file, ConfigErrors& errors);
  // The rules of a language table whose InitData has already run (its own problems reported).
  static void CheckLanguageRules(const LanguageConfig& table, const std::string& file, ConfigErrors& errors);
  // Every supported language of the base table needs a text set.
  static void CheckLanguagesCovered(const BaseConfig& base, const std::string& baseFile, const LanguageConfig& texts,
                                    const std::string& textFile, ConfigErrors& errors);
  // Prize fragment amounts against the prizes: the coin-bag bands (Bubble50000GoldWeight) pay
  // whole fragments of the coin bag, never more than the bag needs.
  static constexpr int kCoinBagPrize = 10;
  static void CheckPrizeFragments(const WeightConfig& weights, const std::string& weightFile, const BaseConfig& base,
                                  ConfigErrors& errors);
  static void CheckConstData(const ConstData& data, const std::string& file, ConfigErrors& errors);
};
