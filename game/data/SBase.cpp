/*
 * Binds the store and key before OnInit, whose load uses both.
 */
#include "game/data/SBase.h"

void SBase::Init(StorageBase* store, std::string storeKey) {
  sb = store;
  key = std::move(storeKey);
  OnInit();
}

void SBase::Save() {
  if (sb != nullptr) sb->Save();
}
