#pragma once
// A typed key-value store as the persistent values see it. PrefsStorage is the game's one
// implementation; tests may bring their own.
#include <cstdint>
#include <functional>
#include <string>

class StorageBase {
 public:
  virtual ~StorageBase() = default;
  virtual void SetInt(const std::string& key, int32_t v) = 0;
  virtual void SetFloat(const std::string& key, float v) = 0;
  virtual void SetSrting(const std::string& key, const std::string& v) = 0;
  virtual int32_t GetInt(const std::string& key, int32_t def) = 0;
  virtual float GetFloat(const std::string& key, float def) = 0;
  // The empty string when the key is missing and no default is given: every caller takes the
  // empty string to mean that nothing was ever stored.
  virtual std::string GetSrting(const std::string& key, const std::string& def) = 0;
  virtual void Delete(const std::string& key) = 0;
  // Flush to permanent storage.
  virtual void Save() = 0;

  // The transaction scope (StoreTransaction is the way to open one): changes between Begin and
  // the outermost Commit reach the file together; Commit is false when they could not and were
  // undone. Persistent objects keep their own copy of their value, so for a change made inside a
  // scope they hand the store a callback for its end (false: put the old copy back), run newest
  // first. A store without scopes writes every change at once and runs the callback at once.
  virtual void BeginTransaction() {}
  virtual bool CommitTransaction() { return true; }
  virtual bool InTransaction() const { return false; }
  virtual void AtScopeEnd(std::function<void(bool committed)> end) {
    if (end) end(true);
  }
};
