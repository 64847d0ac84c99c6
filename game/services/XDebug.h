#pragma once
// Developer logging by integer key: a message is written only when its key shares a bit with the
// key mask (0 writes nothing, -1 everything), as "[<key name>]<message>" ("NoName" for a key that
// has no name). Lines go to the engine log on stderr unless a sink is set.
#include <functional>
#include <map>
#include <sstream>
#include <string>
#include <string_view>
#include <type_traits>

class XDebug {
 public:
  XDebug() = delete;

  static void Log(std::string_view message, int key);
  static void LogError(std::string_view message, int key);
  template <class T, class = std::enable_if_t<!std::is_convertible_v<const T&, std::string_view>>>
  static void Log(const T& message, int key) {
    if (key & curState) Log(ToText(message), key);
  }
  template <class T, class = std::enable_if_t<!std::is_convertible_v<const T&, std::string_view>>>
  static void LogError(const T& message, int key) {
    if (key & curState) LogError(ToText(message), key);
  }

  static void AddKeyInfo(int key, const std::string& name);
  static void SetState(int mask) { curState = mask; }
  static int GetState() { return curState; }
  // Forgets the key names (tests).
  static void ClearKeys() { keyDic.clear(); }

  // Where lines go; null restores the engine log. isError: the LogError form.
  using Sink = std::function<void(bool isError, const std::string& line)>;
  static void SetSink(Sink sink) { logSink = std::move(sink); }

 private:
  template <class T>
  static std::string ToText(const T& message) {
    std::ostringstream out;
    out << message;
    return out.str();
  }
  static void Write(bool isError, std::string_view message, int key);

  static inline std::map<int, std::string> keyDic;
  static inline int curState = 0;
  static inline Sink logSink;
};
