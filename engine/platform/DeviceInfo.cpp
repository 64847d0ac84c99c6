/*
 * Works out the game's language name and a lasting device id. The constructor settles the language
 * once, from the given setting or else from the locale variables through LanguageFromLocale. The
 * id is made only when first asked for: it is read from the data folder if a valid one is there,
 * otherwise created and saved, and then kept in memory.
 */
#include "engine/platform/DeviceInfo.h"

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <fstream>
#include <random>
#include <sstream>

#include "engine/scene/Log.h"

namespace engine {

namespace {
struct LangEntry {
  const char* code;
  const char* name;
};
// ISO 639 codes to the game's language names.
const LangEntry kLanguages[] = {
    {"af", "Afrikaans"}, {"ar", "Arabic"},     {"eu", "Basque"},    {"be", "Belarusian"}, {"bg", "Bulgarian"},
    {"ca", "Catalan"},   {"cs", "Czech"},      {"da", "Danish"},    {"nl", "Dutch"},      {"en", "English"},
    {"et", "Estonian"},  {"fo", "Faroese"},    {"fi", "Finnish"},   {"fr", "French"},     {"de", "German"},
    {"el", "Greek"},     {"he", "Hebrew"},     {"iw", "Hebrew"},    {"hu", "Hungarian"},  {"is", "Icelandic"},
    {"id", "Indonesian"}, {"in", "Indonesian"}, {"it", "Italian"},  {"ja", "Japanese"},   {"ko", "Korean"},
    {"lv", "Latvian"},   {"lt", "Lithuanian"}, {"nb", "Norwegian"}, {"nn", "Norwegian"},  {"no", "Norwegian"},
    {"pl", "Polish"},    {"pt", "Portuguese"}, {"ro", "Romanian"},  {"ru", "Russian"},    {"sh", "SerboCroatian"},
    {"sr", "SerboCroatian"}, {"hr", "SerboCroatian"}, {"sk", "Slovak"}, {"sl", "Slovenian"}, {"es", "Spanish"},
    {"sv", "Swedish"},   {"th", "Thai"},       {"tr", "Turkish"},   {"uk", "Ukrainian"},  {"vi", "Vietnamese"},
    {"hi", "Hindi"},
};
// Names that LanguageFromLocale can return although the table above lacks them, so that
// IsLanguageName accepts them too.
const char* const kExtraNames[] = {"Chinese", "ChineseSimplified", "ChineseTraditional", "Unknown"};

std::string Lower(std::string_view s) {
  std::string out(s);
  // The cast matters: tolower is undefined for negative values, which a plain char may hold for
  // non-ASCII bytes.
  for (char& c : out) c = char(std::tolower(static_cast<unsigned char>(c)));
  return out;
}

std::optional<std::string> ProcessEnvLookup(const char* name) {
  const char* v = std::getenv(name);
  if (!v) return std::nullopt;
  return std::string(v);
}
}  // namespace

std::string DeviceInfo::LanguageFromLocale(std::string_view locale) {
  // "ll_CC.codeset@modifier"; also accept "ll-CC" and script tags ("zh-Hant").
  std::string s = Lower(locale);
  if (size_t at = s.find_first_of(".@"); at != std::string::npos) s.resize(at);
  // No locale at all means English, whereas a code missing from the table ends as "Unknown".
  if (s.empty() || s == "c" || s == "posix") return "English";
  std::replace(s.begin(), s.end(), '-', '_');
  // "de_DE.UTF-8" is "de_de" by now and splits into lang "de" and rest "de", which gives German.
  std::string lang = s.substr(0, s.find('_'));
  std::string rest = s.size() > lang.size() ? s.substr(lang.size() + 1) : std::string();
  if (lang == "zh") {
    // A script is searched for anywhere in the rest, but a region must be all of it. So
    // "zh-Hans-HK", with rest "hans_hk", comes out as simplified.
    if (rest.find("hant") != std::string::npos || rest == "tw" || rest == "hk" || rest == "mo")
      return "ChineseTraditional";
    if (rest.find("hans") != std::string::npos || rest == "cn" || rest == "sg") return "ChineseSimplified";
    return "Chinese";
  }
  for (const LangEntry& e : kLanguages)
    if (lang == e.code) return e.name;
  return "Unknown";
}

bool DeviceInfo::IsLanguageName(std::string_view name) {
  for (const LangEntry& e : kLanguages)
    if (name == e.name) return true;
  for (const char* n : kExtraNames)
    if (name == n) return true;
  return false;
}

std::string DeviceInfo::NewUuid() {
  std::random_device rd;
  uint8_t b[16];
  for (int i = 0; i < 16; i += 4) {
    uint32_t v = rd();
    for (int k = 0; k < 4; ++k) b[i + k] = uint8_t(v >> (8 * k));
  }
  // Stamps the version 4 and variant bits of a random UUID over the random ones: 0xAB becomes 0x4B
  // here, and 0xFF becomes 0xBF in byte 8.
  b[6] = uint8_t((b[6] & 0x0F) | 0x40);
  b[8] = uint8_t((b[8] & 0x3F) | 0x80);
  static const char* hex = "0123456789abcdef";
  std::string out;
  for (int i = 0; i < 16; ++i) {
    // Hyphens before these bytes give groups of 8, 4, 4, 4 and 12 digits, 36 characters in all,
    // with hyphens at the positions IsUuid checks.
    if (i == 4 || i == 6 || i == 8 || i == 10) out.push_back('-');
    out.push_back(hex[b[i] >> 4]);
    out.push_back(hex[b[i] & 15]);
  }
  return out;
}

// Checks the layout only: any version is accepted, and so are capital digits, which the caller
// lowers.
bool DeviceInfo::IsUuid(std::string_view t) {
  if (t.size() != 36) return false;
  for (size_t i = 0; i < t.size(); ++i) {
    if (i == 8 || i == 13 || i == 18 || i == 23) {
      if (t[i] != '-') return false;
    } else if (!std::isxdigit(static_cast<unsigned char>(t[i]))) {
      return false;
    }
  }
  return true;
}

DeviceInfo::DeviceInfo(DeviceInfoDesc desc) : m_desc(std::move(desc)) {
  if (!m_desc.env) m_desc.env = ProcessEnvLookup;
  if (m_desc.language && !m_desc.language->empty()) {
    // Stored as given, without a check against IsLanguageName.
    m_language = *m_desc.language;
  } else {
    std::string locale;
    // The first non-empty variable decides, even when its language is unknown; later ones are not
    // consulted.
    for (const char* var : {"LC_ALL", "LC_MESSAGES", "LANG"})
      if (auto v = m_desc.env(var); v && !v->empty()) {
        locale = *v;
        break;
      }
    m_language = LanguageFromLocale(locale);
  }
}

const std::string& DeviceInfo::GetDeviceUniqueIdentifier() {
  if (!m_deviceId.empty()) return m_deviceId;
  std::error_code ec;
  const std::filesystem::path file = m_desc.dataDir / "device_id";
  if (!m_desc.dataDir.empty()) {
    std::ifstream in(file);
    std::string line;
    if (in && std::getline(in, line)) {
      while (!line.empty() && std::isspace(static_cast<unsigned char>(line.back()))) line.pop_back();
      // Trailing whitespace is gone by now, so a line ending in a carriage return still passes.
      // Anything else that fails is replaced by a new id.
      if (IsUuid(line)) {
        m_deviceId = Lower(line);
        return m_deviceId;
      }
      CM_LOG_WARN("DEVICE", "[%s] is not a device id; making a new one", file.string().c_str());
    }
  }
  m_deviceId = NewUuid();
  // Without a data folder nothing is read or written, and the id lasts as long as this object.
  if (m_desc.dataDir.empty()) return m_deviceId;
  // Written beside and renamed over, so a crash never leaves half an id behind.
  const std::filesystem::path tmp = m_desc.dataDir / "device_id.tmp";
  {
    // The enclosing block closes the stream, and so flushes it, before the rename.
    std::ofstream out(tmp, std::ios::trunc);
    out << m_deviceId << "\n";
    if (!out) {
      CM_LOG_WARN("DEVICE", "[%s] cannot be written; the device id lasts for this run only", tmp.string().c_str());
      return m_deviceId;
    }
  }
  // A failed rename is only logged; the new id still serves for this run.
  std::filesystem::rename(tmp, file, ec);
  if (ec) CM_LOG_WARN("DEVICE", "[%s] cannot be written (%s)", file.string().c_str(), ec.message().c_str());
  return m_deviceId;
}

}  // namespace engine
