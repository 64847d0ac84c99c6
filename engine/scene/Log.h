#pragma once
// Tagged logging to stderr. Standard output belongs to the automation protocol, so nothing in
// the engine or the game ever writes there.
#include <cstdarg>

namespace engine {

enum class LogLevel { Debug = 0, Info = 1, Warning = 2, Error = 3, None = 4 };

// Messages below this level are dropped. Default Info; tests may raise it to keep output quiet.
void SetLogLevel(LogLevel level);
LogLevel GetLogLevel();

// printf-style; `tag` names the subsystem ("SCENE", "STORE", ...). Thread-safe.
void Log(LogLevel level, const char* tag, const char* fmt, ...) __attribute__((format(printf, 3, 4)));
void LogV(LogLevel level, const char* tag, const char* fmt, va_list args);

}  // namespace engine

#define CM_LOG_DEBUG(tag, ...) ::engine::Log(::engine::LogLevel::Debug, tag, __VA_ARGS__)
#define CM_LOG_INFO(tag, ...) ::engine::Log(::engine::LogLevel::Info, tag, __VA_ARGS__)
#define CM_LOG_WARN(tag, ...) ::engine::Log(::engine::LogLevel::Warning, tag, __VA_ARGS__)
#define CM_LOG_ERROR(tag, ...) ::engine::Log(::engine::LogLevel::Error, tag, __VA_ARGS__)
