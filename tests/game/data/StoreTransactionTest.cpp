#include <gtest/gtest.h>
#include <signal.h>
#include <sqlite3.h>
#include <sys/wait.h>
#include <unistd.h>

#include "game/data/SLinkList.h"
#include "game/data/SStruct.h"
#include "game/data/StoreTransaction.h"
#include "tests/game/data/StoreFixture.h"

namespace {

class TestCode : public SStruct {
 public:
  SString Code;
  TestCode() { Member("Code", Code); }
};

class TestEntry : public SStruct {
 public:
  SInt Number;
  SLinkList<TestCode> Codes;  // a list inside a list element
  TestEntry() {
    Member("Number", Number);
    Member("Codes", Codes);
  }
};

class TestWallet : public SStruct {
 public:
  SInt Coins;
  SFloat Dollars;
  SString Note;
  SLinkList<TestEntry> Entries;
  TestWallet() {
    Member("Coins", Coins);
    Member("Dollars", Dollars);
    Member("Note", Note);
    Member("Entries", Entries);
  }
};

// "number:code,code;..." from the head of the list.
std::string Describe(const TestWallet& w) {
  std::string text =
      std::to_string(w.Coins.Value()) + "/" + std::to_string(w.Dollars.Value()) + "/" + w.Note.Value() + "/";
  for (TestEntry* e : w.Entries.ToList()) {
    text += std::to_string(e->Number.Value()) + ":";
    for (TestCode* c : e->Codes.ToList()) text += c->Code.Value() + ",";
    text += ";";
  }
  return text;
}

// The wallet before every scope: 10 coins, two entries with a code each.
void Fill(TestWallet& w) {
  w.Coins = 10;
  w.Dollars = 1.5f;
  w.Note = "before";
  for (int i = 1; i <= 2; ++i) {
    TestEntry* e = w.Entries.AddLast();
    e->Number = i;
    e->Codes.AddLast()->Code = "c" + std::to_string(i);
  }
}

// Every kind of change a scope can hold: scalars, an element added with a nested list, an element
// removed with its nested list, a nested element changed, all of it partly in a nested scope.
void ChangeEverything(StorageBase& store, TestWallet& w) {
  w.Coins = 20;
  w.Dollars = 2.5f;
  TestEntry* added = w.Entries.AddLast();
  added->Number = 3;
  added->Codes.AddLast()->Code = "c3";
  {
    StoreTransaction inner(store);
    w.Entries.Remove(w.Entries.ToList()[0]);
    TestEntry* kept = w.Entries.ToList()[0];
    kept->Codes.ToList()[0]->Code = "c2x";
    kept->Codes.AddLast()->Code = "c2y";
    EXPECT_TRUE(inner.Commit());  // joins the outer scope
  }
  w.Note = "after";
}

constexpr const char* kBefore = "10/1.500000/before/1:c1,;2:c2,;";
constexpr const char* kAfter = "20/2.500000/after/2:c2x,c2y,;3:c3,;";

class StoreTransactionTest : public StoreFixture {
 protected:
  std::unique_ptr<TestWallet> Load() {
    auto w = std::make_unique<TestWallet>();
    w->Init(Storage(), "W");
    return w;
  }
  std::string AllRows() { return Sqlite("SELECT key, kind, value FROM prefs ORDER BY key;"); }
};

}  // namespace

TEST_F(StoreTransactionTest, NestedScopesWriteOnceWhenTheOutermostEndsAndReadsSeeTheNewValues) {
  auto w = Load();
  Fill(*w);
  const std::string rowsBefore = AllRows();
  {
    StoreTransaction outer(*Storage());
    ChangeEverything(*Storage(), *w);
    // Inside: memory and the store's reads have the new values, the file has none of them.
    EXPECT_EQ(Describe(*w), kAfter);
    EXPECT_EQ(Storage()->GetInt("W_Coins", 0), 20);
    EXPECT_EQ(Storage()->GetSrting("W_Note", ""), "after");
    EXPECT_EQ(AllRows(), rowsBefore);
  }
  EXPECT_EQ(Sqlite("SELECT value FROM prefs WHERE key IN ('W_Coins','W_Note') ORDER BY key;"), "20\nafter\n");
  EXPECT_EQ(Describe(*w), kAfter);
  Restart();
  EXPECT_EQ(Describe(*Load()), kAfter);
}

// A child process fills the wallet, opens a scope, changes everything and is killed before the
// scope ends: the file holds the wallet as it was before the scope. Killed after the scope, the
// file holds every change.
TEST_F(StoreTransactionTest, AKillInsideTheScopeLeavesNoneOfItsChanges) {
  for (const bool killInside : {true, false}) {
    SCOPED_TRACE(killInside ? "killed inside" : "killed after");
    Store().DeleteAll();
    int fds[2];
    ASSERT_EQ(pipe(fds), 0);
    fflush(nullptr);
    const pid_t pid = fork();
    if (pid == 0) {
      close(fds[0]);
      // A process of its own: its own connection to the file, as the game would have.
      auto* store = new engine::PrefStore();
      if (!store->Open(Store().FilePath().parent_path())) _exit(3);
      auto* storage = new PrefsStorage(*store);
      auto* w = new TestWallet();
      w->Init(storage, "W");
      Fill(*w);
      auto* scope = new StoreTransaction(*storage);
      ChangeEverything(*storage, *w);
      if (!killInside) scope->Commit();
      if (write(fds[1], "x", 1) != 1) _exit(2);
      pause();  // killed here
      _exit(0);
    }
    close(fds[1]);
    char c = 0;
    ASSERT_EQ(read(fds[0], &c, 1), 1);
    close(fds[0]);
    kill(pid, SIGKILL);
    int status = 0;
    waitpid(pid, &status, 0);
    ASSERT_TRUE(WIFSIGNALED(status));
    Restart();
    EXPECT_EQ(Describe(*Load()), killInside ? kBefore : kAfter);
    EXPECT_EQ(Sqlite("PRAGMA integrity_check;"), "ok\n");
  }
}

// Another program holds the file's write lock when the scope ends, so the commit cannot be
// written: the changes are undone in memory as well, persistent objects included, and the next
// start reads what the game showed.
TEST_F(StoreTransactionTest, AFailedCommitUndoesTheScopeInMemoryToo) {
  auto w = Load();
  Fill(*w);
  sqlite3* other = nullptr;
  ASSERT_EQ(sqlite3_open((Store().FilePath()).c_str(), &other), SQLITE_OK);
  ASSERT_EQ(sqlite3_exec(other, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr), SQLITE_OK);
  bool committed = true;
  {
    StoreTransaction scope(*Storage());
    ChangeEverything(*Storage(), *w);
    committed = scope.Commit();
  }
  EXPECT_FALSE(committed);
  EXPECT_EQ(Describe(*w), kBefore);
  EXPECT_EQ(Storage()->GetInt("W_Coins", 0), 10);
  EXPECT_FALSE(Store().HasKey("W_Entries_2_Number"));
  EXPECT_EQ(Store().PendingCount(), 0u);  // nothing is waiting to be written: memory is the file
  sqlite3_exec(other, "ROLLBACK", nullptr, nullptr, nullptr);
  sqlite3_close(other);

  // The list works on from its old state: a new element gets a fresh id, and the next scope lands.
  {
    StoreTransaction scope(*Storage());
    w->Entries.AddLast()->Number = 9;
    w->Coins = 11;
    EXPECT_TRUE(scope.Commit());
  }
  const std::string shown = Describe(*w);
  EXPECT_EQ(shown, "11/1.500000/before/1:c1,;2:c2,;9:;");
  Restart();
  EXPECT_EQ(Describe(*Load()), shown);
}
