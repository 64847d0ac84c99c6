#pragma once
// The data folder belongs to one game process at a time: a second game on the same folder would
// interleave its writes with the first and undo the player's progress. Acquire takes an advisory
// lock (flock on DIR/.lock) that the kernel drops when the process ends, however it ends.
#include <filesystem>
#include <optional>
#include <string>

namespace engine {

class PrefStoreLock {
 public:
  PrefStoreLock(PrefStoreLock&& other) noexcept;
  PrefStoreLock& operator=(PrefStoreLock&& other) noexcept;
  PrefStoreLock(const PrefStoreLock&) = delete;
  PrefStoreLock& operator=(const PrefStoreLock&) = delete;
  ~PrefStoreLock();

  // Creates the folder if missing and locks it. On failure returns nullopt and sets `error` to a
  // one-line message for the player ("... is in use by another game process").
  static std::optional<PrefStoreLock> Acquire(const std::filesystem::path& dir, std::string& error);

  const std::filesystem::path& Folder() const { return m_dir; }

 private:
  PrefStoreLock(std::filesystem::path dir, int fd) : m_dir(std::move(dir)), m_fd(fd) {}
  std::filesystem::path m_dir;
  int m_fd = -1;
};

}  // namespace engine
