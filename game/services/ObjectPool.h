#pragma once
// A pool of one kind of object. The owner supplies how to create one (through a callback, so the
// creation may complete later) and how to dispose of one for good; the pool only parks objects
// first-in first-out and hands them out again. It never activates, resets or places them.
// Parked engine::WeakRef items whose target was destroyed meanwhile are dropped, never handed out.
#include <climits>
#include <deque>
#include <functional>
#include <memory>
#include <utility>

#include "engine/scene/WeakRef.h"

namespace pool_detail {
template <class T>
bool Alive(const T&) {
  return true;
}
template <class U>
bool Alive(const engine::WeakRef<U>& ref) {
  return static_cast<bool>(ref);
}
}  // namespace pool_detail

template <class T>
class ObjectPool {
 public:
  using Callback = std::function<void(T)>;
  using CreateFun = std::function<void(Callback)>;
  using DestroyFun = std::function<void(T)>;

  explicit ObjectPool(CreateFun create = nullptr, DestroyFun destroy = nullptr)
      : creatFun(std::move(create)), destroyFun(std::move(destroy)) {}

  // The oldest parked object, else a new one; T{} when there is no create function or the
  // creation did not call back at once.
  T Get() {
    if (T parked; TakeParked(parked)) return parked;
    if (!creatFun) return T{};
    // Shared, so a creation that calls back after Get has returned writes somewhere that lives.
    auto made = std::make_shared<T>();
    creatFun([made](T value) { *made = std::move(value); });
    return std::move(*made);
  }

  // Delivers the oldest parked object, else a new one (possibly later), to callback.
  void GetAsync(Callback callback) {
    if (!callback) return;
    if (T parked; TakeParked(parked)) {
      callback(std::move(parked));
      return;
    }
    if (creatFun) {
      creatFun(std::move(callback));
    } else {
      callback(T{});
    }
  }

  // Parks value, or destroys it when maxLimit objects are parked already.
  void Add(T value) {
    if (!pool_detail::Alive(value)) return;
    if (static_cast<long long>(pool.size()) < maxLimit) {
      pool.push_back(std::move(value));
    } else if (destroyFun) {
      destroyFun(std::move(value));
    }
  }

  // Applies to later Adds; objects parked already stay.
  void SetMaxLimit(int v) { maxLimit = v; }
  int GetMaxLimit() const { return maxLimit; }

  // Destroys every parked object, oldest first.
  void Clear() {
    std::deque<T> parked;
    parked.swap(pool);  // a destroy function may park again; those stay
    if (destroyFun)
      for (T& value : parked)
        if (pool_detail::Alive(value)) destroyFun(std::move(value));
  }

  size_t Count() const { return pool.size(); }

 private:
  bool TakeParked(T& out) {
    while (!pool.empty()) {
      T value = std::move(pool.front());
      pool.pop_front();
      if (pool_detail::Alive(value)) {
        out = std::move(value);
        return true;
      }
    }
    return false;
  }

  int maxLimit = INT_MAX;
  std::deque<T> pool;
  CreateFun creatFun;
  DestroyFun destroyFun;
};
