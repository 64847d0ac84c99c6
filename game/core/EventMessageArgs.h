#pragma once
// The payload of an event: values by string key. Numbers keep the type they were stored with, so
// a "Count" stored as int reads back only as int. A disposed payload (every post disposes its
// payload when the handlers are done) is empty for good: reads give nothing, writes are ignored.
#include <any>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>

class EventMessageArgs {
 public:
  using Dictionary = std::unordered_map<std::string, std::any>;

  EventMessageArgs() : messages(std::make_shared<Dictionary>()) {}

  // Returns *this so a poster can fill a payload in one expression.
  EventMessageArgs& AddOrReplaceMessage(const std::string& key, std::any value);
  bool CheckMessage(const std::string& key) const;
  void RemoveMessage(const std::string& key);
  // The value of key, or an empty std::any when it is absent.
  std::any GetMessage(const std::string& key) const;
  // Typed read: T{} when absent (so 0 for numbers); throws std::bad_any_cast when the value is of
  // another type, which is a programmer error in the poster or the handler.
  template <class T>
  T GetMessage(const std::string& key) const {
    if (!messages) return T{};
    auto it = messages->find(key);
    if (it == messages->end()) return T{};
    return std::any_cast<T>(it->second);
  }
  // Shares msg's entries (no copy): a change through either payload shows in both.
  void CopyMessage(const EventMessageArgs& msg);
  // Clears the entries (for every payload sharing them) and drops them.
  void Dispose();
  bool IsDisposed() const { return messages == nullptr; }
  size_t Count() const { return messages ? messages->size() : 0; }

 private:
  std::shared_ptr<Dictionary> messages;
};
