/*
 * Checks an address, records it and then, depending on the mode, either stops there or starts a
 * program for it. OpenUrl filters first, so a rejected address never enters the list; it then
 * reads the mode and appends in one locked step, and launches with the mutex released. With no
 * launcher set SDL takes the address; otherwise Launch forks twice and learns of a failed exec
 * through a pipe. Mode, list and launcher name live in function-local statics, created on first
 * use.
 */
#include "engine/platform/OpenUrl.h"

#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <SDL2/SDL.h>

#include <cctype>
#include <cerrno>
#include <deque>
#include <mutex>
#include <string>

#include "engine/scene/Log.h"

namespace engine {

namespace {
std::string& Launcher() {
  static std::string program;
  return program;
}

// The mutex guards both the mode and the list.
struct UrlLog {
  std::mutex mutex;
  UrlOpening mode = UrlOpening::Browser;
  std::deque<std::string> opened;
};

UrlLog& Log() {
  static UrlLog log;
  return log;
}

// The start of an address as a log line may show it: printable ASCII only.
std::string Printable(std::string_view url) {
  std::string out;
  for (char c : url.substr(0, 80)) {
    const unsigned char u = static_cast<unsigned char>(c);
    out.push_back(u > 0x20 && u < 0x7F ? c : '?');
  }
  if (url.size() > 80) out += "...";
  return out;
}

OpenUrlResult Launch(const std::string& url, const std::string& program);

bool StartsWithNoCase(std::string_view s, std::string_view prefix) {
  if (s.size() < prefix.size()) return false;
  for (size_t i = 0; i < prefix.size(); ++i)
    if (std::tolower(static_cast<unsigned char>(s[i])) != prefix[i]) return false;
  return true;
}
}  // namespace

void SetUrlLauncher(std::string program) { Launcher() = std::move(program); }

void SetUrlOpening(UrlOpening mode) {
  std::lock_guard<std::mutex> lock(Log().mutex);
  Log().mode = mode;
}

std::vector<std::string> DrainOpenedUrls() {
  std::lock_guard<std::mutex> lock(Log().mutex);
  std::vector<std::string> out(Log().opened.begin(), Log().opened.end());
  Log().opened.clear();
  return out;
}

bool IsOpenableUrl(std::string_view url) {
  if (url.size() > 8192) return false;
  size_t rest = 0;
  if (StartsWithNoCase(url, "https://")) rest = 8;
  else if (StartsWithNoCase(url, "http://")) rest = 7;
  else return false;
  if (url.size() == rest) return false;  // no host
  if (url[rest] == '/' || url[rest] == '?' || url[rest] == '#') return false;
  for (char c : url) {
    unsigned char u = static_cast<unsigned char>(c);
    // Bytes from 0x80 up pass, so unescaped UTF-8 is accepted.
    if (u <= 0x20 || u == 0x7F) return false;
  }
  return true;
}

OpenUrlResult OpenUrl(std::string_view urlView) {
  if (!IsOpenableUrl(urlView)) {
    CM_LOG_WARN("URL", "refusing to open an address that is not http(s): %s", Printable(urlView).c_str());
    return OpenUrlResult::Rejected;
  }
  const std::string url(urlView);
  UrlOpening mode;
  {
    std::lock_guard<std::mutex> lock(Log().mutex);
    mode = Log().mode;
    // Recorded before the launch, so an address whose browser fails to start is listed as well.
    Log().opened.push_back(url);
    while (Log().opened.size() > kMaxRecordedUrls) Log().opened.pop_front();
  }
  if (mode == UrlOpening::Record) {
    CM_LOG_INFO("URL", "headless: recorded %s instead of opening it", Printable(url).c_str());
    return OpenUrlResult::Opened;
  }
  const std::string program = Launcher();
  if (program.empty()) {
    if (SDL_OpenURL(url.c_str()) != 0) {
      CM_LOG_WARN("URL", "cannot open the browser: %s", SDL_GetError());
      return OpenUrlResult::Failed;
    }
    return OpenUrlResult::Opened;
  }
  return Launch(url, program);
}

namespace {
OpenUrlResult Launch(const std::string& url, const std::string& program) {
  int devnull = ::open("/dev/null", O_WRONLY | O_CLOEXEC);
  // The exec-failure pipe closes on a successful exec, so an empty read means the browser runs.
  int report[2] = {-1, -1};
  // Without the pipe the launch still goes ahead, but a failed exec then goes unnoticed.
  if (::pipe2(report, O_CLOEXEC) != 0) report[0] = report[1] = -1;
  pid_t child = ::fork();
  if (child < 0) {
    if (devnull >= 0) ::close(devnull);
    if (report[0] >= 0) {
      ::close(report[0]);
      ::close(report[1]);
    }
    CM_LOG_WARN("URL", "cannot start the browser (fork failed)");
    return OpenUrlResult::Failed;
  }
  if (child == 0) {
    // Fork again so the browser is nobody's zombie; the middle process exits at once.
    pid_t grandchild = ::fork();
    // 127 tells the parent that the second fork failed.
    if (grandchild != 0) ::_exit(grandchild < 0 ? 127 : 0);
    // The copies made by dup2 do not inherit close-on-exec, so they survive the exec while devnull
    // itself closes.
    if (devnull >= 0) {
      ::dup2(devnull, STDOUT_FILENO);
      ::dup2(devnull, STDIN_FILENO);
    }
    const char* argv[] = {program.c_str(), url.c_str(), nullptr};
    ::execvp(program.c_str(), const_cast<char* const*>(argv));
    int err = errno;
    if (report[1] >= 0) {
      ssize_t ignored = ::write(report[1], &err, sizeof(err));
      (void)ignored;
    }
    ::_exit(127);
  }
  if (devnull >= 0) ::close(devnull);
  // The parent's write end must close before the read below, which would otherwise never see end
  // of file.
  if (report[1] >= 0) ::close(report[1]);
  int status = 0;
  while (::waitpid(child, &status, 0) < 0 && errno == EINTR) {
  }
  bool execFailed = false;
  if (report[0] >= 0) {
    int err = 0;
    ssize_t n;
    while ((n = ::read(report[0], &err, sizeof(err))) < 0 && errno == EINTR) {
    }
    // A failed exec sends its errno, so n is 4 with a 4-byte int; a successful one gives 0.
    execFailed = n > 0;
    ::close(report[0]);
  }
  if (!WIFEXITED(status) || WEXITSTATUS(status) != 0 || execFailed) {
    CM_LOG_WARN("URL", "cannot start the browser (%s)", program.c_str());
    return OpenUrlResult::Failed;
  }
  return OpenUrlResult::Opened;
}
}  // namespace

}  // namespace engine
