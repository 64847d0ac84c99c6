#pragma once
// A persistent 32-bit integer. Assigning a different value writes it through to the store at
// once; assigning the same value costs nothing.
#include <cstdint>

#include "game/data/SBase.h"

class SInt : public SBase {
 public:
  int32_t Value() const { return value; }
  void SetValue(int32_t v);
  SInt& operator=(int32_t v) {
    SetValue(v);
    return *this;
  }
  operator int32_t() const { return value; }

  // Only the in-memory default, used by the next Read or Delete.
  int32_t Def() const { return def; }
  void SetDef(int32_t v) { def = v; }

  // Removes the entry and falls back to the default.
  void Delete() override;

 protected:
  void Write() override;
  void Read() override;

 private:
  // Inside a transaction scope: the value before this change comes back if the scope's commit
  // fails (the object must then live until the scope ends).
  void KeepForUndo();
  int32_t value = 0;
  int32_t def = 0;
};
