#pragma once
// A fresh data folder under /tmp for one benchmark, removed with everything in it afterwards.
#include <stdlib.h>

#include <filesystem>
#include <string>
#include <system_error>

struct BenchDir {
  explicit BenchDir(const std::string& name) {
    std::string pattern = "/tmp/cm-bench-" + name + "-XXXXXX";
    if (const char* made = mkdtemp(pattern.data())) path = made;
  }
  ~BenchDir() {
    std::error_code ec;
    if (!path.empty()) std::filesystem::remove_all(path, ec);
  }
  BenchDir(const BenchDir&) = delete;
  BenchDir& operator=(const BenchDir&) = delete;
  std::filesystem::path path;
};
