/*
 * Opens a store scope on construction and ends it once, through Commit or else the destructor.
 */
#include "game/data/StoreTransaction.h"

#include "game/data/PlayerData.h"

namespace {
StorageBase& PlayerStore() {
  // Created on first use, so a scope can open before anything else has set the store.
  if (!PlayerData::prefsStorage) PlayerData::prefsStorage = std::make_unique<PrefsStorage>();
  return *PlayerData::prefsStorage;
}
}  // namespace

StoreTransaction::StoreTransaction() : StoreTransaction(PlayerStore()) {}

StoreTransaction::StoreTransaction(StorageBase& store) : m_store(&store) { m_store->BeginTransaction(); }

StoreTransaction::~StoreTransaction() { Commit(); }

bool StoreTransaction::Commit() {
  if (!m_open) return m_committed;
  m_open = false;
  m_committed = m_store->CommitTransaction();
  return m_committed;
}
