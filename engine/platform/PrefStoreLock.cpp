#include "engine/platform/PrefStoreLock.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <system_error>

#include "engine/scene/Log.h"

namespace engine {

PrefStoreLock::PrefStoreLock(PrefStoreLock&& other) noexcept : m_dir(std::move(other.m_dir)), m_fd(other.m_fd) {
  other.m_fd = -1;
}

PrefStoreLock& PrefStoreLock::operator=(PrefStoreLock&& other) noexcept {
  if (this != &other) {
    if (m_fd >= 0) ::close(m_fd);
    m_dir = std::move(other.m_dir);
    m_fd = other.m_fd;
    other.m_fd = -1;
  }
  return *this;
}

PrefStoreLock::~PrefStoreLock() {
  if (m_fd >= 0) ::close(m_fd);
}

std::optional<PrefStoreLock> PrefStoreLock::Acquire(const std::filesystem::path& dir, std::string& error) {
  std::error_code ec;
  std::filesystem::create_directories(dir, ec);
  if (ec) {
    error = "cannot create the data folder " + dir.string() + ": " + ec.message();
    return std::nullopt;
  }
  const std::filesystem::path lockPath = dir / ".lock";
  int fd = ::open(lockPath.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0644);
  if (fd < 0 && (errno == EACCES || errno == EROFS || errno == EPERM)) {
    // flock works on a descriptor opened for reading, so an existing lock file still guards a
    // folder that has become read-only.
    fd = ::open(lockPath.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) {
      // Nobody can write this folder, so nobody can spoil it either; the store keeps the game's
      // values in memory.
      CM_LOG_WARN("STORE", "the data folder %s is read-only; running without its lock", dir.c_str());
      return PrefStoreLock(dir, -1);
    }
  }
  if (fd < 0) {
    error = "cannot use the data folder " + dir.string() + ": " + std::strerror(errno);
    return std::nullopt;
  }
  if (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
    const int code = errno;
    ::close(fd);
    if (code == EWOULDBLOCK) {
      error = "the data folder " + dir.string() + " is in use by another game process";
    } else {
      error = "cannot lock the data folder " + dir.string() + ": " + std::strerror(code);
    }
    return std::nullopt;
  }
  return PrefStoreLock(dir, fd);
}

}  // namespace engine
