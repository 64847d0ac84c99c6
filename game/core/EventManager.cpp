/*
 * Keeps one table from event name to handler chain and delivers posts by walking a copy of the
 * chain. Registering, unregistering and posting all drop handlers whose target is gone, and a name
 * whose chain is found empty after removal or delivery leaves the table.
 */
#include "game/core/EventManager.h"

#include <algorithm>

// The transparent std::less<> lets find() take a string_view directly; a std::string is built only
// when a new name is added.
std::map<std::string, EventManager::Chain, std::less<>>& EventManager::Table() {
  static std::map<std::string, Chain, std::less<>> table;
  return table;
}

// Handlers of destroyed targets leave their chains, so that an object later made at the same
// address can register the same method again.
void EventManager::Prune(Chain& chain) {
  chain.erase(std::remove_if(chain.begin(), chain.end(), [](const Entry& e) { return !e.Alive(); }), chain.end());
}

void EventManager::Register(std::string_view eventKey, Entry entry) {
  auto& table = Table();
  auto it = table.find(eventKey);
  if (it == table.end()) it = table.emplace(std::string(eventKey), Chain()).first;
  Chain& chain = it->second;
  Prune(chain);
  for (const Entry& e : chain)
    if (e.Same(entry)) return;
  chain.push_back(std::move(entry));
}

void EventManager::Unregister(std::string_view eventKey, const Entry& entry) {
  auto& table = Table();
  auto it = table.find(eventKey);
  if (it == table.end()) return;
  Chain& chain = it->second;
  Prune(chain);
  // Searches from the newest entry back. With three entries i takes 2, 1, 0; with none the body is
  // skipped, so the unsigned index is never used after it wraps.
  for (size_t i = chain.size(); i-- > 0;)
    if (chain[i].Same(entry)) {
      chain.erase(chain.begin() + static_cast<std::ptrdiff_t>(i));
      break;
    }
  if (chain.empty()) table.erase(it);
}

void EventManager::RegisterEvent(std::string_view eventKey, Function function) {
  if (!function) return;
  Entry e;
  e.function = function;
  // A plain function leaves identity null and the method bytes zero, so Same() tells such entries
  // apart by the function pointer alone.
  e.invoke = [](const Entry& entry, EventMessageArgs& args) { entry.function(args); };
  Register(eventKey, std::move(e));
}

void EventManager::UnregisterEvent(std::string_view eventKey, Function function) {
  if (!function) return;
  // No invoke is set because this entry serves only for comparison, and Same() does not look at
  // invoke.
  Entry e;
  e.function = function;
  Unregister(eventKey, e);
}

void EventManager::PostEvent(std::string_view eventKey, EventMessageArgs* args, bool dispose) {
  EventMessageArgs empty;
  if (!args) args = &empty;
  auto& table = Table();
  if (auto it = table.find(eventKey); it != table.end()) {
    // The chain as it stood when the post began: handlers may register and unregister freely.
    const Chain snapshot = it->second;
    // Alive() is asked just before each call, not once up front, because an earlier handler of
    // this same post may have destroyed a later one's target.
    for (const Entry& e : snapshot)
      if (e.Alive()) e.invoke(e, *args);
    // The name is looked up afresh: a handler may have unregistered the last entry and erased the
    // name, which would leave the first iterator dangling.
    if (auto again = table.find(eventKey); again != table.end()) {
      Prune(again->second);
      if (again->second.empty()) table.erase(again);
    }
  }
  // Runs even when nobody listens, but is skipped when a handler throws, so the payload then keeps
  // its entries.
  if (dispose) args->Dispose();
}

bool EventManager::HasEvent(std::string_view eventKey) {
  auto& table = Table();
  auto it = table.find(eventKey);
  if (it == table.end()) return false;
  Prune(it->second);
  if (it->second.empty()) {
    table.erase(it);
    return false;
  }
  return true;
}

// Counts without pruning, so a chain holding only dead handlers gives 0 here while its name stays
// in the table.
size_t EventManager::HandlerCount(std::string_view eventKey) {
  auto& table = Table();
  auto it = table.find(eventKey);
  if (it == table.end()) return 0;
  size_t n = 0;
  for (const Entry& e : it->second) n += e.Alive() ? 1 : 0;
  return n;
}
