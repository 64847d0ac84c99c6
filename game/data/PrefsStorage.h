#pragma once
// StorageBase over the engine's preference store, one call to one call. The game opens the store
// at start-up and hands it over with UseStore; every PrefsStorage made afterwards (the player
// record makes one) writes there. Tests point it at a store in a temporary folder.
#include "engine/platform/PrefStore.h"
#include "game/data/StorageBase.h"

class PrefsStorage : public StorageBase {
 public:
  // Uses the store given to UseStore at the moment of each call.
  PrefsStorage() = default;
  explicit PrefsStorage(engine::PrefStore& store) : m_store(&store) {}

  // The process's preference store; nullptr detaches it. The store must outlive every use.
  static void UseStore(engine::PrefStore* store);
  static engine::PrefStore* CurrentStore();

  void SetInt(const std::string& key, int32_t v) override;
  void SetFloat(const std::string& key, float v) override;
  void SetSrting(const std::string& key, const std::string& v) override;
  int32_t GetInt(const std::string& key, int32_t def) override;
  float GetFloat(const std::string& key, float def) override;
  std::string GetSrting(const std::string& key, const std::string& def) override;
  // Deletes only a key that exists.
  void Delete(const std::string& key) override;
  void Save() override;

  void BeginTransaction() override;
  bool CommitTransaction() override;
  bool InTransaction() const override;
  void AtScopeEnd(std::function<void(bool committed)> end) override;

 private:
  engine::PrefStore* Store() const;
  engine::PrefStore* m_store = nullptr;
};
