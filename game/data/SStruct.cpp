/*
 * Loads and deletes a record by walking the member table its constructor filled. Read gives each
 * scalar its declared default, hands the member the store and a derived key, then runs its OnInit,
 * which recurses into sub-records and lists.
 */
#include "game/data/SStruct.h"

#include "engine/scene/Assert.h"

void SStruct::Member(const char* name, SInt& field, std::optional<SDefAttribute> def) {
  m_members.push_back(Entry{name, &field, Kind::Int, std::move(def)});
}

void SStruct::Member(const char* name, SFloat& field, std::optional<SDefAttribute> def) {
  m_members.push_back(Entry{name, &field, Kind::Float, std::move(def)});
}

void SStruct::Member(const char* name, SString& field, std::optional<SDefAttribute> def) {
  m_members.push_back(Entry{name, &field, Kind::String, std::move(def)});
}

void SStruct::Member(const char* name, SBase& field) {
  CM_ASSERT(&field != this, "a record cannot be its own member");
  m_members.push_back(Entry{name, &field, Kind::Other, std::nullopt});
}

void SStruct::Read() {
  for (Entry& entry : m_members) {
    // Each load starts from the declared default, whatever the member held before.
    switch (entry.kind) {
      case Kind::Int:
        // Set before OnInit, because the scalar's Read falls back to this default when the key is
        // missing.
        static_cast<SInt*>(entry.field)->SetDef(entry.def ? entry.def->intv : 0);
        break;
      case Kind::Float:
        static_cast<SFloat*>(entry.field)->SetDef(entry.def ? entry.def->floatv : 0.0f);
        break;
      case Kind::String:
        static_cast<SString*>(entry.field)->SetDef(entry.def ? entry.def->stringv : std::string());
        break;
      case Kind::Other:
        break;
    }
    entry.field->sb = sb;
    // A record keyed "A_3" with a member "Voice" gives "A_3_Voice"; two members with one name
    // would share an entry.
    entry.field->key = key + "_" + entry.name;
    entry.field->OnInit();
  }
}

void SStruct::Delete() {
  for (Entry& entry : m_members) entry.field->Delete();
}
