#pragma once
// Weak references to scene objects and components. A WeakRef reads as empty once its target has
// been destroyed (at the end of the frame in which Destroy was called), so a stored reference can
// never dangle. Holders test it before every use: `if (auto* p = ref.Get()) ...`.
#include <memory>

namespace engine {

// Base of everything a WeakRef may point at; owns the token the references watch.
class Tracked {
 public:
  Tracked() : m_lifeToken(std::make_shared<char>(0)) {}
  Tracked(const Tracked&) = delete;
  Tracked& operator=(const Tracked&) = delete;
  virtual ~Tracked() = default;
  const std::shared_ptr<char>& GetLifeToken() const { return m_lifeToken; }

 private:
  std::shared_ptr<char> m_lifeToken;
};

template <class T>
class WeakRef {
 public:
  WeakRef() = default;
  WeakRef(std::nullptr_t) {}
  WeakRef(T* target) { Reset(target); }  // NOLINT: implicit by design, like a pointer

  template <class U>
  WeakRef(const WeakRef<U>& other) : WeakRef(static_cast<T*>(other.Get())) {}

  void Reset(T* target = nullptr) {
    m_target = target;
    m_token = target ? std::weak_ptr<char>(static_cast<const Tracked*>(target)->GetLifeToken())
                     : std::weak_ptr<char>();
  }
  T* Get() const { return m_token.expired() ? nullptr : m_target; }
  T* operator->() const { return Get(); }
  T& operator*() const { return *Get(); }
  explicit operator bool() const { return Get() != nullptr; }
  bool operator==(const WeakRef& other) const { return Get() == other.Get(); }
  bool operator==(const T* other) const { return Get() == other; }

 private:
  T* m_target = nullptr;
  std::weak_ptr<char> m_token;
};

}  // namespace engine
