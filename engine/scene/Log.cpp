/*
 * Formats a message on the stack and writes it to stderr as one line, unless its level is below
 * the shared threshold.
 */
#include "engine/scene/Log.h"

#include <atomic>
#include <cstdio>
#include <mutex>

namespace engine {
namespace {
std::atomic<LogLevel> g_level{LogLevel::Info};
std::mutex g_mutex;
const char* LevelName(LogLevel level) {
  switch (level) {
    case LogLevel::Debug: return "debug";
    case LogLevel::Info: return "info";
    case LogLevel::Warning: return "warning";
    case LogLevel::Error: return "error";
    default: return "";
  }
}
}  // namespace

void SetLogLevel(LogLevel level) { g_level = level; }
LogLevel GetLogLevel() { return g_level; }

void LogV(LogLevel level, const char* tag, const char* fmt, va_list args) {
  // With the threshold at None even errors are dropped, since 3 < 4.
  if (level < g_level.load()) return;
  char buffer[2048];
  // Longer text is cut to 2047 characters plus the terminating null.
  vsnprintf(buffer, sizeof buffer, fmt, args);
  // Formatting touches only local memory, so the lock covers just the write.
  std::lock_guard<std::mutex> lock(g_mutex);
  std::fprintf(stderr, "[%s] %s: %s\n", tag, LevelName(level), buffer);
}

void Log(LogLevel level, const char* tag, const char* fmt, ...) {
  va_list args;
  va_start(args, fmt);
  LogV(level, tag, fmt, args);
  va_end(args);
}

}  // namespace engine
