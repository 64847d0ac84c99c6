/*
 * Owns a folder under the system's temporary directory, made by the constructor and deleted with
 * its contents by the destructor. Read, Write and Replace take paths relative to it, and Replace
 * rewrites the whole file through the other two.
 */
#pragma once
// A throw-away copy of the shipped assets (or an empty folder) for tests that edit files.
#include <filesystem>
#include <algorithm>
#include <fstream>
#include <random>
#include <sstream>
#include <string>

class TempAssets {
 public:
  explicit TempAssets(bool copyShipped) {
    // The random number keeps test processes that run at the same time out of each other's folder.
    m_root = std::filesystem::temp_directory_path() / ("cm_config_" + std::to_string(std::random_device{}()));
    std::filesystem::create_directories(m_root);
    if (copyShipped)
      std::filesystem::copy(std::filesystem::path(CUBEMERGE_SOURCE_DIR) / "assets" / "Config", m_root / "Config",
                            std::filesystem::copy_options::recursive);
  }
  ~TempAssets() { std::filesystem::remove_all(m_root); }
  // A copy would share the root, and the first of the two to be destroyed would delete it under
  // the other.
  TempAssets(const TempAssets&) = delete;
  TempAssets& operator=(const TempAssets&) = delete;

  const std::filesystem::path& Root() const { return m_root; }
  std::filesystem::path Path(const std::string& relative) const { return m_root / relative; }

  std::string Read(const std::string& relative) const {
    // Binary mode keeps line endings as they are, here and in Write, so an edit changes nothing
    // but the replaced text.
    std::ifstream in(Path(relative), std::ios::binary);
    std::ostringstream out;
    out << in.rdbuf();
    return out.str();
  }
  void Write(const std::string& relative, const std::string& text) const {
    std::filesystem::create_directories(Path(relative).parent_path());
    // The unnamed stream is closed at the end of the statement, so a read that follows sees the
    // full text.
    std::ofstream(Path(relative), std::ios::binary) << text;
  }
  // Replaces the first occurrence of from; returns the 1-based line it was on (0 if absent).
  int Replace(const std::string& relative, const std::string& from, const std::string& to) const {
    std::string text = Read(relative);
    const size_t at = text.find(from);
    if (at == std::string::npos) return 0;
    const int line = 1 + static_cast<int>(std::count(text.begin(), text.begin() + static_cast<std::ptrdiff_t>(at), '\n'));
    text.replace(at, from.size(), to);
    Write(relative, text);
    return line;
  }

 private:
  std::filesystem::path m_root;
};
