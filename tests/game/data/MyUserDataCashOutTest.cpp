// Cash-out requests: filing, first missions, and the history lines of the dollar record window.
#include "MyUserDataTestFixture.h"

namespace {

// Moves a request through its states: 0 when filed, 1 when its first mission is done, 2 after
// Withdraw and 3 after FinishQueue. AddCashOutRecordDatas is told just the amount, so the request
// has to be updated before the call for the right history line to be stamped. The line has its own
// numbering, which starts at 1 on filing.
class MyUserDataCashOutTest : public MyUserDataFixture {
 protected:
  // The steps of the cash-out window, as it calls them.
  GameCashOutData* File(int count, int needType, int method = 0) {
    User().AddGameCashOutData(method, Row(count, needType));
    User().AddCashOutRecordDatas(count);
    // New requests are appended, so the last one is the request just filed.
    return Pd().GameCashOutDatas.ToList().back();
  }
  void Withdraw(GameCashOutData& request) {
    // Counts up from the current state, so the first mission must be done (state 1) for the
    // request to arrive at 2.
    request.State = request.State.Value() + 1;
    request.Time = Now();
    User().AddCashOutRecordDatas(request.CashOutCount.Value());
  }
  void FinishQueue(GameCashOutData& request) {
    request.State = 3;
    User().AddCashOutRecordDatas(request.CashOutCount.Value());
  }
  std::vector<CashOutRecordData*> Lines() { return Pd().CashOutRecordDatas.ToList(); }
};

TEST_F(MyUserDataCashOutTest, FilingCopiesTheOptionAndDrawsTheQueue) {
  GameCashOutData* request = File(300, 3, 4);
  EXPECT_EQ(request->CashOutMethod.Value(), 4);
  EXPECT_EQ(request->CashOutCount.Value(), 300);
  EXPECT_EQ(request->NeedType.Value(), 3);
  EXPECT_EQ(request->NeedNumber.Value(), 300);
  EXPECT_EQ(request->Task1Type.Value(), 2);
  EXPECT_EQ(request->State.Value(), 0);
  EXPECT_EQ(request->AllTime.Value(), 3);
  EXPECT_EQ(request->PeopleCount.Value(), 30);  // "30|31": the upper bound is never drawn
  EXPECT_EQ(Pd().ScratchCardTicketData.State.Value(), 0);  // only a $500 request grants tickets
  // This row draws its queue from 20 up to but not including 40; repeated filings check that both
  // ends hold.
  for (int i = 0; i < 50; ++i) {
    User().AddGameCashOutData(0, Row(300, 0));
    const int people = Pd().GameCashOutDatas.ToList().back()->PeopleCount.Value();
    EXPECT_GE(people, 20);
    EXPECT_LT(people, 40);
  }
  // Amount and balance type must both match. The fifty later requests of the same amount have
  // another type, so they do not hide this one.
  EXPECT_EQ(User().GetGameCashOutData(300, 3), request);
  EXPECT_EQ(User().GetGameCashOutData(300, 0), Pd().GameCashOutDatas.ToList().back());  // the last one
  EXPECT_EQ(User().GetGameCashOutData(300, 4), nullptr);
  EXPECT_EQ(User().GetGameCashOutData(10, 3), nullptr);
}

TEST_F(MyUserDataCashOutTest, FirstMissionsCompleteForTheirKindOnly) {
  GameCashOutData* cube = File(300, 0);     // reach cube number 10
  GameCashOutData* coins = File(300, 3);    // 5,000,000 coins
  GameCashOutData* tickets = File(500, 0);  // 20 tickets
  GameCashOutData* coinsLow = File(10, 4);  // 3,000,000 coins

  // Passes the number reached and the kind of mission, here 0 for cube numbers. 9 falls short of
  // 10, and 10 itself is enough.
  User().CheckCashOutDataState(9, 0);
  EXPECT_EQ(cube->State.Value(), 0);
  User().CheckCashOutDataState(10, 0);
  EXPECT_EQ(cube->State.Value(), 1);

  // 3,000,000 coins meet the lower coin mission exactly and leave the one for 5,000,000 open.
  User().ChangeCoin(3000000);
  EXPECT_EQ(coins->State.Value(), 0);
  EXPECT_EQ(coinsLow->State.Value(), 1);
  User().ChangeTicket(25);
  // The balance falls from 25 to 15, below the 20 tickets asked for, but the mission was completed
  // at 25 and stays so.
  User().ChangeTicket(-10);
  EXPECT_EQ(tickets->State.Value(), 1);
  EXPECT_EQ(coins->State.Value(), 0);

  // A finished mission is never reopened, and a request further on is left alone.
  Withdraw(*cube);
  User().CheckCashOutDataState(10, 0);
  EXPECT_EQ(cube->State.Value(), 2);
  // Brings the total to 5,000,000, the second coin target.
  User().ChangeCoin(2000000);
  EXPECT_EQ(coins->State.Value(), 1);
}

TEST_F(MyUserDataCashOutTest, RequestWithoutATableRowKeepsItsMissionOpen) {
  // Added by hand with an amount that is in no table row, so there is no target to compare with.
  // It stands ahead of the known request, which shows that the check skips it and goes on to the
  // next.
  GameCashOutData* orphan = Pd().GameCashOutDatas.AddLast();
  orphan->CashOutCount = 999;
  orphan->Task1Type = 2;
  GameCashOutData* known = File(10, 4);
  User().ChangeCoin(4000000);
  EXPECT_EQ(orphan->State.Value(), 0);
  EXPECT_EQ(known->State.Value(), 1);
}

TEST_F(MyUserDataCashOutTest, HistoryLineFollowsItsRequest) {
  GameCashOutData* request = File(300, 0);
  ASSERT_EQ(Lines().size(), 1u);
  EXPECT_EQ(Lines()[0]->DollarCount.Value(), 300);
  EXPECT_EQ(Lines()[0]->State.Value(), 1);
  EXPECT_EQ(Lines()[0]->FirstTime.Value(), "12/23/2026 10:00:00");

  // Set by hand in place of playing the mission. The history line does not change with it; the
  // line's second stamp comes from the withdrawal.
  request->State = 1;  // first mission done
  Clock().Advance(60.0);
  Withdraw(*request);
  EXPECT_EQ(Lines()[0]->State.Value(), 2);
  EXPECT_EQ(Lines()[0]->SecondTime.Value(), "12/23/2026 10:01:00");

  Clock().Advance(30 * 60.0);
  Restart();
  // The restart loads the player data again, so the request is fetched anew; the earlier pointer
  // belongs to the data from before.
  request = Pd().GameCashOutDatas.ToList()[0];
  FinishQueue(*request);
  ASSERT_EQ(Lines().size(), 1u);
  EXPECT_EQ(Lines()[0]->State.Value(), 3);
  EXPECT_EQ(Lines()[0]->ThirdTime.Value(), "12/23/2026 10:31:00");
  EXPECT_EQ(Lines()[0]->SecondTime.Value(), "12/23/2026 10:01:00");

  // A repeated call finds nothing to stamp.
  Clock().Advance(60.0);
  User().AddCashOutRecordDatas(300);
  EXPECT_EQ(Lines()[0]->State.Value(), 3);
  EXPECT_EQ(Lines()[0]->ThirdTime.Value(), "12/23/2026 10:31:00");
}

// Two options of the same amount (paid in coins and in dollars) each keep their own line.
TEST_F(MyUserDataCashOutTest, TwoRequestsOfOneAmountKeepSeparateLines) {
  // Both requests have the amount 300, so the amount alone cannot tell their lines apart. The
  // clock moves a minute between steps: filed at 10:00 and 10:01, dollars withdrawn at 10:02,
  // coins at 10:03, dollars finished at 10:04 and coins at 10:05. The later request goes first
  // both times, so always stamping the oldest line would show up.
  GameCashOutData* byCoins = File(300, 0);
  Clock().Advance(60.0);
  GameCashOutData* byDollars = File(300, 3);
  ASSERT_EQ(Lines().size(), 2u);
  EXPECT_EQ(Lines()[0]->State.Value(), 1);
  EXPECT_EQ(Lines()[1]->State.Value(), 1);
  EXPECT_EQ(Lines()[1]->FirstTime.Value(), "12/23/2026 10:01:00");
  // The second filing has to open a line of its own; taken as the next step of the first request,
  // it would have stamped this time.
  EXPECT_EQ(Lines()[0]->SecondTime.Value(), "");

  byDollars->State = 1;
  Clock().Advance(60.0);
  Withdraw(*byDollars);
  EXPECT_EQ(Lines()[0]->State.Value(), 1);
  EXPECT_EQ(Lines()[1]->State.Value(), 2);
  EXPECT_EQ(Lines()[1]->SecondTime.Value(), "12/23/2026 10:02:00");

  byCoins->State = 1;
  Clock().Advance(60.0);
  Withdraw(*byCoins);
  Clock().Advance(60.0);
  FinishQueue(*byDollars);
  Clock().Advance(60.0);
  FinishQueue(*byCoins);
  ASSERT_EQ(Lines().size(), 2u);
  EXPECT_EQ(Lines()[0]->SecondTime.Value(), "12/23/2026 10:03:00");
  EXPECT_EQ(Lines()[0]->ThirdTime.Value(), "12/23/2026 10:05:00");
  EXPECT_EQ(Lines()[1]->ThirdTime.Value(), "12/23/2026 10:04:00");
  EXPECT_EQ(Lines()[0]->State.Value(), 3);
  EXPECT_EQ(Lines()[1]->State.Value(), 3);
}

TEST_F(MyUserDataCashOutTest, FiveHundredRequestStartsTheTicketGrant) {
  // Moves off the starting time, so the grant's stamp of 10:00:05 can just be the moment of
  // filing.
  Clock().Advance(5.0);
  File(500, 0);
  const ScratchCardTicketData& grant = Pd().ScratchCardTicketData;
  EXPECT_EQ(grant.Count.Value(), 5);
  EXPECT_EQ(grant.State.Value(), 1);
  EXPECT_EQ(grant.Time.Value(), "12/23/2026 10:00:05");
  EXPECT_EQ(grant.AddCount.Value(), 0);
}

}  // namespace

namespace {

class CashOutFilingTest : public MyUserDataFixture {};

// A request is paid with its row's NeedNumber from the row's own balance; its dollar value
// (CashOutCount) is what it asks for, never what it costs.
TEST_F(CashOutFilingTest, ARequestCostsItsRowsNeedNumberOfItsOwnBalanceOnce) {
  struct Case {
    int count, needType;
    int coins;
    float dollars, amazon;
    int coinsAfter;
    float dollarsAfter, amazonAfter;
  };
  // The price comes off the balance named by the type: 1500 coins less 1000 leave 500, 300 dollars
  // leave exactly 0, and 25 on the gift-card balance less 10 leave 15.
  const Case cases[] = {
      {300, 0, 1500, 0.0f, 0.0f, 500, 0.0f, 0.0f},    // $300 paid in coins: 1000 coins, not 300
      {300, 3, 0, 300.0f, 0.0f, 0, 0.0f, 0.0f},       // dollars
      {10, 4, 0, 0.0f, 25.0f, 0, 0.0f, 15.0f},        // gift-card balance
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.count) + "/" + std::to_string(c.needType));
    // All three balances are set for each case, so nothing left from the case before can pay. The
    // requests do pile up, which is why the count is compared with the one taken before filing.
    Pd().CoinNum = c.coins;
    Pd().DollarsNum = c.dollars;
    Pd().AmazonNum = c.amazon;
    const size_t before = Pd().GameCashOutDatas.ToList().size();
    ASSERT_TRUE(User().FileCashOutRequest(2, Row(c.count, c.needType), "ann@mail.com"));
    EXPECT_EQ(Pd().CoinNum.Value(), c.coinsAfter);
    EXPECT_FLOAT_EQ(Pd().DollarsNum.Value(), c.dollarsAfter);
    EXPECT_FLOAT_EQ(Pd().AmazonNum.Value(), c.amazonAfter);
    ASSERT_EQ(Pd().GameCashOutDatas.ToList().size(), before + 1);
    const GameCashOutData* request = Pd().GameCashOutDatas.ToList().back();
    EXPECT_EQ(request->CashOutCount.Value(), c.count);
    EXPECT_EQ(request->CashOutMethod.Value(), 2);
    EXPECT_EQ(request->Email.Value(), "ann@mail.com");
    EXPECT_EQ(Pd().CashOutRecordDatas.ToList().back()->DollarCount.Value(), c.count);
  }
}

TEST_F(CashOutFilingTest, AShortBalanceOrABalanceTypeThatCannotPayFilesNothing) {
  // Half a dollar short of the 300 needed: the request is refused as a whole and nothing is
  // deducted.
  Pd().DollarsNum = 299.5f;
  EXPECT_FALSE(User().FileCashOutRequest(0, Row(300, 3), "ann@mail.com"));
  EXPECT_FLOAT_EQ(Pd().DollarsNum.Value(), 299.5f);
  // Gems and stars cannot pay for a request, whatever the balance.
  Pd().DiaNum = 1000000;
  Pd().StarNum = 1000000;
  for (int type : {1, 2, 5}) {
    // Uses a hand-built option for each type. Gems and stars are plentiful, so the refusal comes
    // from the type and not from a short balance.
    EXPECT_FALSE(User().FileCashOutRequest(0, Option(300, type, 0, 10, "1|2", 1, 10), "ann@mail.com")) << type;
    EXPECT_FALSE(MyUserData::IsCashOutNeedType(type));
  }
  EXPECT_EQ(Pd().DiaNum.Value(), 1000000);
  EXPECT_TRUE(Pd().GameCashOutDatas.ToList().empty());
  EXPECT_TRUE(Pd().CashOutRecordDatas.ToList().empty());
}

TEST_F(CashOutFilingTest, TheChargeTheRequestAndItsAddressSurviveARestartTogether) {
  // Exactly the price, so a balance equal to the need is accepted and ends at 0.
  Pd().DollarsNum = 300.0f;
  ASSERT_TRUE(User().FileCashOutRequest(1, Row(300, 3), "ann@mail.com"));
  // After the restart the charge, the request with its address and the history line must all be
  // there; a charge stored without its request would cost the player the money.
  Restart();
  EXPECT_FLOAT_EQ(Pd().DollarsNum.Value(), 0.0f);
  ASSERT_EQ(Pd().GameCashOutDatas.ToList().size(), 1u);
  EXPECT_EQ(Pd().GameCashOutDatas.ToList().back()->Email.Value(), "ann@mail.com");
  EXPECT_EQ(Pd().CashOutRecordDatas.ToList().size(), 1u);
}

}  // namespace
