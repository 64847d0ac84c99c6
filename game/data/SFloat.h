#pragma once
// A persistent 32-bit float. Assigning a different value writes it through to the store at once;
// assigning the same value costs nothing.
#include "game/data/SBase.h"

class SFloat : public SBase {
 public:
  float Value() const { return value; }
  void SetValue(float v);
  SFloat& operator=(float v) {
    SetValue(v);
    return *this;
  }
  operator float() const { return value; }

  // Only the in-memory default, used by the next Read or Delete.
  float Def() const { return def; }
  void SetDef(float v) { def = v; }

  // Removes the entry and falls back to the default.
  void Delete() override;

 protected:
  void Write() override;
  void Read() override;

 private:
  // Inside a transaction scope: the value before this change comes back if the scope's commit
  // fails (the object must then live until the scope ends).
  void KeepForUndo();
  float value = 0.0f;
  float def = 0.0f;
};
