/*
 * Keeps the constant data and the four language-dependent tables in static pointers. LoadConfig
 * fills them through ConfigMgr and the asset loader, prepares the tables that loaded, and returns
 * the problems it met as one list. LoadedSet then packs the same objects with their file names for
 * TableChecker, so it has something to offer only after LoadConfig and before Clear.
 */
#include "game/config/GameConfigMgr.h"

#include "game/config/ConfigPath.h"

std::shared_ptr<::ConstData> GameConfigMgr::constData;
std::shared_ptr<::WeightConfig> GameConfigMgr::WeightConfig;
std::shared_ptr<::RateWeightConfig> GameConfigMgr::RateWeightConfig;
std::shared_ptr<::BaseConfig> GameConfigMgr::BaseConfig;
std::shared_ptr<::LanguageConfig> GameConfigMgr::languageConfig;

std::string GameConfigMgr::TableFolder(const std::string& systemLanguage) {
  // The match is exact: "indonesian" or an empty string selects Default.
  return systemLanguage == "Indonesian" ? "Indonesian" : "Default";
}

std::shared_ptr<::ConstData> GameConfigMgr::ParseConstData(std::string_view text, const std::string& file,
                                                           ConfigErrors& errors) {
  auto data = std::make_shared<::ConstData>();
  // One bad statement discards the whole record, so callers get null rather than a half-filled
  // one.
  if (!ReadDataAsset(text, file, ::ConstData::kAssetType, *data, errors)) return nullptr;
  return data;
}

// ConfigMgr's map holds its own references to the four tables, so dropping these pointers alone
// does not free them; constData never enters that map.
void GameConfigMgr::Clear() {
  constData.reset();
  WeightConfig.reset();
  RateWeightConfig.reset();
  BaseConfig.reset();
  languageConfig.reset();
}

ConfigErrors GameConfigMgr::LoadConfig(ConfigMgr& configmgr, const std::string& systemLanguage, engine::Random& random) {
  ConfigErrors errors;
  // Each LoadRes clears LastErrors first, so this must run after each Get or that table's problems
  // are lost.
  auto collect = [&errors, &configmgr]() {
    errors.insert(errors.end(), configmgr.LastErrors().begin(), configmgr.LastErrors().end());
  };

  // Reset first, so that a missing file leaves null and not the record of an earlier load.
  constData.reset();
  if (auto file = configmgr.GetAssets().Load<engine::TextAsset>(ConfigPath::ConstData))
    constData = ParseConstData(file->text, file->filePath.string(), errors);
  else
    errors.push_back(ConfigError{ConfigPath::ConstData, 0, "", "file not found"});

  const bool indonesian = TableFolder(systemLanguage) == "Indonesian";
  // The leading :: is needed because inside this class WeightConfig names the static pointer, not
  // the type. Passing a path picks the Get overload that rereads the file even when the table is
  // already cached.
  WeightConfig = configmgr.Get<::WeightConfig>(indonesian ? ConfigPath::IndonesianAwardWeightConfig
                                                          : ConfigPath::DefaultAwardWeightConfig);
  collect();
  RateWeightConfig = configmgr.Get<::RateWeightConfig>(indonesian ? ConfigPath::IndonesianRateWeightConfig
                                                                  : ConfigPath::DefaultRateWeightConfig);
  collect();
  BaseConfig = configmgr.Get<::BaseConfig>(indonesian ? ConfigPath::IndonesianBaseConfig : ConfigPath::DefaultBaseConfig);
  collect();
  languageConfig = configmgr.Get<::LanguageConfig>(indonesian ? ConfigPath::IndonesianLanguageConfig
                                                              : ConfigPath::DefaultLanguageConfig);
  collect();

  // A table that failed to load is null here, and its errors are already collected.
  if (WeightConfig) WeightConfig->SetRandom(&random);
  if (RateWeightConfig) RateWeightConfig->SetRandom(&random);
  if (languageConfig) {
    // The file the table came from (a --tables folder's, when the game was given one).
    const auto text = configmgr.GetAssets().Load<engine::TextAsset>(indonesian ? ConfigPath::IndonesianLanguageConfig
                                                                               : ConfigPath::DefaultLanguageConfig);
    const std::string file = text ? text->filePath.string() : std::string();
    for (ConfigError error : languageConfig->InitData()) {
      // Set here for each InitData error. If the loader finds no file the name stays empty, and
      // ToString prints "<table>".
      error.file = file;
      errors.push_back(std::move(error));
    }
  }
  return errors;
}

// Pass the same language as to LoadConfig: the file names are worked out again from it, while the
// tables are whichever ones were loaded last.
TableChecker::TableSet GameConfigMgr::LoadedSet(ConfigMgr& configmgr, const std::string& systemLanguage) {
  const bool indonesian = TableFolder(systemLanguage) == "Indonesian";
  auto fileOf = [&configmgr](const char* key) {
    const auto text = configmgr.GetAssets().Load<engine::TextAsset>(key);
    return text ? text->filePath.string() : std::string(key);
  };
  TableChecker::TableSet set;
  // The set only borrows these pointers, so it must not be used after Clear or another LoadConfig.
  // A table that failed to load is passed as null.
  set.weight = WeightConfig.get();
  set.weightFile = fileOf(indonesian ? ConfigPath::IndonesianAwardWeightConfig : ConfigPath::DefaultAwardWeightConfig);
  set.rate = RateWeightConfig.get();
  set.rateFile = fileOf(indonesian ? ConfigPath::IndonesianRateWeightConfig : ConfigPath::DefaultRateWeightConfig);
  set.base = BaseConfig.get();
  set.baseFile = fileOf(indonesian ? ConfigPath::IndonesianBaseConfig : ConfigPath::DefaultBaseConfig);
  set.language = languageConfig.get();
  set.languageFile = fileOf(indonesian ? ConfigPath::IndonesianLanguageConfig : ConfigPath::DefaultLanguageConfig);
  set.constData = constData.get();
  set.constDataFile = fileOf(ConfigPath::ConstData);
  return set;
}
