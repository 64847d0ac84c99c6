// The player record on a real store: first-start values, and a restart reading everything back.
#include "MyUserDataTestFixture.h"

namespace {

using PlayerDataTest = MyUserDataFixture;

// Nothing is set before the first check, so each value comes from the record's own defaults, from
// the game table, or from work done at start. The list counts of 0 matter as much as the numbers:
// a fresh player owns no skin sets, cash-outs or raffle entries.
TEST_F(PlayerDataTest, EmptyStoreGivesFirstStartValues) {
  PlayerData& pd = Pd();
  EXPECT_EQ(pd.Language.Value(), "English");
  EXPECT_EQ(pd.ScratchCardNum.Value(), 3);
  EXPECT_EQ(pd.SettingData.Shake.Value(), 1);
  EXPECT_EQ(pd.SettingData.Voice.Value(), 1);
  EXPECT_EQ(pd.SettingData.SountEffect.Value(), 1);
  EXPECT_EQ(pd.AppraiseData.ClickState.Value(), -1);
  EXPECT_EQ(pd.CoinNum.Value(), 0);
  EXPECT_EQ(pd.DiaNum.Value(), 0);
  EXPECT_EQ(pd.StarNum.Value(), 0);
  EXPECT_EQ(pd.TicketNum.Value(), 0);
  EXPECT_EQ(pd.DollarsNum.Value(), 0.0f);
  EXPECT_EQ(pd.AmazonNum.Value(), 0.0f);
  EXPECT_EQ(pd.CurPassNumber.Value(), 0);
  EXPECT_EQ(pd.SkinDatas.Count(), 0);
  EXPECT_EQ(pd.GameCashOutDatas.Count(), 0);
  EXPECT_EQ(pd.CashOutRecordDatas.Count(), 0);
  EXPECT_EQ(pd.luckyDrawDatas.Count(), 0);
  EXPECT_EQ(pd.LastAwardCode.Count(), 0);
  EXPECT_EQ(pd.BubbleCount.Count.Value(), 4);        // the table's bubble count for the new day
  EXPECT_EQ(pd.LuckyChanceBoxData.BoxCount.Value(), 6);  // the table's balloon count
  // The bubble record is stamped with the clock at start, so this holds because the test leaves
  // the clock alone in between.
  EXPECT_EQ(pd.BubbleCount.time.Value(), Now());

  // The twelve prize types, in order, under their keys in the store file.
  ASSERT_EQ(pd.EntityDatas.Count(), 12);
  auto entities = pd.EntityDatas.ToList();
  for (int i = 0; i < 12; ++i) EXPECT_EQ(entities[static_cast<size_t>(i)]->EntityType.Value(), i);
  // Kind and value are joined so that the type is checked too: the flag is the string "1", and an
  // int 1 would read "int:1" and fail.
  EXPECT_EQ(FileValue("SELECT kind || ':' || value FROM prefs WHERE key='isFirst'"), "string:1");
  EXPECT_EQ(FileValue("SELECT value FROM prefs WHERE key='PlayerData_EntityDatas_Origin'"), "PlayerData_EntityDatas_0");
  // MaxId is the next free id, not the last one used: twelve elements take ids 0 to 11, which
  // leaves 12.
  EXPECT_EQ(FileValue("SELECT value FROM prefs WHERE key='PlayerData_EntityDatas_MaxId'"), "12");
  // The "_n" entry of an element names the key of the next one, so element 10 must point at 11,
  // the tail.
  EXPECT_EQ(FileValue("SELECT value FROM prefs WHERE key='PlayerData_EntityDatas_10_n'"), "PlayerData_EntityDatas_11");
  EXPECT_EQ(FileValue("SELECT value FROM prefs WHERE key='PlayerData_EntityDatas_11_EntityType'"), "11");
  // Defaults are not written: a balance only reaches the file when it changes.
  EXPECT_EQ(FileValue("SELECT count(*) FROM prefs WHERE key IN ('PlayerData_CoinNum','PlayerData_Language',"
                      "'PlayerData_ScratchCardNum','PlayerData_SettingData_SountEffect')"),
            "0");

  // A second start finds "isFirst" and adds no prize types.
  Restart();
  EXPECT_EQ(Pd().EntityDatas.Count(), 12);
  // An unchanged MaxId says more than the count: an element added and removed again would leave
  // twelve in the list but move the counter on.
  EXPECT_EQ(FileValue("SELECT value FROM prefs WHERE key='PlayerData_EntityDatas_MaxId'"), "12");
  // The file has no row for this value, as checked above, so the 3 is supplied afresh by the
  // second start.
  EXPECT_EQ(Pd().ScratchCardNum.Value(), 3);
}

TEST_F(PlayerDataTest, StartCutShortBeforeTheFirstStartFlagCompletesThePrizeTypes) {
  // As if the first start had died after six prize types, before "isFirst" was written.
  auto entities = Pd().EntityDatas.ToList();
  // The list of pointers is taken before the loop, so removing elements does not shift the
  // indexes. Types 0 to 5 stay and 6 to 11 go.
  for (size_t i = 6; i < entities.size(); ++i) Pd().EntityDatas.Remove(entities[i]);
  // The flag has to go as well: with "isFirst" present a start adds no prize types, and the list
  // would stay at six.
  store->DeleteKey("isFirst");
  Restart();
  entities = Pd().EntityDatas.ToList();
  ASSERT_EQ(entities.size(), 12u);
  // Type i at place i shows that the six survivors were kept and the rest appended behind them.
  // Adding all twelve again would have given eighteen, with 0 to 5 twice.
  for (int i = 0; i < 12; ++i) EXPECT_EQ(entities[static_cast<size_t>(i)]->EntityType.Value(), i);
  EXPECT_EQ(store->GetString("isFirst"), "1");
  // With the flag back in the store, one more start must leave the completed list as it is.
  Restart();
  EXPECT_EQ(Pd().EntityDatas.Count(), 12);
}

TEST_F(PlayerDataTest, RestartReadsEveryValueAndListBackInOrder) {
  PlayerData& pd = Pd();
  // The values written here differ from the first-start ones where those are known, for example
  // SountEffect 0 against 1, so a default cannot pass for a value read back.
  pd.Language = "Indonesian";
  pd.CurPassNumber = 11;
  pd.SettingData.SountEffect = 0;
  pd.GuideData.Guide_ReddemGameCoin = 2;
  pd.ADData.CurADNum = 17;
  pd.IsDie = 1;
  pd.LuckySpinRefreshTime = "12/22/2026 08:00:00";
  pd.AppraiseData.runTime = 12.5f;
  // Both balances start at 0, so after one change each the amount added is also the balance
  // expected after the restart.
  User().ChangeDollar(12.25f);
  User().ChangeAmazon(3.5f);

  // Each call creates one skin set with three needed skins. The fragment is then credited to the
  // "Archer" need of set 1, which is the second in that set.
  User().SetAwardData(1);
  User().SetAwardData(2);
  User().AddSkinFrag(1, "Archer", 2.5f);
  // Each list gets three elements whose values depend on i, so a swapped, lost or repeated element
  // shows up as a wrong number and not just as a wrong count.
  for (int i = 0; i < 3; ++i) {
    PlayerCashData* c = pd.PlayerCashDatas.AddLast();
    c->AwardType = 10 + i;
    c->Emile = "p" + std::to_string(i) + "@example.com";
    CashSkinData* s = pd.CashSkinDatas.AddLast();
    s->SkinName = "skin" + std::to_string(i);
    CashGameCoinData* g = pd.CashGameCoinDatas.AddLast();
    g->CoinCount = 100 * (i + 1);
    // The elements of this list are bare values without fields, so the assignment goes through the
    // pointer to the element itself.
    SInt* bubble = pd.UIBubbleItemTypes.AddLast();
    *bubble = i == 1 ? -1 : i;
    LuckySpinData* spin = pd.UILuckySkinDatas.AddLast();
    spin->Type = 7 - i;
    LuckyDrawPoolData* pool = pd.LuckyDrawPool.AddLast();
    pool->Type = i;
    pool->Ratio = 0.25f * static_cast<float>(i);
    LuckyDrawData* entry = pd.luckyDrawDatas.AddLast();
    entry->Name = "draw" + std::to_string(i);
    // Entry i gets i + 1 codes, so entry 2 holds "2-0", "2-1" and "2-2". The differing lengths
    // would reveal codes that ended up under another entry.
    for (int c2 = 0; c2 <= i; ++c2) *entry->LuckDrawCode.AddLast() = std::to_string(i) + "-" + std::to_string(c2);
    RaffleRecodeData* won = pd.RaffleRecodeDatas.AddLast();
    won->AwardCode = "code" + std::to_string(i);
    *pd.LastAwardCode.AddLast() = "last" + std::to_string(i);
  }
  // The raffle removes entries and its oldest win; the order of what is left must survive.
  pd.luckyDrawDatas.Remove(pd.luckyDrawDatas.ToList()[1]);
  // Removing the head and then appending covers both ends of the chain: code0, code1, code2
  // becomes code1, code2, code3.
  pd.RaffleRecodeDatas.Remove(pd.RaffleRecodeDatas.ToList()[0]);
  pd.RaffleRecodeDatas.AddLast()->AwardCode = "code3";

  Restart();
  // The record is fetched again after the restart, and the reference taken before it is not used
  // any more.
  PlayerData& back = Pd();
  EXPECT_EQ(back.Language.Value(), "Indonesian");
  EXPECT_EQ(back.CurPassNumber.Value(), 11);
  EXPECT_EQ(back.SettingData.SountEffect.Value(), 0);
  // Voice was not touched, so it must still show its first-start value next to a changed neighbour
  // in the same group.
  EXPECT_EQ(back.SettingData.Voice.Value(), 1);
  EXPECT_EQ(back.GuideData.Guide_ReddemGameCoin.Value(), 2);
  EXPECT_EQ(back.ADData.CurADNum.Value(), 17);
  EXPECT_EQ(back.IsDie.Value(), 1);
  EXPECT_EQ(back.LuckySpinRefreshTime.Value(), "12/22/2026 08:00:00");
  EXPECT_FLOAT_EQ(back.AppraiseData.runTime.Value(), 12.5f);
  EXPECT_FLOAT_EQ(back.DollarsNum.Value(), 12.25f);
  EXPECT_FLOAT_EQ(back.AmazonNum.Value(), 3.5f);

  auto sets = back.SkinDatas.ToList();
  // The size checks are ASSERTs because the lines after them index into the lists, and a short
  // list would be read past its end.
  ASSERT_EQ(sets.size(), 2u);
  EXPECT_EQ(sets[0]->AwardType.Value(), 1);
  auto needs = sets[0]->NeedDatas.ToList();
  ASSERT_EQ(needs.size(), 3u);
  EXPECT_EQ(needs[0]->AwardName.Value(), "Knight");
  EXPECT_EQ(needs[1]->AwardName.Value(), "Archer");
  EXPECT_FLOAT_EQ(needs[1]->Number.Value(), 2.5f);
  EXPECT_EQ(needs[2]->Index.Value(), 2);
  EXPECT_EQ(sets[1]->NeedDatas.ToList()[0]->AwardType.Value(), 2);

  auto cash = back.PlayerCashDatas.ToList();
  auto skins = back.CashSkinDatas.ToList();
  auto coins = back.CashGameCoinDatas.ToList();
  auto bubbles = back.UIBubbleItemTypes.ToList();
  auto spins = back.UILuckySkinDatas.ToList();
  auto pools = back.LuckyDrawPool.ToList();
  auto last = back.LastAwardCode.ToList();
  ASSERT_EQ(cash.size(), 3u);
  ASSERT_EQ(skins.size(), 3u);
  ASSERT_EQ(coins.size(), 3u);
  ASSERT_EQ(bubbles.size(), 3u);
  ASSERT_EQ(spins.size(), 3u);
  ASSERT_EQ(pools.size(), 3u);
  ASSERT_EQ(last.size(), 3u);
  // The expected values repeat the formulas of the filling loop. For i = 1 that is award type 11,
  // 200 coins, bubble -1, spin type 6 and ratio 0.25.
  for (size_t i = 0; i < 3; ++i) {
    const int n = static_cast<int>(i);
    EXPECT_EQ(cash[i]->AwardType.Value(), 10 + n);
    EXPECT_EQ(cash[i]->Emile.Value(), "p" + std::to_string(i) + "@example.com");
    EXPECT_EQ(skins[i]->SkinName.Value(), "skin" + std::to_string(i));
    EXPECT_EQ(coins[i]->CoinCount.Value(), 100 * (n + 1));
    EXPECT_EQ(bubbles[i]->Value(), i == 1 ? -1 : n);
    EXPECT_EQ(spins[i]->Type.Value(), 7 - n);
    EXPECT_EQ(pools[i]->Type.Value(), n);
    EXPECT_FLOAT_EQ(pools[i]->Ratio.Value(), 0.25f * static_cast<float>(n));
    EXPECT_EQ(last[i]->Value(), "last" + std::to_string(i));
  }
  // With the middle entry gone, draw0 must link straight to draw2, and draw2 must still own its
  // three codes.
  auto entries = back.luckyDrawDatas.ToList();
  ASSERT_EQ(entries.size(), 2u);
  EXPECT_EQ(entries[0]->Name.Value(), "draw0");
  EXPECT_EQ(entries[1]->Name.Value(), "draw2");
  auto codes = entries[1]->LuckDrawCode.ToList();
  ASSERT_EQ(codes.size(), 3u);
  EXPECT_EQ(codes[0]->Value(), "2-0");
  EXPECT_EQ(codes[2]->Value(), "2-2");
  // The removed entry took its codes with it.
  EXPECT_EQ(FileValue("SELECT count(*) FROM prefs WHERE key LIKE 'PlayerData_luckyDrawDatas_1_%'"), "0");
  auto won = back.RaffleRecodeDatas.ToList();
  ASSERT_EQ(won.size(), 3u);
  EXPECT_EQ(won[0]->AwardCode.Value(), "code1");
  EXPECT_EQ(won[1]->AwardCode.Value(), "code2");
  EXPECT_EQ(won[2]->AwardCode.Value(), "code3");
}

// A key is the path of names joined by underscores, with the element id after a list's name.
// Renaming a field or changing its case therefore makes a start look under another key and miss
// what players have saved.
TEST_F(PlayerDataTest, StoreKeysFollowTheFieldNames) {
  PlayerData& pd = Pd();
  User().ChangeCoin(7);
  pd.SettingData.SountEffect = 0;
  pd.SignInData.DayCount = 2;
  pd.PlayADCountData.Count = 9;
  pd.ScratchCardTicketData.AddCount = 1;
  // The set has award type 2 but is the first in its list, so its key carries id 0: ids count
  // additions and say nothing about the content.
  User().SetAwardData(2);
  struct Case {
    const char* key;
    const char* kindAndValue;
  };
  // The two time rows and BoxCount are not set by this test. They are written by the start itself,
  // unlike the plain defaults, which stay out of the file.
  const Case cases[] = {
      {"PlayerData_CoinNum", "int:7"},
      {"PlayerData_SettingData_SountEffect", "int:0"},
      {"PlayerData_SignInData_DayCount", "int:2"},
      {"PlayerData_PlayADCountData_Count", "int:9"},
      {"PlayerData_ScratchCardTicketData_AddCount", "int:1"},
      {"PlayerData_SkinDatas_Origin", "string:PlayerData_SkinDatas_0"},
      {"PlayerData_SkinDatas_0_AwardType", "int:2"},
      {"PlayerData_SkinDatas_0_NeedDatas_0_AwardName", "string:Knight"},
      {"PlayerData_UserDistinctionData_time", "string:12/23/2026 10:00:00"},
      {"PlayerData_PlayGameData_Time", "string:12/23/2026 10:00:00"},
      {"PlayerData_LuckyChanceBoxData_BoxCount", "int:6"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(FileValue(std::string("SELECT kind || ':' || value FROM prefs WHERE key='") + c.key + "'"), c.kindAndValue)
        << c.key;
  }
}

// The ticket cells of a $500 request: FirstDay at once; then the record's table, first matching
// row: SecondDay on the second day, ThirdDay on the third, and a card dealt at any other time
// (the first day included) adds what is still missing at once. Each top-up comes once.
TEST_F(PlayerDataTest, ScratchCardTopUpsFollowTheRecordsTable) {
  // Hours count from the request, not from the deal before. The two counts are the totals expected
  // after the deal: 5 cells at once, 3 more for the second day makes 8, 2 more for the third makes
  // 10, while addCount tells how many of the two top-ups have been given.
  struct Deal {
    double hoursAfterRequest;
    int count;
    int addCount;
  };
  struct Case {
    const char* name;
    std::vector<Deal> deals;
  };
  // The times sit on the edges: 23.9 is still the first day, 24 opens the second, 47.9 is its end
  // and 48 opens the third. Deals after addCount has reached 2 must change nothing.
  const Case cases[] = {
      {"a card on the first day adds both top-ups at once", {{1, 10, 2}, {23.9, 10, 2}, {30, 10, 2}}},
      {"second day, then the third", {{24, 8, 1}, {48, 10, 2}, {100, 10, 2}}},
      {"second day, and again the same day: the rest at once", {{24, 8, 1}, {30, 10, 2}, {47.9, 10, 2}}},
      {"first card on the third day adds both", {{50, 10, 2}, {51, 10, 2}}},
      {"second day, then a card after the third day", {{25, 8, 1}, {80, 10, 2}}},
      {"first card a week later adds both", {{24 * 7, 10, 2}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const engine::DateTime requested = Date("12/23/2026 10:00:00");
    Clock().Set(requested);
    ScratchCardTicketData& grant = Pd().ScratchCardTicketData;
    // All cases share one record, and each leaves AddCount at 2, so it is cleared by hand before
    // the next request.
    grant.AddCount = 0;
    User().AddGameCashOutData(0, Row(500, 0));
    // From the second case on, Count stands at 10 before the request, so 5 here shows that a
    // request sets the cells and does not add to them.
    EXPECT_EQ(grant.Count.Value(), 5);
    EXPECT_EQ(grant.State.Value(), 1);
    EXPECT_EQ(grant.Time.Value(), "12/23/2026 10:00:00");
    for (const Deal& d : c.deals) {
      // The time is computed from the request for each deal, so the steps do not add up.
      Clock().Set(requested.AddSeconds(d.hoursAfterRequest * 3600.0));
      grant.Original();
      EXPECT_EQ(grant.Count.Value(), d.count) << d.hoursAfterRequest << " h";
      EXPECT_EQ(grant.AddCount.Value(), d.addCount) << d.hoursAfterRequest << " h";
    }
  }
}

TEST_F(PlayerDataTest, ScratchCardTopUpsNeedARequestAndSurviveARestart) {
  ScratchCardTicketData& grant = Pd().ScratchCardTicketData;
  // Three days are enough for both top-ups, so it is the absent request that keeps the counts at
  // 0.
  Clock().Advance(3 * 86400.0);
  grant.Original();  // State 0: nothing
  EXPECT_EQ(grant.Count.Value(), 0);
  EXPECT_EQ(grant.AddCount.Value(), 0);

  User().AddGameCashOutData(0, Row(500, 0));
  Clock().Advance(25 * 3600.0);
  Pd().ScratchCardTicketData.Original();
  Restart();
  // That makes 27 hours since the request, still the second day. A lost AddCount would pay that
  // day's 3 cells again and give 11, where 8 + 2 = 10 is right.
  Clock().Advance(2 * 3600.0);
  // The stored AddCount 1 survives: the next card adds only the third day's, not both again.
  Pd().ScratchCardTicketData.Original();
  EXPECT_EQ(Pd().ScratchCardTicketData.Count.Value(), 10);
  EXPECT_EQ(Pd().ScratchCardTicketData.AddCount.Value(), 2);
}

TEST_F(PlayerDataTest, BalloonBoxesRenewOnANewDayOnly) {
  Pd().LuckyChanceBoxData.BoxCount = 2;  // four opened today
  // Renewal goes by calendar date, not by hours passed: a minute before midnight the 2 boxes stay,
  // and 90 seconds later, on the next date, there are 6 again.
  Clock().Set(Date("12/23/2026 23:59:00"));
  Restart();
  EXPECT_EQ(Pd().LuckyChanceBoxData.BoxCount.Value(), 2);
  Clock().Set(Date("12/24/2026 00:00:30"));
  Restart();
  EXPECT_EQ(Pd().LuckyChanceBoxData.BoxCount.Value(), 6);
  // The stamp moves to the moment of renewal, so that later starts compare against the new day.
  EXPECT_EQ(Pd().LuckyChanceBoxData.Time.Value(), "12/24/2026 00:00:30");
}

}  // namespace
