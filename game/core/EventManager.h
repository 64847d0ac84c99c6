#pragma once
// The game's event bus: an event name maps to a chain of handlers, and a post calls every handler
// of the chain, in registration order, inside the poster's call.
//
// Handlers are (target, method) pairs, so the pair that registered is the pair that unregisters:
//   EventManager::RegisterEvent(EventKey::UpdateCoin, this, &UIMainPanel::OnUpdateCoin);
//   EventManager::UnregisterEvent(EventKey::UpdateCoin, this, &UIMainPanel::OnUpdateCoin);
// A target that is an engine Component or SceneObject is watched: once it has been destroyed its
// handlers are never called again and drop out of their chains. Other targets must unregister
// before they go away. Everything runs on the main thread.
#include <cstddef>
#include <cstring>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeindex>
#include <vector>

#include "engine/scene/WeakRef.h"
#include "game/core/EventMessageArgs.h"

class EventManager {
 public:
  using Function = void (*)(EventMessageArgs&);

  // A handler equal to one already in the chain (same target and method) is not added again.
  template <class T, class C>
  static void RegisterEvent(std::string_view eventKey, T* target, void (C::*method)(EventMessageArgs&)) {
    if (target) Register(eventKey, MakeEntry(target, method));
  }
  static void RegisterEvent(std::string_view eventKey, Function function);

  // Removes the last equal handler; the name goes when its chain is empty. Unknown ones are ignored.
  template <class T, class C>
  static void UnregisterEvent(std::string_view eventKey, T* target, void (C::*method)(EventMessageArgs&)) {
    if (target) Unregister(eventKey, MakeEntry(target, method));
  }
  static void UnregisterEvent(std::string_view eventKey, Function function);

  // Calls the chain as it stands when the post begins (handlers added meanwhile wait for the next
  // post; handlers removed meanwhile are still called, unless their target has been destroyed).
  // args may be null (an empty payload is used). With dispose the payload is disposed afterwards,
  // so a handler must not keep it. An exception from a handler ends the delivery and reaches the
  // poster.
  static void PostEvent(std::string_view eventKey, EventMessageArgs* args = nullptr, bool dispose = true);
  static void PostEvent(std::string_view eventKey, EventMessageArgs& args, bool dispose = true) {
    PostEvent(eventKey, &args, dispose);
  }

  // Whether the name has a chain, and how many live handlers it holds.
  static bool HasEvent(std::string_view eventKey);
  static size_t HandlerCount(std::string_view eventKey);

 private:
  struct Entry {
    const void* identity = nullptr;  // the target as the method's class sees it; null for functions
    void* object = nullptr;
    std::type_index type = typeid(void);
    alignas(void*) unsigned char method[2 * sizeof(void*)] = {};
    Function function = nullptr;
    void (*invoke)(const Entry&, EventMessageArgs&) = nullptr;
    bool watched = false;
    std::weak_ptr<char> life;

    bool Alive() const { return !watched || !life.expired(); }
    bool Same(const Entry& other) const {
      return identity == other.identity && type == other.type && function == other.function &&
             std::memcmp(method, other.method, sizeof method) == 0;
    }
  };

  template <class T, class C>
  static Entry MakeEntry(T* target, void (C::*method)(EventMessageArgs&)) {
    static_assert(std::is_base_of_v<C, T>, "the handler must be a method of the target's class");
    using Method = void (C::*)(EventMessageArgs&);
    static_assert(sizeof(Method) <= sizeof(Entry::method), "member function pointer too large");
    Entry e;
    C* self = static_cast<C*>(target);
    e.identity = self;
    e.object = self;
    e.type = std::type_index(typeid(C));
    std::memcpy(e.method, &method, sizeof method);
    e.invoke = [](const Entry& entry, EventMessageArgs& args) {
      Method m;
      std::memcpy(&m, entry.method, sizeof m);
      (static_cast<C*>(entry.object)->*m)(args);
    };
    if constexpr (std::is_base_of_v<engine::Tracked, T>) {
      e.watched = true;
      e.life = static_cast<const engine::Tracked*>(target)->GetLifeToken();
    }
    return e;
  }

  using Chain = std::vector<Entry>;
  // The table lives for the whole run; made on first use so static initialisation order never matters.
  static std::map<std::string, Chain, std::less<>>& Table();
  static void Prune(Chain& chain);
  static void Register(std::string_view eventKey, Entry entry);
  static void Unregister(std::string_view eventKey, const Entry& entry);
};
