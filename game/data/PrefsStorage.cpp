/*
 * Forwards storage calls to an engine preference store, chosen anew at each call: the instance's
 * own store if it was built with one, otherwise the process-wide one set through UseStore. Most
 * calls go through Store(), which asserts that a store exists; where execution continues without
 * one, reads return the caller's default and writes do nothing.
 */
#include "game/data/PrefsStorage.h"

#include "engine/scene/Assert.h"

namespace {
// Not owned here; UseStore only keeps the pointer.
engine::PrefStore* g_store = nullptr;
}

void PrefsStorage::UseStore(engine::PrefStore* store) { g_store = store; }
engine::PrefStore* PrefsStorage::CurrentStore() { return g_store; }

engine::PrefStore* PrefsStorage::Store() const {
  engine::PrefStore* store = m_store ? m_store : g_store;
  CM_ASSERT(store != nullptr, "PrefsStorage used before PrefsStorage::UseStore was given the game's store");
  return store;
}

void PrefsStorage::SetInt(const std::string& key, int32_t v) {
  if (engine::PrefStore* store = Store()) store->SetInt(key, v);
}

void PrefsStorage::SetFloat(const std::string& key, float v) {
  if (engine::PrefStore* store = Store()) store->SetFloat(key, v);
}

void PrefsStorage::SetSrting(const std::string& key, const std::string& v) {
  if (engine::PrefStore* store = Store()) store->SetString(key, v);
}

int32_t PrefsStorage::GetInt(const std::string& key, int32_t def) {
  engine::PrefStore* store = Store();
  return store ? store->GetInt(key, def) : def;
}

float PrefsStorage::GetFloat(const std::string& key, float def) {
  engine::PrefStore* store = Store();
  return store ? store->GetFloat(key, def) : def;
}

std::string PrefsStorage::GetSrting(const std::string& key, const std::string& def) {
  engine::PrefStore* store = Store();
  return store ? store->GetString(key, def) : def;
}

void PrefsStorage::Delete(const std::string& key) {
  engine::PrefStore* store = Store();
  if (store != nullptr && store->HasKey(key)) store->DeleteKey(key);
}

void PrefsStorage::Save() {
  if (engine::PrefStore* store = Store()) store->Save();
}

void PrefsStorage::BeginTransaction() {
  if (engine::PrefStore* store = Store()) store->Begin();
}

bool PrefsStorage::CommitTransaction() {
  engine::PrefStore* store = Store();
  // Without a store nothing was written, so the commit is reported as failed.
  return store ? store->Commit() : false;
}

bool PrefsStorage::InTransaction() const {
  // Picks the store directly instead of through Store(), so asking before a store is set answers
  // false without an assertion.
  engine::PrefStore* store = m_store ? m_store : g_store;
  return store != nullptr && store->InTransaction();
}

void PrefsStorage::AtScopeEnd(std::function<void(bool committed)> end) {
  if (engine::PrefStore* store = Store()) {
    store->AtScopeEnd(std::move(end));
  } else if (end) {
    // With no store there is no scope to wait for, so the callback runs at once and is told true.
    // An empty callback is skipped.
    end(true);
  }
}
