#pragma once
// Base of the managers that are plain objects: T::Instance() makes T on first use (its Init()
// runs once, after the instance is stored) and keeps it for the rest of the run.
//   class MyUserData : public Singletion<MyUserData> { ... };
#include <memory>

template <class T>
// Kept as spelt (docs/names.md): the base every plain singleton of the game names.
class Singletion {
 public:
  virtual ~Singletion() = default;

  static T& Instance() {
    if (!m_instance) {
      m_instance.reset(new T());
      m_instance->Init();
    }
    return *m_instance;
  }
  static bool HasInstance() { return m_instance != nullptr; }
  // Drops the instance so the next Instance() makes a fresh one (tests, a full restart).
  static void ResetInstance() { m_instance.reset(); }

  virtual void Init() {}

 protected:
  Singletion() = default;
  Singletion(const Singletion&) = delete;
  Singletion& operator=(const Singletion&) = delete;

  static inline std::unique_ptr<T> m_instance;
};
