#pragma once
// The base of every persistent object: it knows the store it lives in and its own key. Init
// loads it (a scalar reads its value; a record or list loads everything below it). Persistent
// objects are neither copied nor moved, because records hold their members by address.
#include <string>

#include "game/data/StorageBase.h"

class SStruct;
template <class T>
class SLinkList;

class SBase {
 public:
  SBase() = default;
  SBase(const SBase&) = delete;
  SBase& operator=(const SBase&) = delete;
  virtual ~SBase() = default;

  // `sb` is not owned and must outlive this object.
  void Init(StorageBase* sb, std::string key);
  void Save();
  const std::string& Key() const { return key; }
  // Removes this object's entries from the store (recursively for records and lists).
  virtual void Delete() = 0;

 protected:
  virtual void OnInit() { Read(); }
  virtual void Write() = 0;
  virtual void Read() = 0;

  StorageBase* sb = nullptr;
  std::string key;

  friend class SStruct;
  template <class T>
  friend class SLinkList;
};
