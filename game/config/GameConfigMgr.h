#pragma once
// The loaded tables, shared by the whole game, and the start-up step that loads them.
#include <memory>
#include <string>

#include "engine/scene/Random.h"
#include "game/config/BaseConfig.h"
#include "game/config/ConfigError.h"
#include "game/config/ConfigMgr.h"
#include "game/config/ConstData.h"
#include "game/config/LanguageConfig.h"
#include "game/config/RateWeightConfig.h"
#include "game/config/TableChecker.h"
#include "game/config/WeightConfig.h"

class GameConfigMgr {
 public:
  static std::shared_ptr<::ConstData> constData;
  static std::shared_ptr<::WeightConfig> WeightConfig;
  static std::shared_ptr<::RateWeightConfig> RateWeightConfig;
  static std::shared_ptr<::BaseConfig> BaseConfig;
  static std::shared_ptr<::LanguageConfig> languageConfig;

  // "Indonesian" for the Indonesian system language, "Default" for every other one.
  static std::string TableFolder(const std::string& systemLanguage);

  // Loads the constant data and the four tables of the set the system language picks (never a
  // mix of sets) and binds the drawing tables to the game's random source. Returns every problem
  // found; start-up must stop when the list is not empty. A table that failed is left empty.
  static ConfigErrors LoadConfig(ConfigMgr& configmgr, const std::string& systemLanguage, engine::Random& random);

  // The tables LoadConfig loaded, with the files they came from (a --tables folder's, when the
  // game was given one), for the checker's rules at start-up.
  static TableChecker::TableSet LoadedSet(ConfigMgr& configmgr, const std::string& systemLanguage);

  // Reads a ConstData file's text (our .asset format).
  static std::shared_ptr<::ConstData> ParseConstData(std::string_view text, const std::string& file, ConfigErrors& errors);

  // Empties every field (tests, a second start-up in one process).
  static void Clear();
};
