/*
 * Exercises a linked list that keeps its elements, links and id counter as rows of the preference
 * store, and checks that memory and file agree after every kind of change tried here. An owner
 * record binds a list of plain ints and a list of records, which hold a list themselves, to keys
 * starting with "L". The tests change a list, compare rows of the file, then restart the store and
 * load a new owner to see what a later run would read. A restart destroys the storage the old
 * owner was bound to, so a list is worked on again only through a freshly loaded owner.
 */
#include <gtest/gtest.h>

#include "game/data/SLinkList.h"
#include "game/data/SStruct.h"
#include "tests/game/data/StoreFixture.h"

namespace {

// Member ties a field to the name used in its key, so Number of the first record is stored as
// "L_Records_0_Number". The nested list extends the path in the same way, as in
// "L_Records_0_Codes_1".
class TestRaffleRecord : public SStruct {
 public:
  SInt Number;
  SString Time;
  SLinkList<SString> Codes;
  TestRaffleRecord() {
    Member("Number", Number);
    Member("Time", Time);
    Member("Codes", Codes);
  }
};

class TestOwner : public SStruct {
 public:
  SLinkList<SInt> Ints;
  SLinkList<TestRaffleRecord> Records;
  TestOwner() {
    Member("Ints", Ints);
    Member("Records", Records);
  }
};

class SLinkListTest : public StoreFixture {
 protected:
  // Loads the owner record from the store, as a start of the game does.
  std::unique_ptr<TestOwner> Load() {
    auto owner = std::make_unique<TestOwner>();
    // Binding under the fixed prefix also reads back what the store holds, so calling Load after a
    // restart gives the saved lists.
    owner->Init(Storage(), "L");
    return owner;
  }
  static std::vector<int32_t> Values(const SLinkList<SInt>& list) {
    std::vector<int32_t> values;
    for (SInt* v : list.ToList()) values.push_back(v->Value());
    return values;
  }
  std::unique_ptr<TestOwner> WithInts(std::initializer_list<int32_t> values) {
    auto owner = Load();
    // AddLast links the new element first and returns it, and the value is set afterwards.
    for (int32_t v : values) owner->Ints.AddLast()->SetValue(v);
    return owner;
  }
};

}  // namespace

TEST_F(SLinkListTest, ThreeAdditionsWriteTheDocumentedEntries) {
  auto owner = WithInts({10, 20, 30});
  EXPECT_EQ(owner->Ints.Count(), 3);
  // In a LIKE pattern a bare underscore matches any character, hence the escapes. The head has no
  // "_p" row and the tail no "_n" row, and MaxId 3 is the next free id.
  EXPECT_EQ(Rows("L\\_Ints%"),
            "L_Ints_0|int|10\n"
            "L_Ints_0_n|string|L_Ints_1\n"
            "L_Ints_1|int|20\n"
            "L_Ints_1_n|string|L_Ints_2\n"
            "L_Ints_1_p|string|L_Ints_0\n"
            "L_Ints_2|int|30\n"
            "L_Ints_2_p|string|L_Ints_1\n"
            "L_Ints_MaxId|int|3\n"
            "L_Ints_Origin|string|L_Ints_0\n");
  Restart();
  EXPECT_EQ(Values(Load()->Ints), (std::vector<int32_t>{10, 20, 30}));
}

TEST_F(SLinkListTest, RemovingRelinksInMemoryAndInTheStore) {
  auto owner = WithInts({10, 20, 30, 40});
  // These pointers are used across several removals, so removing one element must leave the others
  // at their addresses. A pointer to a removed element is not used again.
  std::vector<SInt*> items = owner->Ints.ToList();
  owner->Ints.Remove(items[2]);  // a middle element
  EXPECT_EQ(Values(owner->Ints), (std::vector<int32_t>{10, 20, 40}));
  // With 30 gone, its neighbours must name each other: element 1 points on to 3, and 3 points back
  // to 1.
  EXPECT_EQ(Rows("L\\_Ints\\_1\\_n"), "L_Ints_1_n|string|L_Ints_3\n");
  EXPECT_EQ(Rows("L\\_Ints\\_3\\_p"), "L_Ints_3_p|string|L_Ints_1\n");
  EXPECT_EQ(Rows("L\\_Ints\\_2%"), "");

  owner->Ints.Remove(items[0]);  // the head: the origin moves, the new head loses its previous
  EXPECT_EQ(Rows("L\\_Ints\\_Origin"), "L_Ints_Origin|string|L_Ints_1\n");
  EXPECT_EQ(Rows("L\\_Ints\\_1\\_p"), "");
  owner->Ints.Remove(items[3]);  // the tail
  EXPECT_EQ(Rows("L\\_Ints\\_1\\_n"), "");
  Restart();
  owner = Load();
  EXPECT_EQ(Values(owner->Ints), (std::vector<int32_t>{20}));

  owner->Ints.Remove(owner->Ints.ToList()[0]);  // the only element
  EXPECT_EQ(owner->Ints.Count(), 0);
  // An emptied list drops its origin but keeps the counter, which is why the next element gets id
  // 4 and not 0.
  EXPECT_EQ(Rows("L\\_Ints%"), "L_Ints_MaxId|int|4\n");
  Restart();
  owner = Load();
  EXPECT_EQ(owner->Ints.Count(), 0);
  owner->Ints.AddLast()->SetValue(50);  // ids are never reused
  EXPECT_EQ(owner->Ints.ToList()[0]->Key(), "L_Ints_4");
  EXPECT_EQ(Rows("L\\_Ints\\_Origin"), "L_Ints_Origin|string|L_Ints_4\n");

  // An element of another list with another key is not in this one.
  auto other = std::make_unique<TestOwner>();
  other->Init(Storage(), "Other");
  SInt* stranger = other->Ints.AddLast();
  owner->Ints.Remove(stranger);
  owner->Ints.Remove(nullptr);
  EXPECT_EQ(owner->Ints.Count(), 1);
}

TEST_F(SLinkListTest, RemovingARecordDeletesAllOfItsEntriesNestedListsIncluded) {
  Store().SetInt("L_Recordsx", 1);  // a neighbour key that merely shares the prefix
  auto owner = Load();
  TestRaffleRecord* first = owner->Records.AddLast();
  first->Number = 3;
  first->Time = "03/14/2026 09:26:53";
  first->Codes.AddLast()->SetValue("111");
  first->Codes.AddLast()->SetValue("222");
  TestRaffleRecord* second = owner->Records.AddLast();
  second->Number = 4;
  EXPECT_EQ(Rows("L\\_Records\\_0\\_Codes\\_1"), "L_Records_0_Codes_1|string|222\n");

  owner->Records.Remove(first);
  EXPECT_EQ(Rows("L\\_Records\\_0%"), "");
  // The second record is now the head, so it has neither a "_p" nor an "_n" row. Its Time and
  // Codes were not set and have no rows either.
  EXPECT_EQ(Rows("L\\_Records%"),
            "L_Records_1_Number|int|4\n"
            "L_Records_MaxId|int|2\n"
            "L_Records_Origin|string|L_Records_1\n"
            "L_Recordsx|int|1\n");
  Restart();
  owner = Load();
  ASSERT_EQ(owner->Records.Count(), 1);
  EXPECT_EQ(owner->Records.ToList()[0]->Number.Value(), 4);
}

TEST_F(SLinkListTest, StoredStateIsReadBackForgivingly) {
  // An origin naming an element without values gives one element at its defaults.
  Store().SetString("L_Records_Origin", "L_Records_5");
  // A chain that loops back on itself stops at the repeat instead of hanging. Its id counter
  // is missing too.
  Store().SetString("L_Ints_Origin", "L_Ints_0");
  Store().SetInt("L_Ints_0", 1);
  Store().SetString("L_Ints_0_n", "L_Ints_1");
  Store().SetInt("L_Ints_1", 2);
  Store().SetString("L_Ints_1_n", "L_Ints_0");
  const engine::LogLevel level = engine::GetLogLevel();
  // Level and capture are set before Load because the chain is read, and the loop reported, while
  // the owner is being bound.
  engine::SetLogLevel(engine::LogLevel::Info);
  testing::internal::CaptureStderr();
  auto owner = Load();
  const std::string log = testing::internal::GetCapturedStderr();
  // The level is shared by the whole process, so it is put back before the first ASSERT, which
  // could leave the test early.
  engine::SetLogLevel(level);
  ASSERT_EQ(owner->Records.Count(), 1);
  EXPECT_EQ(owner->Records.ToList()[0]->Number.Value(), 0);
  EXPECT_EQ(owner->Records.ToList()[0]->Time.Value(), "");
  EXPECT_EQ(Values(owner->Ints), (std::vector<int32_t>{1, 2}));
  EXPECT_NE(log.find("links back"), std::string::npos);
  // Adding after the cut repairs the chain: the tail's next entry names the new element, whose
  // id is past every id in the list even though the counter was lost.
  SInt* added = owner->Ints.AddLast();
  added->SetValue(3);
  // The list holds ids 0 and 1, so the new element must get 2. Starting from 0 for want of a
  // counter would overwrite the first element.
  EXPECT_EQ(added->Key(), "L_Ints_2");
  Restart();
  EXPECT_EQ(Values(Load()->Ints), (std::vector<int32_t>{1, 2, 3}));
}

TEST_F(SLinkListTest, MoveToAndSwitchKeepMemoryAndStoreInStep) {
  // The change receives the list and its elements in their starting order, where v[i] holds the
  // value i. The expected numbers therefore read as the original places of the elements.
  struct Case {
    const char* name;
    std::function<void(SLinkList<SInt>&, const std::vector<SInt*>&)> change;
    std::vector<int32_t> expected;
  };
  // MoveTo puts the element before the one now at the index, so moving 0 to index 2 gives 1, 0, 2,
  // 3. An index equal to the count is ignored and does not mean the end.
  const std::vector<Case> cases = {
      {"move head before index 2", [](auto& l, const auto& v) { l.MoveTo(v[0], 2); }, {1, 0, 2, 3}},
      {"move tail to the head", [](auto& l, const auto& v) { l.MoveTo(v[3], 0); }, {3, 0, 1, 2}},
      {"move onto itself", [](auto& l, const auto& v) { l.MoveTo(v[1], 1); }, {0, 1, 2, 3}},
      {"index past the end", [](auto& l, const auto& v) { l.MoveTo(v[1], 4); }, {0, 1, 2, 3}},
      {"negative index", [](auto& l, const auto& v) { l.MoveTo(v[1], -1); }, {0, 1, 2, 3}},
      {"switch neighbours", [](auto& l, const auto& v) { l.Switch(v[1], v[2]); }, {0, 2, 1, 3}},
      {"switch head and tail", [](auto& l, const auto& v) { l.Switch(v[0], v[3]); }, {3, 1, 2, 0}},
      {"switch head and next", [](auto& l, const auto& v) { l.Switch(v[1], v[0]); }, {1, 0, 2, 3}},
      {"switch with itself", [](auto& l, const auto& v) { l.Switch(v[2], v[2]); }, {0, 1, 2, 3}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Each case needs an empty store, or Load would bring back the elements of the case before.
    Store().DeleteAll();
    auto owner = WithInts({0, 1, 2, 3});
    c.change(owner->Ints, owner->Ints.ToList());
    EXPECT_EQ(Values(owner->Ints), c.expected);
    EXPECT_EQ(owner->Ints.Count(), 4);
    Restart();
    owner = Load();
    EXPECT_EQ(Values(owner->Ints), c.expected);
    // Previous entries mirror the next chain.
    const std::vector<SInt*> items = owner->Ints.ToList();
    for (size_t i = 0; i < items.size(); ++i) {
      // The fallback "none" stands for a missing row, which is what the head must have. A "_p"
      // left over from its earlier place would show here.
      const std::string p = Store().GetString(items[i]->Key() + "_p", "none");
      EXPECT_EQ(p, i == 0 ? "none" : items[i - 1]->Key()) << i;
    }
    // The list still grows at its real tail.
    owner->Ints.AddLast()->SetValue(9);
    Restart();
    // The 9 must come last, after whichever element the change left at the end. After moving the
    // tail to the head that is 2, and a stale tail would link the 9 behind 3.
    std::vector<int32_t> grown = c.expected;
    grown.push_back(9);
    EXPECT_EQ(Values(Load()->Ints), grown);
  }
}

TEST_F(SLinkListTest, AddFirstFindAndForEach) {
  auto owner = WithInts({1, 2});
  owner->Ints.AddFirst()->SetValue(0);
  EXPECT_EQ(Values(owner->Ints), (std::vector<int32_t>{0, 1, 2}));
  // The new head has id 2 because it was created third: ids follow creation, and the order lives
  // in the links alone.
  EXPECT_EQ(Rows("L\\_Ints\\_Origin"), "L_Ints_Origin|string|L_Ints_2\n");
  EXPECT_EQ(owner->Ints.Find([](const SInt& v) { return v.Value() == 1; })->Key(), "L_Ints_0");
  EXPECT_EQ(owner->Ints.Find([](const SInt& v) { return v.Value() == 7; }), nullptr);
  std::vector<int32_t> seen;
  owner->Ints.ForEach([&](const SInt& v) {
    seen.push_back(v.Value());
    // The result tells ForEach whether to go on: 0 continues, 1 is still visited but stops the
    // walk, and 2 is not reached.
    return v.Value() < 1;
  });
  EXPECT_EQ(seen, (std::vector<int32_t>{0, 1}));
  Restart();
  EXPECT_EQ(Values(Load()->Ints), (std::vector<int32_t>{0, 1, 2}));
}
