#pragma once
// The base of every persistent record. A record lists its persistent members once, in its
// constructor and in declaration order, with the field name that becomes the last part of the
// member's store key (record key + "_" + name):
//
//   class SettingData : public SStruct {
//    public:
//     SInt SountEffect;
//     SInt Voice;
//     SettingData() {
//       Member("SountEffect", SountEffect, SDefAttribute(1));
//       Member("Voice", Voice);
//     }
//   };
//
// Loading the record (Init) loads every member, sub-records and lists included; every member
// then writes its own changes through. Fields that are not registered are not persistent.
#include <optional>
#include <string>
#include <vector>

#include "game/data/SBase.h"
#include "game/data/SDefAttribute.h"
#include "game/data/SFloat.h"
#include "game/data/SInt.h"
#include "game/data/SString.h"

class SStruct : public SBase {
 public:
  static constexpr const char* ConnctFormat = "{0}_{1}";

  // Deletes the entries of every member, recursively.
  void Delete() override;

 protected:
  void Read() override;
  void Write() override {}

  // `field` must be a member of this record. Only the marker of the member's own type counts.
  void Member(const char* name, SInt& field, std::optional<SDefAttribute> def = std::nullopt);
  void Member(const char* name, SFloat& field, std::optional<SDefAttribute> def = std::nullopt);
  void Member(const char* name, SString& field, std::optional<SDefAttribute> def = std::nullopt);
  // A sub-record or a list.
  void Member(const char* name, SBase& field);

 private:
  enum class Kind { Int, Float, String, Other };
  struct Entry {
    std::string name;
    SBase* field;
    Kind kind;
    std::optional<SDefAttribute> def;
  };
  std::vector<Entry> m_members;
};
