#pragma once
// Seeded mutations of the shipped assets (tables, constant data, layouts) and of a settings file,
// the way a careless edit or a damaged copy would change them: a value swapped for an odd one, a
// line deleted or doubled, a file cut short, a markup character dropped, an attribute or key
// misspelt. The same seed always gives the same list, so a failure can be replayed.
#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <random>
#include <sstream>
#include <string>
#include <vector>

namespace asset_mutations {

struct Mutation {
  std::string file;  // below the assets folder ("UI/UIWindow/UIMainPanel.xml"), or "settings.toml"
  std::string what;  // how it was changed, for messages
  std::string text;  // the whole changed file
};

inline std::string ReadAll(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream out;
  out << in.rdbuf();
  return out.str();
}

// A settings file that uses every key.
inline std::string ShippedSettings() {
  return "admin_url = \"http://127.0.0.1:9\"\n"
         "admin_access_key = \"local-key\"\n"
         "app_version = \"1.0.3\"\n"
         "package_id = \"com.cubemerge.game\"\n"
         "attribution = \"organic\"\n"
         "attribution_delay = 1.0\n"
         "rewarded_ad = \"reward\"\n"
         "interstitial_ad = \"show\"\n"
         "ad_seconds = 3.0\n";
}

// The files the game reads at start-up, below `assets`, in a fixed order.
inline std::vector<std::string> MutableFiles(const std::filesystem::path& assets) {
  std::vector<std::string> files;
  for (const char* dir : {"Config", "UI"}) {
    std::error_code ec;
    for (auto it = std::filesystem::recursive_directory_iterator(assets / dir, ec);
         !ec && it != std::filesystem::recursive_directory_iterator(); it.increment(ec)) {
      const std::string ext = it->path().extension().string();
      if (it->is_regular_file() && (ext == ".xml" || ext == ".asset"))
        files.push_back(std::filesystem::relative(it->path(), assets).generic_string());
    }
  }
  std::sort(files.begin(), files.end());
  return files;
}

class Mutator {
 public:
  explicit Mutator(uint32_t seed) : m_random(seed) {}

  // One change of `text`; false when the drawn kind found nothing to change.
  bool Mutate(std::string& text, std::string& what) {
    if (text.empty()) return false;
    switch (Pick(7)) {
      case 0: return SwapValue(text, what);
      case 1: return EditLine(text, what, false);
      case 2: return EditLine(text, what, true);
      case 3: {
        const size_t at = Pick(text.size());
        text.resize(at);
        what = "cut short at byte " + std::to_string(at);
        return true;
      }
      case 4: return DropMarkup(text, what);
      case 5: return MisspellName(text, what);
      default: return SwapValue(text, what);
    }
  }

  // `count` mutations of the files below `assets` and of the settings file, in a fixed order.
  std::vector<Mutation> Make(const std::filesystem::path& assets, int count) {
    const std::vector<std::string> files = MutableFiles(assets);
    std::vector<Mutation> out;
    for (int tries = 0; static_cast<int>(out.size()) < count && tries < count * 10; ++tries) {
      // One in eight is a settings file; the rest spread over the asset files.
      const bool settings = Pick(8) == 0;
      Mutation m;
      m.file = settings ? "settings.toml" : files[Pick(files.size())];
      m.text = settings ? ShippedSettings() : ReadAll(assets / m.file);
      if (Mutate(m.text, m.what)) out.push_back(std::move(m));
    }
    return out;
  }

 private:
  size_t Pick(size_t n) { return n == 0 ? 0 : std::uniform_int_distribution<size_t>(0, n - 1)(m_random); }

  // A quoted value or the value after " = " becomes an odd one.
  bool SwapValue(std::string& text, std::string& what) {
    static const char* const kOdd[] = {"0", "-1", "", "abc", "2147483648", "1e39", "0.5", "-0", "nan", "99999999999"};
    std::vector<std::pair<size_t, size_t>> spans;  // [begin, end) of values
    for (size_t at = text.find("=\""); at != std::string::npos; at = text.find("=\"", at + 2)) {
      const size_t end = text.find('"', at + 2);
      if (end != std::string::npos) spans.emplace_back(at + 2, end);
    }
    for (size_t at = text.find(" = "); at != std::string::npos; at = text.find(" = ", at + 3)) {
      const size_t end = text.find('\n', at + 3);
      if (end != std::string::npos) spans.emplace_back(at + 3, end);
    }
    if (spans.empty()) return false;
    const auto [b, e] = spans[Pick(spans.size())];
    const std::string odd = kOdd[Pick(std::size(kOdd))];
    what = "value \"" + text.substr(b, e - b) + "\" -> \"" + odd + "\"";
    text.replace(b, e - b, odd);
    return true;
  }

  bool EditLine(std::string& text, std::string& what, bool twice) {
    std::vector<size_t> starts = {0};
    for (size_t i = 0; i + 1 < text.size(); ++i)
      if (text[i] == '\n') starts.push_back(i + 1);
    const size_t n = Pick(starts.size());
    const size_t b = starts[n];
    const size_t e = n + 1 < starts.size() ? starts[n + 1] : text.size();
    const std::string line = text.substr(b, e - b);
    what = std::string(twice ? "line " : "deleted line ") + std::to_string(n + 1) + (twice ? " doubled" : "");
    if (twice)
      text.insert(e, line.empty() || line.back() != '\n' ? "\n" + line : line);
    else
      text.erase(b, e - b);
    return true;
  }

  bool DropMarkup(std::string& text, std::string& what) {
    std::vector<size_t> marks;
    for (size_t i = 0; i < text.size(); ++i)
      if (std::string_view("<>\"=/[]").find(text[i]) != std::string_view::npos) marks.push_back(i);
    if (marks.empty()) return false;
    const size_t at = marks[Pick(marks.size())];
    what = std::string("dropped '") + text[at] + "' at byte " + std::to_string(at);
    text.erase(at, 1);
    return true;
  }

  // An attribute or key name gets a stray letter.
  bool MisspellName(std::string& text, std::string& what) {
    std::vector<size_t> ends;
    for (size_t at = text.find("=\""); at != std::string::npos; at = text.find("=\"", at + 2)) ends.push_back(at);
    for (size_t at = text.find(" = "); at != std::string::npos; at = text.find(" = ", at + 3)) ends.push_back(at);
    if (ends.empty()) return false;
    const size_t at = ends[Pick(ends.size())];
    what = "name before byte " + std::to_string(at) + " misspelt";
    text.insert(at, "q");
    return true;
  }

  std::mt19937 m_random;
};

}  // namespace asset_mutations
