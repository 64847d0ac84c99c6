/*
 * Both public forms pass through one write path, which filters by the key mask, adds the name
 * prefix and picks the sink or the engine log.
 */
#include "game/services/XDebug.h"

#include "engine/scene/Log.h"

void XDebug::Log(std::string_view message, int key) { Write(false, message, key); }
void XDebug::LogError(std::string_view message, int key) { Write(true, message, key); }

void XDebug::AddKeyInfo(int key, const std::string& name) { keyDic[key] = name; }

void XDebug::Write(bool isError, std::string_view message, int key) {
  if ((key & curState) == 0) return;
  // Names are looked up by the whole key, so a combined key such as 3 needs its own entry even
  // when 1 and 2 are named.
  auto it = keyDic.find(key);
  std::string line = "[";
  line += it == keyDic.end() ? "NoName" : it->second;
  line += "]";
  line += message;
  if (logSink) {
    logSink(isError, line);
    return;
  }
  // Passing the line through "%s" keeps percent signs in a message from being read as format
  // specifiers.
  engine::Log(isError ? engine::LogLevel::Error : engine::LogLevel::Info, "XDEBUG", "%s", line.c_str());
}
