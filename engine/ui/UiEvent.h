#pragma once
// A list of listeners invoked together (a button's onClick, a toggle's onValueChanged). Listeners
// may add or remove listeners while being invoked; those changes apply from the next Invoke.
#include <cstdint>
#include <functional>
#include <utility>
#include <vector>

namespace engine::ui {

using ListenerId = uint64_t;

template <class... Args>
class UiEvent {
 public:
  using Listener = std::function<void(Args...)>;

  ListenerId AddListener(Listener listener) {
    const ListenerId id = ++m_nextId;
    m_listeners.push_back({id, std::move(listener)});
    return id;
  }
  void RemoveListener(ListenerId id) {
    for (auto it = m_listeners.begin(); it != m_listeners.end(); ++it)
      if (it->id == id) {
        m_listeners.erase(it);
        return;
      }
  }
  void RemoveAllListeners() { m_listeners.clear(); }
  size_t GetListenerCount() const { return m_listeners.size(); }

  void Invoke(Args... args) const {
    if (m_listeners.empty()) return;
    const std::vector<Entry> snapshot = m_listeners;
    for (const Entry& e : snapshot)
      if (e.listener) e.listener(args...);
  }

 private:
  struct Entry {
    ListenerId id;
    Listener listener;
  };
  std::vector<Entry> m_listeners;
  ListenerId m_nextId = 0;
};

}  // namespace engine::ui
