#pragma once
// Display texts per language, keyed by their Chinese source text.
#include <functional>
#include <string>
#include <unordered_map>
#include <vector>

#include "game/config/ConfigBinding.h"

struct LanguageData {
  std::string key;
  std::string value;  // "'n'" stands for a line break
  int SourceLine = 0;
  static const ConfigSchema<LanguageData>& Bind();
};

// Kept as spelt (docs/names.md): the name the game's code uses for one language's texts.
struct LanauagesData {
  // Kept as spelt (docs/names.md): "Lanauage" is the attribute name in the language tables.
  std::string Lanauage;  // a SuportLanguafe "Language" name
  std::string Show;
  std::vector<LanguageData> Item;
  int SourceLine = 0;
  static const ConfigSchema<LanauagesData>& Bind();
};

class LanguageConfig {
 public:
  static constexpr const char* kXmlRoot = "LanguageConfig";
  static constexpr const char* kCfgPath = "Assets/Resources/Config/XmlConfig/Default/LanguageConfig.xml";
  static const ConfigSchema<LanguageConfig>& Bind();

  std::vector<LanauagesData> languageDatas;
  std::unordered_map<std::string, std::unordered_map<std::string, std::string>> lanagerDic;

  // Builds lanagerDic; a later entry of an already present language is skipped. A key given
  // twice in one language is an error (the table must not load); the errors carry line and key.
  ConfigErrors InitData();

  // The player's language, asked on every lookup (the stored PlayerData.Language). Unset: the
  // first language of the table.
  void SetLanguageSource(std::function<std::string()> source) { m_languageSource = std::move(source); }
  std::string CurrentLanguage() const;

  // Text of key in the player's language, "'n'" turned into line breaks; "" when the key is
  // missing. A language without texts falls back to the table's first language.
  std::string GetStrByKey(const std::string& key) const;
  std::string GetStrByKey(const std::string& key, const std::string& language) const;

 private:
  std::function<std::string()> m_languageSource;
};
