/*
 * Turns the loaded language table into dictionaries and looks display texts up in them. Lookups
 * read lanagerDic, which InitData fills from languageDatas, so InitData has to run after the rows
 * are read and again when they change. A lookup takes its language from the caller or from
 * CurrentLanguage, falls back to the table's first language, and expands line-break markers just
 * before it returns.
 */
#include "game/config/LanguageConfig.h"

#include "engine/scene/Log.h"

namespace {
constexpr const char* kTag = "CONFIG";

// Scans left to right and jumps past a whole marker, so "a'n'b" becomes a, a line break and b. A
// quote that does not start a marker is copied as it is.
std::string ExpandLineBreaks(const std::string& value) {
  static const std::string kMarker = "'n'";
  std::string out;
  out.reserve(value.size());
  for (size_t i = 0; i < value.size();) {
    if (value.compare(i, kMarker.size(), kMarker) == 0) {
      out += '\n';
      i += kMarker.size();
    } else {
      out += value[i++];
    }
  }
  return out;
}
}  // namespace

const ConfigSchema<LanguageData>& LanguageData::Bind() {
  using namespace configbind;
  static const ConfigSchema<LanguageData> schema{Attr("key", &LanguageData::key), Attr("value", &LanguageData::value),
                                                 RecordLine(&LanguageData::SourceLine)};
  return schema;
}

const ConfigSchema<LanauagesData>& LanauagesData::Bind() {
  using namespace configbind;
  static const ConfigSchema<LanauagesData> schema{
      Attr("Lanauage", &LanauagesData::Lanauage), Attr("Show", &LanauagesData::Show),
      List("Item", "Data", &LanauagesData::Item), RecordLine(&LanauagesData::SourceLine)};
  return schema;
}

const ConfigSchema<LanguageConfig>& LanguageConfig::Bind() {
  using namespace configbind;
  static const ConfigSchema<LanguageConfig> schema{List("AllLanauage", "Lanauages", &LanguageConfig::languageDatas)};
  return schema;
}

ConfigErrors LanguageConfig::InitData() {
  ConfigErrors errors;
  lanagerDic.clear();
  for (const LanauagesData& language : languageDatas) {
    // The first entry of a language wins; the texts of a repeated one are not looked at, so
    // duplicate keys inside it are not reported either.
    if (lanagerDic.count(language.Lanauage)) continue;
    std::unordered_map<std::string, std::string> texts;
    std::unordered_map<std::string, int> firstLine;
    for (const LanguageData& data : language.Item) {
      auto [it, added] = firstLine.emplace(data.key, data.SourceLine);
      // emplace keeps the earlier entry, so it->second is the line of the first use, and the first
      // text is the one that stays in the dictionary.
      if (!added) {
        // The file name is left empty because the table does not know it; TableChecker fills it
        // in.
        errors.push_back(ConfigError{"", data.SourceLine, "key",
                                     "\"" + data.key + "\" given twice in " + language.Lanauage + " (first on line " +
                                         std::to_string(it->second) + ")"});
        continue;
      }
      texts.emplace(data.key, data.value);
    }
    lanagerDic.emplace(language.Lanauage, std::move(texts));
  }
  return errors;
}

std::string LanguageConfig::CurrentLanguage() const {
  if (m_languageSource) return m_languageSource();
  return languageDatas.empty() ? std::string() : languageDatas.front().Lanauage;
}

std::string LanguageConfig::GetStrByKey(const std::string& key) const { return GetStrByKey(key, CurrentLanguage()); }

std::string LanguageConfig::GetStrByKey(const std::string& key, const std::string& language) const {
  auto dictionary = lanagerDic.find(language);
  if (dictionary == lanagerDic.end()) {
    CM_LOG_ERROR(kTag, "没此语言词典默认采用%s简体：%s", language.c_str(), key.c_str());
    if (languageDatas.empty()) return {};
    dictionary = lanagerDic.find(languageDatas.front().Lanauage);
    // Rows can be present while the dictionaries are still empty, before InitData has run, so the
    // second search is tested too.
    if (dictionary == lanagerDic.end()) return {};
  }
  auto text = dictionary->second.find(key);
  if (text == dictionary->second.end()) {
    CM_LOG_ERROR(kTag, "没此语言Key：%s", key.c_str());
    return {};
  }
  return ExpandLineBreaks(text->second);
}
