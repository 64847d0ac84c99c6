// The ledger of pending payments: decided, listed, settled exactly once, whatever is killed when.
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <random>
#include <thread>

#include "MyUserDataTestFixture.h"
#include "game/data/PaymentLedger.h"
#include "game/data/StoreTransaction.h"

namespace {

class PaymentLedgerTest : public MyUserDataFixture {
 protected:
  PaymentLedger& Ledger() { return User().Ledger(); }

  // Runs `body` in a child process with a store and a player record of its own, on this test's
  // folder; the child writes one byte to the pipe when the moment to kill it has come (or the
  // parent kills it whenever it likes). Returns once the child is dead.
  void RunAndKill(const std::function<void(int signalFd)>& body, std::chrono::microseconds after = {}) {
    MyUserData::ResetInstance();
    int fds[2];
    ASSERT_EQ(pipe(fds), 0);
    fflush(nullptr);
    const pid_t pid = fork();
    if (pid == 0) {
      close(fds[0]);
      auto* own = new engine::PrefStore();
      if (!own->Open(dir)) _exit(3);
      PrefsStorage::UseStore(own);
      body(fds[1]);
      _exit(0);
    }
    close(fds[1]);
    if (after.count() > 0) {
      std::this_thread::sleep_for(after);
    } else {
      char c = 0;
      ASSERT_EQ(read(fds[0], &c, 1), 1);
    }
    kill(pid, SIGKILL);
    close(fds[0]);
    int status = 0;
    waitpid(pid, &status, 0);
    Restart();
  }

  static void Signal(int fd) {
    if (write(fd, "x", 1) != 1) _exit(2);
  }
};

std::string Describe(const std::vector<Payment>& payments) {
  std::string text;
  for (const Payment& p : payments)
    text += std::string(PaymentKindName(p.kind)) + " " + std::to_string(p.amount) + " " + p.reason + ";";
  return text;
}

int g_signalFd = -1;

}  // namespace

TEST_F(PaymentLedgerTest, EachKindIsListedWhileDecidedAndPaidOnceBySettle) {
  User().SetAwardData(1);
  struct Case {
    PaymentKind kind;
    double amount;
    PaymentTarget target;
    std::function<double(MyUserData&)> balance;
  };
  auto skin = [](MyUserData& u) {
    return double(u.playerData->SkinDatas.ToList()[0]->NeedDatas.ToList()[1]->Number.Value());
  };
  const Case cases[] = {
      {PaymentKind::Coin, 120, {}, [](MyUserData& u) { return double(u.playerData->CoinNum.Value()); }},
      {PaymentKind::Dia, 7, {}, [](MyUserData& u) { return double(u.playerData->DiaNum.Value()); }},
      {PaymentKind::Dollar, 0.25, {}, [](MyUserData& u) { return double(u.playerData->DollarsNum.Value()); }},
      {PaymentKind::Amazon, 1.5, {}, [](MyUserData& u) { return double(u.playerData->AmazonNum.Value()); }},
      {PaymentKind::Star, 3, {}, [](MyUserData& u) { return double(u.playerData->StarNum.Value()); }},
      {PaymentKind::Ticket, 2, {}, [](MyUserData& u) { return double(u.playerData->TicketNum.Value()); }},
      {PaymentKind::ScratchCard, 2, {}, [](MyUserData& u) { return double(u.playerData->ScratchCardNum.Value()); }},
      {PaymentKind::SkinFragment, 0.5, {1, "Archer"}, skin},
      {PaymentKind::EntityFragment,
       0.75,
       {4, ""},
       [](MyUserData& u) { return double(u.GetEntityData(4)->Count.Value()); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(PaymentKindName(c.kind));
    const double before = c.balance(User());
    const int32_t id = Ledger().Decide(c.kind, c.amount, "test reward", c.target);
    ASSERT_GT(id, 0);
    EXPECT_EQ(c.balance(User()), before);  // decided is not paid
    Restart();                             // and it survives a restart
    ASSERT_EQ(Ledger().Pending().size(), 1u);
    EXPECT_EQ(Describe(Ledger().Pending()),
              std::string(PaymentKindName(c.kind)) + " " + std::to_string(c.amount) + " test reward;");
    EXPECT_TRUE(Ledger().Settle(id));
    EXPECT_DOUBLE_EQ(c.balance(User()), before + c.amount);
    EXPECT_FALSE(Ledger().Settle(id));  // a second landing pays nothing
    EXPECT_TRUE(Ledger().Pending().empty());
    Restart();
    EXPECT_DOUBLE_EQ(c.balance(User()), before + c.amount);
    EXPECT_TRUE(Ledger().SettleAll().empty());
  }
}

TEST_F(PaymentLedgerTest, AmountsTheBalanceCannotTakeAreRefused) {
  const std::pair<PaymentKind, double> refused[] = {
      {PaymentKind::Coin, 0},       {PaymentKind::Coin, -5},           {PaymentKind::Coin, 2.5},
      {PaymentKind::Coin, 3e9},     {PaymentKind::Dollar, NAN},        {PaymentKind::Dollar, 1e39},
      {PaymentKind::Dia, INFINITY}, {static_cast<PaymentKind>(42), 1},
  };
  for (const auto& [kind, amount] : refused) {
    SCOPED_TRACE(amount);
    EXPECT_EQ(Ledger().Decide(kind, amount, "bad"), 0);
  }
  EXPECT_TRUE(Ledger().Pending().empty());
  EXPECT_EQ(Ledger().Decide(PaymentKind::Coin, 2147483647.0, "largest"), 1);
}

// The decision is stored with its cause; killed before the icons land, the next start pays it,
// once, and the start after that pays nothing.
TEST_F(PaymentLedgerTest, AKillBetweenDecisionAndLandingIsPaidOnceAtTheNextStart) {
  RunAndKill([](int fd) {
    MyUserData& user = MyUserData::Instance();
    {
      StoreTransaction scope;
      user.playerData->CurPassNumber = 7;  // the cause: a new record
      user.Ledger().Decide(PaymentKind::Coin, 50, "merge coins");
    }
    Signal(fd);
    pause();
  });
  EXPECT_EQ(Pd().CurPassNumber.Value(), 7);
  EXPECT_EQ(Pd().CoinNum.Value(), 0);
  const std::vector<Payment> settled = Ledger().SettleAll();
  EXPECT_EQ(Describe(settled), "coin 50.000000 merge coins;");
  EXPECT_EQ(Pd().CoinNum.Value(), 50);
  Restart();
  EXPECT_TRUE(Ledger().SettleAll().empty());
  EXPECT_EQ(Pd().CoinNum.Value(), 50);
}

// Killed while the settlement is half done (the balance changed in memory, its event out), the
// store holds neither change: the next start pays it once.
TEST_F(PaymentLedgerTest, AKillInsideASettlementPaysOnceAtTheNextStart) {
  RunAndKill([](int fd) {
    MyUserData& user = MyUserData::Instance();
    const int32_t id = user.Ledger().Decide(PaymentKind::Coin, 30, "card pick");
    g_signalFd = fd;
    EventManager::RegisterEvent(
        EventKey::UpdateCoin, +[](EventMessageArgs&) {
          Signal(g_signalFd);
          pause();
        });
    user.Ledger().Settle(id);
  });
  EXPECT_EQ(Pd().CoinNum.Value(), 0);
  EXPECT_EQ(Describe(Ledger().SettleAll()), "coin 30.000000 card pick;");
  EXPECT_EQ(Pd().CoinNum.Value(), 30);
}

// A child decides one coin at a time together with a count of decisions, and settles each; it is
// killed at a random moment. After the next start has settled what was pending, the coins are the
// number of decisions: never one paid twice, never one lost.
TEST_F(PaymentLedgerTest, RandomKillsNeverPayTwiceOrLose) {
  std::mt19937 random(std::random_device{}());
  for (int round = 0; round < 20; ++round) {
    SCOPED_TRACE(round);
    const int before = Pd().CoinNum.Value();
    RunAndKill(
        [](int) {
          MyUserData& user = MyUserData::Instance();
          for (;;) {
            int32_t id = 0;
            {
              StoreTransaction scope;
              user.playerData->CardStarNum = user.playerData->CardStarNum.Value() + 1;
              id = user.Ledger().Decide(PaymentKind::Coin, 1, "merge coins");
            }
            user.Ledger().Settle(id);
          }
        },
        std::chrono::microseconds(std::uniform_int_distribution<int>(2000, 40000)(random)));
    Ledger().SettleAll();
    EXPECT_TRUE(Ledger().Pending().empty());
    EXPECT_EQ(Pd().CoinNum.Value(), Pd().CardStarNum.Value());
    EXPECT_GE(Pd().CoinNum.Value(), before);
  }
  EXPECT_GT(Pd().CoinNum.Value(), 0);
}
