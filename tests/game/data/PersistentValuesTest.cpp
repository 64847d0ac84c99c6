/*
 * Checks the persistent values against a real store, alone and inside records and lists. The two
 * sample records register their fields with Member() in the constructor; Init() then gives each
 * field its key and loads the stored value or the default. From there, assigning a different value
 * writes through at once, while Delete() removes the entry and returns to the default. Rows() and
 * Sqlite() show what is in the store independently of the values in memory.
 */
#include <gtest/gtest.h>

#include "game/data/SLinkList.h"
#include "game/data/SStruct.h"
#include "tests/game/data/StoreFixture.h"

namespace {

class TestSettingData : public SStruct {
 public:
  SInt SountEffect;
  SString Theme;
  TestSettingData() {
    // The text given here, not the C++ field name, becomes part of the key, so changing it would
    // leave an already saved value unread.
    Member("SountEffect", SountEffect, SDefAttribute(1));
    Member("Theme", Theme);
  }
};

class TestPlayerData : public SStruct {
 public:
  SInt CoinNum;
  SFloat Dollar;
  SString Language;
  SFloat Speed;
  SFloat WrongMarker;  // carries an integer marker: a float member reads only a float default
  SString Name;
  int NotStored = 0;   // not registered: not persistent
  TestSettingData SettingData;
  SLinkList<SString> Codes;
  TestPlayerData() {
    Member("CoinNum", CoinNum);
    Member("Dollar", Dollar);
    Member("Language", Language, SDefAttribute("English"));
    Member("Speed", Speed, SDefAttribute(1.5f));
    // The integer 7 is not converted for a float member, so the value starts at 0 instead.
    Member("WrongMarker", WrongMarker, SDefAttribute(7));
    Member("Name", Name);
    Member("SettingData", SettingData);
    Member("Codes", Codes);
  }
};

using PersistentValuesTest = StoreFixture;

}  // namespace

TEST_F(PersistentValuesTest, AFirstStartReadsDefaultsAndWritesNothing) {
  TestPlayerData data;
  data.Init(Storage(), "PlayerData");
  EXPECT_EQ(data.CoinNum.Value(), 0);
  EXPECT_EQ(data.Dollar.Value(), 0.0f);
  EXPECT_EQ(data.Language.Value(), "English");
  EXPECT_EQ(data.Speed.Value(), 1.5f);
  EXPECT_EQ(data.WrongMarker.Value(), 0.0f);
  EXPECT_EQ(data.Name.Value(), "");
  EXPECT_EQ(data.SettingData.SountEffect.Value(), 1);
  EXPECT_EQ(data.Codes.Count(), 0);
  // Keys join the record's prefix and the member name with an underscore, and a sub-record adds
  // its own name in between.
  EXPECT_EQ(data.CoinNum.Key(), "PlayerData_CoinNum");
  EXPECT_EQ(data.SettingData.SountEffect.Key(), "PlayerData_SettingData_SountEffect");
  // Defaults stay in memory: loading a record must not create entries for them.
  EXPECT_EQ(Sqlite("SELECT count(*) FROM prefs;"), "0\n");
}

TEST_F(PersistentValuesTest, ADifferentValueIsWrittenAtOnceUnderItsFieldNameKey) {
  {
    // The inner block destroys this record before the restart, so the second one can get its
    // values only from the store.
    TestPlayerData data;
    data.Init(Storage(), "PlayerData");
    data.CoinNum = 1250;
    data.Dollar = 0.25f;
    data.Language = "Indonesian";
    data.SettingData.SountEffect = 0;
    data.SettingData.Theme = "dark";
    data.NotStored = 99;
    // One added element makes three entries: the value under the list's key plus 0, MaxId at 1,
    // and Origin holding that element's key. NotStored has no row, as it was not registered.
    data.Codes.AddLast()->SetValue("A7");
    // In the file already, before anything is closed or saved.
    EXPECT_EQ(Rows("PlayerData%"),
              "PlayerData_Codes_0|string|A7\n"
              "PlayerData_Codes_MaxId|int|1\n"
              "PlayerData_Codes_Origin|string|PlayerData_Codes_0\n"
              "PlayerData_CoinNum|int|1250\n"
              "PlayerData_Dollar|float|0.25\n"
              "PlayerData_Language|string|Indonesian\n"
              "PlayerData_SettingData_SountEffect|int|0\n"
              "PlayerData_SettingData_Theme|string|dark\n");
  }
  Restart();
  TestPlayerData again;
  again.Init(Storage(), "PlayerData");
  EXPECT_EQ(again.CoinNum.Value(), 1250);
  EXPECT_EQ(again.Dollar.Value(), 0.25f);
  EXPECT_EQ(again.Language.Value(), "Indonesian");
  EXPECT_EQ(again.SettingData.SountEffect.Value(), 0);
  EXPECT_EQ(again.SettingData.Theme.Value(), "dark");
  EXPECT_EQ(again.NotStored, 0);
  ASSERT_EQ(again.Codes.Count(), 1);
  EXPECT_EQ(again.Codes.ToList()[0]->Value(), "A7");
}

TEST_F(PersistentValuesTest, AssigningTheCurrentValueLeavesTheStoreAlone) {
  TestPlayerData data;
  data.Init(Storage(), "PlayerData");
  data.CoinNum = 5;
  data.Language = "English";  // equal to the default read at load: nothing is written
  EXPECT_FALSE(Store().HasKey("PlayerData_Language"));
  // Change the entry behind the value's back; an equal assignment must not overwrite it.
  Store().SetInt("PlayerData_CoinNum", 99);
  // The comparison is with the value in memory, still 5, and not with the 99 in the store, so
  // nothing is written. Assigning 6 differs from memory and replaces the 99.
  data.CoinNum = 5;
  EXPECT_EQ(Store().GetInt("PlayerData_CoinNum"), 99);
  data.CoinNum = 6;
  EXPECT_EQ(Store().GetInt("PlayerData_CoinNum"), 6);
  // An unset float already reads as 0, so this counts as equal and creates no entry.
  data.Dollar.SetValue(0.0f);
  EXPECT_FALSE(Store().HasKey("PlayerData_Dollar"));
}

TEST_F(PersistentValuesTest, DeleteResetsToTheDefaultAndRemovesOnlyItsEntries) {
  // An entry outside the record's prefix, to prove that deleting the record does not empty the
  // store.
  Store().SetInt("Unrelated", 3);
  TestPlayerData data;
  data.Init(Storage(), "PlayerData");
  // Never written: nothing to remove, the value still falls back to the (changed) default.
  data.Name.SetDef("Guest");
  // SetDef() changed the default after loading, and Delete() must return to that newer default
  // even though there is no entry to remove.
  data.Name.Delete();
  EXPECT_EQ(data.Name.Value(), "Guest");
  EXPECT_FALSE(Store().HasKey("PlayerData_Name"));

  data.Language = "Portuguese";
  data.Language.Delete();
  EXPECT_EQ(data.Language.Value(), "English");
  EXPECT_FALSE(Store().HasKey("PlayerData_Language"));

  data.CoinNum = 10;
  data.SettingData.SountEffect = 0;
  data.SettingData.Theme = "x";
  data.Codes.AddLast()->SetValue("c0");
  data.Codes.AddLast()->SetValue("c1");
  data.Delete();  // a whole record: scalars, sub-records and lists
  // Covers the list's own MaxId and Origin entries too; if they stayed behind, a later load could
  // find traces of a deleted list.
  EXPECT_EQ(Rows("PlayerData%"), "");
  EXPECT_EQ(Rows("Unrelated"), "Unrelated|int|3\n");
  EXPECT_EQ(data.CoinNum.Value(), 0);
  EXPECT_EQ(data.SettingData.SountEffect.Value(), 1);
  EXPECT_EQ(data.Codes.Count(), 0);
}

TEST_F(PersistentValuesTest, ReadingAgainStartsFromTheDeclaredDefaults) {
  TestPlayerData data;
  data.Init(Storage(), "PlayerData");
  // Replaces the default only until the next Init(), which takes the declared 1.5 again for both
  // the value and the default.
  data.Speed.SetDef(9.0f);
  data.Init(Storage(), "PlayerData");
  EXPECT_EQ(data.Speed.Value(), 1.5f);
  EXPECT_EQ(data.Speed.Def(), 1.5f);
}

TEST_F(PersistentValuesTest, PrefsStorageFollowsTheStoreGivenToTheGame) {
  PrefsStorage::UseStore(&Store());
  {
    PrefsStorage storage;
    SInt value;
    value.Init(&storage, "Global_Value");
    value = 4;
    EXPECT_EQ(Store().GetInt("Global_Value"), 4);
    // Deletes through the storage, not through the value, so this checks the removal of the entry
    // by itself.
    storage.Delete("Global_Value");
    storage.Delete("Global_Value");  // a missing key is fine
    EXPECT_FALSE(Store().HasKey("Global_Value"));
    // A missing key gives back the fallback passed in.
    EXPECT_EQ(storage.GetSrting("missing", ""), "");
  }
  // The store setting is global to the process, so it is withdrawn before the fixture's store goes
  // away.
  PrefsStorage::UseStore(nullptr);
}
