// Skins, redemptions, prize fragments and the saved board entries.
#include "MyUserDataTestFixture.h"

namespace {

using MyUserDataCollectionsTest = MyUserDataFixture;

// Each game type in the skin table gets at most one set, however often it is asked for: three
// calls leave one set, because the second ask for type 1 finds the first and type 7 has no row.
// The set copies the row's three names in order and starts each fragment amount at zero.
TEST_F(MyUserDataCollectionsTest, SkinSetsFollowTheSkinTable) {
  User().SetAwardData(1);
  User().SetAwardData(1);
  User().SetAwardData(7);  // not in the table: no empty set is made
  auto sets = Pd().SkinDatas.ToList();
  ASSERT_EQ(sets.size(), 1u);
  auto needs = sets[0]->NeedDatas.ToList();
  ASSERT_EQ(needs.size(), 3u);
  const char* names[] = {"Knight", "Archer", "Mage"};
  for (size_t j = 0; j < 3; ++j) {
    EXPECT_EQ(needs[j]->AwardName.Value(), names[j]);
    EXPECT_EQ(needs[j]->Index.Value(), static_cast<int>(j));
    EXPECT_EQ(needs[j]->AwardType.Value(), 1);
    EXPECT_EQ(needs[j]->Number.Value(), 0.0f);
  }

  User().SetAwardData(2);
  // Amounts add up on the need matched by both game and name: 0.5 + 1.25 gives 1.75 on game 1's
  // Knight. The pointers in needs were taken before the second set was added and must still reach
  // the same entries.
  User().AddSkinFrag(1, "Knight", 0.5f);
  User().AddSkinFrag(1, "Knight", 1.25f);
  // Game 3 has no set, so this amount must land nowhere; the checks below would show it on either
  // Knight.
  User().AddSkinFrag(3, "Knight", 9.0f);
  EXPECT_FLOAT_EQ(needs[0]->Number.Value(), 1.75f);
  EXPECT_FLOAT_EQ(needs[1]->Number.Value(), 0.0f);
  EXPECT_FLOAT_EQ(Pd().SkinDatas.ToList()[1]->NeedDatas.ToList()[0]->Number.Value(), 0.0f);  // same name, other game
}

TEST_F(MyUserDataCollectionsTest, RedemptionsAreFiledAndFound) {
  User().SetAwardData(1);
  SkinNeedData& archer = *Pd().SkinDatas.ToList()[0]->NeedDatas.ToList()[1];
  SkinNeedData& mage = *Pd().SkinDatas.ToList()[0]->NeedDatas.ToList()[2];
  EXPECT_EQ(User().GetCashSkinData(archer), nullptr);
  // Moves the clock off the session's start time, so the stamp 10:00:30 can only come from the
  // redemption itself.
  Clock().Advance(30.0);
  User().CashSkin(archer);
  CashSkinData* filed = User().GetCashSkinData(archer);
  ASSERT_NE(filed, nullptr);
  EXPECT_EQ(filed->SkinName.Value(), "Archer");
  EXPECT_EQ(filed->AwardType.Value(), 1);
  EXPECT_EQ(filed->FirstTime.Value(), "12/23/2026 10:00:30");
  EXPECT_EQ(filed->SecondTime.Value(), "");
  // Mage shares its game type with the filed Archer, so a lookup by type alone would wrongly find
  // an entry here.
  EXPECT_EQ(User().GetCashSkinData(mage), nullptr);

  ::CoinData package;
  package.Number = 800;
  package.CashType = 1;
  User().CashGameCoin(4, package);
  CashGameCoinData* coin = User().GetCashGameCoinData(4, package);
  ASSERT_NE(coin, nullptr);
  EXPECT_EQ(coin->CoinCount.Value(), 800);
  EXPECT_EQ(coin->NeedType.Value(), 1);
  EXPECT_EQ(coin->FirstTime.Value(), "12/23/2026 10:00:30");
  // The game and the package's CashType both take part in the match: game 5 misses, and so does
  // game 4 once CashType is 0.
  EXPECT_EQ(User().GetCashGameCoinData(5, package), nullptr);
  package.CashType = 0;
  EXPECT_EQ(User().GetCashGameCoinData(4, package), nullptr);
}

TEST_F(MyUserDataCollectionsTest, PlayerCashDetailsAreMadeOnFirstAsk) {
  PlayerCashData* blank = User().GetPlayerCashData(3);
  ASSERT_NE(blank, nullptr);
  // The new entry is that game's at once: asking again finds it, and another game's ask (game 0,
  // the stored default) never takes it for its own.
  EXPECT_EQ(blank->AwardType.Value(), 3);
  EXPECT_EQ(blank->ID.Value(), "");
  blank->Name = "Ana";
  EXPECT_EQ(User().GetPlayerCashData(3), blank);
  EXPECT_EQ(Pd().PlayerCashDatas.Count(), 1);
  EXPECT_NE(User().GetPlayerCashData(0), blank);
  EXPECT_EQ(Pd().PlayerCashDatas.Count(), 2);
  // The last entry is the one just made for game 0. Removing it leaves Ana's alone, so the count
  // of 1 after the restart also proves that the removal was stored.
  Pd().PlayerCashDatas.Remove(Pd().PlayerCashDatas.ToList().back());
  Restart();
  // The pointer in blank belonged to the ended session, so the entry has to be fetched again.
  EXPECT_EQ(User().GetPlayerCashData(3)->Name.Value(), "Ana");
  EXPECT_EQ(Pd().PlayerCashDatas.Count(), 1);
}

TEST_F(MyUserDataCollectionsTest, PrizeFragmentsAndBubbleSlots) {
  User().InitEntityData();  // already there from the first start: nothing doubles
  EXPECT_EQ(Pd().EntityDatas.Count(), 12);
  User().AddEntityFragmentCount(5, 0.25f);
  User().AddEntityFragmentCount(5, 0.5f);
  // The twelve entries cover types 0 to 11, which puts 12 just past the end.
  User().AddEntityFragmentCount(12, 1.0f);  // no such type
  ASSERT_NE(User().GetEntityData(5), nullptr);
  EXPECT_FLOAT_EQ(User().GetEntityData(5)->Count.Value(), 0.75f);
  EXPECT_FLOAT_EQ(User().GetEntityData(4)->Count.Value(), 0.0f);
  EXPECT_EQ(User().GetEntityData(-1), nullptr);

  // Seeds three slots with -1, so that an untouched slot can be told from one holding a type. Only
  // slot 1 should change, since the indexes 3 and -1 fall outside 0 to 2.
  for (int i = 0; i < 3; ++i) *Pd().UIBubbleItemTypes.AddLast() = -1;
  User().ChangeEntityBubbleType(7, 1);
  User().ChangeEntityBubbleType(8, 3);   // no slot 3
  User().ChangeEntityBubbleType(8, -1);  // nor -1
  Restart();
  auto slots = Pd().UIBubbleItemTypes.ToList();
  ASSERT_EQ(slots.size(), 3u);
  EXPECT_EQ(slots[0]->Value(), -1);
  EXPECT_EQ(slots[1]->Value(), 7);
  EXPECT_EQ(slots[2]->Value(), -1);
  EXPECT_FLOAT_EQ(User().GetEntityData(5)->Count.Value(), 0.75f);
}

TEST_F(MyUserDataCollectionsTest, SavedBoardAndFragmentsRoundTripAndClear) {
  EXPECT_FALSE(User().GetCubeDatas().has_value());
  EXPECT_FALSE(User().GetSkinFragmetDatas().has_value());

  CubeDatas board;
  // 1.26 has no exact binary form, so the exact comparison after the restart holds only if the
  // JSON keeps enough digits. The flag true comes back as the integer 1 in IsCur.
  board.Add({1.26f, 0.5f, -3.0f}, glm::quat(0.7f, 0.0f, 0.7f, 0.0f), 6, true);
  board.Add({0.0f, 0.5f, 2.0f}, glm::quat(1.0f, 0.0f, 0.0f, 0.0f), -2, false);
  User().SaveCubeDatas(board);
  SkinFragmentDatas fragments;
  fragments.Add({0.5f, 0.0f, 1.0f}, true, 2);
  User().SaveSkinFragmetDatas(fragments);
  EXPECT_EQ(store->GetString("CubeDatas"), board.ToJson());

  Restart();
  auto back = User().GetCubeDatas();
  ASSERT_TRUE(back.has_value());
  ASSERT_EQ(back->Datas.size(), 2u);
  EXPECT_EQ(back->Datas[0].Position, board.Datas[0].Position);
  EXPECT_EQ(back->Datas[0].IsCur, 1);
  EXPECT_EQ(back->Datas[1].Number, -2);
  auto fragBack = User().GetSkinFragmetDatas();
  ASSERT_TRUE(fragBack.has_value());
  ASSERT_EQ(fragBack->Datas.size(), 1u);
  EXPECT_EQ(fragBack->Datas[0].Index, 2);

  User().ClearCubeData();
  EXPECT_FALSE(store->HasKey("CubeDatas"));
  EXPECT_FALSE(User().GetCubeDatas().has_value());
  User().ClearCubeData();  // nothing saved: harmless
  // Clearing the board must leave the fragments alone, as they are saved under a key of their own.
  EXPECT_TRUE(User().GetSkinFragmetDatas().has_value());

  // An empty board is a board.
  User().SaveCubeDatas(CubeDatas{});
  ASSERT_TRUE(User().GetCubeDatas().has_value());
  EXPECT_TRUE(User().GetCubeDatas()->Datas.empty());
}

TEST_F(MyUserDataCollectionsTest, UnreadableSavedEntriesReadAsNothingSaved) {
  // Three kinds of damage: JSON cut off in the middle, text that is no JSON, and valid JSON whose
  // top level is an array instead of an object.
  const char* texts[] = {"{\"Datas\":[{\"Position\":", "garbage", "[1,2,3]"};
  for (const char* text : texts) {
    store->SetString("CubeDatas", text);
    store->SetString("SkinFragmentDatas", text);
    EXPECT_FALSE(User().GetCubeDatas().has_value()) << text;
    EXPECT_FALSE(User().GetSkinFragmetDatas().has_value()) << text;
  }
}

}  // namespace
