/*
 * Exercises the event table, which is reached through static calls and shared by the tests in a
 * run. Handlers are registered under a name, a post calls them in order with one EventMessageArgs,
 * and the handlers log to g_calls so that a test can compare the exact sequence. Component
 * methods, methods of a plain struct and a free function are covered. Components belong to the
 * fixture's scene and drop out of their chains when destroyed, while a Plain is a local of its
 * test and has to be unregistered before it goes out of scope. The event name constants are
 * checked at the end.
 */
#include <gtest/gtest.h>

#include <any>
#include <string>
#include <vector>

#include "engine/scene/Scene.h"
#include "game/core/EventKey.h"
#include "game/core/EventManager.h"

namespace {
// Kept at namespace scope because the free handler has no object to log into. It outlasts a test,
// so SetUp has to clear it.
std::vector<std::string> g_calls;

// Logs its own name with the method, so two targets registered with the same method can be told
// apart: b's OnA logs "b.A".
class Listener : public engine::Component {
 public:
  explicit Listener(std::string name) : m_name(std::move(name)) {}
  void OnA(EventMessageArgs&) { g_calls.push_back(m_name + ".A"); }
  void OnB(EventMessageArgs&) { g_calls.push_back(m_name + ".B"); }
  std::string m_name;
};

// Not a component: nothing watches it, it unregisters itself.
struct Plain {
  // Looked up when Handle runs, so a test can swap it between posts without registering again. It
  // must be set before a post, since calling an empty std::function throws.
  std::function<void(EventMessageArgs&)> action;
  void Handle(EventMessageArgs& args) { action(args); }
};

void FreeHandler(EventMessageArgs&) { g_calls.push_back("free"); }

class EventManagerTest : public ::testing::Test {
 protected:
  void SetUp() override {
    g_calls.clear();
    // A fresh name per test: the table lives for the whole run.
    key = std::string("Test.") + ::testing::UnitTest::GetInstance()->current_test_info()->name();
  }
  // The component belongs to its scene object, so the returned pointer is stale once that object
  // has been destroyed and freed.
  Listener* Make(const std::string& name) { return scene.CreateObject(name)->AddComponent<Listener>(name); }
  std::string key;
  engine::Scene scene;
};
}  // namespace

TEST_F(EventManagerTest, HandlersAreComparedByTargetAndMethod) {
  Listener* a = Make("a");
  Listener* b = Make("b");
  EventManager::RegisterEvent(key, a, &Listener::OnA);
  EventManager::RegisterEvent(key, a, &Listener::OnA);  // same pair: not added again
  EventManager::RegisterEvent(key, b, &Listener::OnA);  // same method, other target
  EventManager::RegisterEvent(key, a, &Listener::OnB);  // same target, other method
  EventManager::RegisterEvent(key, &FreeHandler);
  EventManager::RegisterEvent(key, &FreeHandler);
  // Six registrations leave four handlers, as the repeated a.OnA and the repeated FreeHandler are
  // dropped. The repeats do not move the first entry either, so a.A stays at the front.
  EXPECT_EQ(EventManager::HandlerCount(key), 4u);
  EventManager::PostEvent(key);
  EXPECT_EQ(g_calls, (std::vector<std::string>{"a.A", "b.A", "a.B", "free"})) << "registration order";

  g_calls.clear();
  // Both b and OnB occur in the chain, but not together, so a match on one half alone would
  // wrongly remove b.OnA or a.OnB.
  EventManager::UnregisterEvent(key, b, &Listener::OnB);  // never registered: ignored
  EventManager::UnregisterEvent(key, a, &Listener::OnA);
  EventManager::UnregisterEvent(key, &FreeHandler);
  EventManager::PostEvent(key);
  EXPECT_EQ(g_calls, (std::vector<std::string>{"b.A", "a.B"}));
  EventManager::PostEvent("test.handlersarecomparedbytargetandmethod");  // names are case-sensitive
  EXPECT_EQ(g_calls.size(), 2u);
  // The table outlives the fixture, so the remaining handlers are taken out before the test ends.
  EventManager::UnregisterEvent(key, b, &Listener::OnA);
  EventManager::UnregisterEvent(key, a, &Listener::OnB);
}

TEST_F(EventManagerTest, APostCallsTheChainAsItStoodWhenItBegan) {
  Listener* late = Make("late");
  Listener* added = Make("added");
  Plain first;
  // Changes the chain during its own delivery: late is removed before its turn and added joins at
  // the end. The running post still calls late and does not yet call added.
  first.action = [&](EventMessageArgs&) {
    g_calls.push_back("first");
    EventManager::UnregisterEvent(key, late, &Listener::OnA);
    EventManager::RegisterEvent(key, added, &Listener::OnA);
  };
  EventManager::RegisterEvent(key, &first, &Plain::Handle);
  EventManager::RegisterEvent(key, late, &Listener::OnA);
  EventManager::PostEvent(key);
  EXPECT_EQ(g_calls, (std::vector<std::string>{"first", "late.A"})) << "removed by an earlier handler: still called";
  g_calls.clear();
  // The registration is tied to the target and method, not to the action, so this swap keeps it.
  // The second post then shows the chain the first one left behind, without changing it again.
  first.action = [](EventMessageArgs&) { g_calls.push_back("first"); };
  EventManager::PostEvent(key);
  EXPECT_EQ(g_calls, (std::vector<std::string>{"first", "added.A"}));
  EventManager::UnregisterEvent(key, &first, &Plain::Handle);
  EventManager::UnregisterEvent(key, added, &Listener::OnA);
}

TEST_F(EventManagerTest, TheLastHandlerOutRemovesTheNameAndANewRegistrationStartsAFreshChain) {
  Listener* a = Make("a");
  EXPECT_FALSE(EventManager::HasEvent(key));
  EventManager::UnregisterEvent(key, a, &Listener::OnA);  // nothing registered: ignored
  EventManager::RegisterEvent(key, a, &Listener::OnA);
  EXPECT_TRUE(EventManager::HasEvent(key));
  EventManager::UnregisterEvent(key, a, &Listener::OnA);
  EXPECT_FALSE(EventManager::HasEvent(key));
  EventManager::PostEvent(key);  // nobody handles it: nothing happens
  EXPECT_TRUE(g_calls.empty());
  // Registers the other method than before, so a result of just "a.B" also shows that the removed
  // OnA did not come back with the name.
  EventManager::RegisterEvent(key, a, &Listener::OnB);
  EventManager::PostEvent(key);
  EXPECT_EQ(g_calls, std::vector<std::string>{"a.B"});
  EventManager::UnregisterEvent(key, a, &Listener::OnB);
}

TEST_F(EventManagerTest, APostedPayloadIsDisposedEvenWhenAHandlerKeptIt) {
  EventMessageArgs* kept = nullptr;
  int seen = -1;
  Plain handler;
  handler.action = [&](EventMessageArgs& args) {
    // Keeping this address is valid because the payload is a local of the test and outlives the
    // post.
    kept = &args;
    seen = args.GetMessage<int>("Count");
  };
  EventManager::RegisterEvent(key, &handler, &Plain::Handle);
  EventMessageArgs args;
  // The second call overwrites the first under the same key, so the handler sees 30 and not 25.
  args.AddOrReplaceMessage("Count", 25).AddOrReplaceMessage("Count", 30);
  EventManager::PostEvent(key, args);
  EXPECT_EQ(seen, 30);
  ASSERT_EQ(kept, &args);
  EXPECT_TRUE(kept->IsDisposed());
  EXPECT_FALSE(kept->CheckMessage("Count"));
  EXPECT_FALSE(kept->GetMessage("Count").has_value());
  // After disposal a typed read finds no entry and gives the type's default instead of throwing.
  EXPECT_EQ(kept->GetMessage<int>("Count"), 0);
  kept->AddOrReplaceMessage("Count", 1);
  EXPECT_EQ(kept->Count(), 0u) << "a disposed payload stays empty";

  EventMessageArgs keep;
  keep.AddOrReplaceMessage("Count", 7);
  // The last argument turns disposal off, so the caller can go on reading or reuse the payload
  // after the post.
  EventManager::PostEvent(key, &keep, false);
  EXPECT_EQ(keep.GetMessage<int>("Count"), 7);
  EventManager::PostEvent(key, nullptr);  // no payload: handlers get an empty one
  EXPECT_EQ(seen, 0);
  EventManager::UnregisterEvent(key, &handler, &Plain::Handle);
}

TEST_F(EventManagerTest, PayloadReadsAndSharing) {
  EventMessageArgs a;
  a.AddOrReplaceMessage("Count", 5);
  a.AddOrReplaceMessage("Dollar", 1.5f);
  // A missing key gives the default value, while a key held with another type throws. A result of
  // 0 can therefore mean that the entry is absent, and the type asked for must match the stored
  // one exactly.
  EXPECT_EQ(a.GetMessage<float>("Missing"), 0.0f);
  EXPECT_EQ(a.GetMessage<std::string>("Missing"), "");
  EXPECT_FLOAT_EQ(a.GetMessage<float>("Dollar"), 1.5f);
  EXPECT_THROW(a.GetMessage<float>("Count"), std::bad_any_cast) << "an int is not read as a float";
  EventMessageArgs b;
  // Shares the entries instead of duplicating them: what b adds afterwards is visible in a, and
  // what a removes is gone from b.
  b.CopyMessage(a);
  b.AddOrReplaceMessage("Shared", std::string("yes"));
  EXPECT_EQ(a.GetMessage<std::string>("Shared"), "yes");
  a.RemoveMessage("Count");
  EXPECT_FALSE(b.CheckMessage("Count"));
  b.Dispose();
  EXPECT_EQ(a.Count(), 0u) << "disposing clears the shared entries";
  // The disposed mark belongs to the single object, unlike the entries, so a is emptied by b's
  // disposal but not itself disposed.
  EXPECT_FALSE(a.IsDisposed());
}

TEST_F(EventManagerTest, AThrowingHandlerEndsTheDeliveryAndReachesThePoster) {
  Listener* after = Make("after");
  Plain thrower;
  // "Count" holds an int, so reading it as a float throws std::bad_any_cast from inside the
  // delivery.
  thrower.action = [](EventMessageArgs& args) { (void)args.GetMessage<float>("Count"); };
  EventManager::RegisterEvent(key, &thrower, &Plain::Handle);
  EventManager::RegisterEvent(key, after, &Listener::OnA);
  EventMessageArgs args;
  args.AddOrReplaceMessage("Count", 3);
  EXPECT_THROW(EventManager::PostEvent(key, args), std::bad_any_cast);
  EXPECT_TRUE(g_calls.empty());
  // The exception ends the post but leaves both registrations in place, so they still have to be
  // removed, the Plain above all since it is about to go out of scope.
  EventManager::UnregisterEvent(key, &thrower, &Plain::Handle);
  EventManager::UnregisterEvent(key, after, &Listener::OnA);
}

TEST_F(EventManagerTest, HandlersOfDestroyedTargetsAreNeverCalled) {
  Listener* gone = Make("gone");
  Listener* freed = Make("freed");
  EventManager::RegisterEvent(key, gone, &Listener::OnA);
  scene.Destroy(&gone->GetObject());
  // Destroy leaves the object in memory until the frame ends; this step completes the removal, so
  // the post meets a target that is gone and was never unregistered.
  scene.Step(0.02f);
  EventManager::PostEvent(key);
  EXPECT_TRUE(g_calls.empty());
  EXPECT_FALSE(EventManager::HasEvent(key)) << "a dead handler leaves its chain";

  // A handler that frees everything at once, ahead of a component later in the same post.
  Plain clearer;
  clearer.action = [&](EventMessageArgs&) {
    g_calls.push_back("clear");
    // The clearer is not part of the scene and survives this. The component queued behind it is
    // skipped, unlike a handler that was merely unregistered during the post, because calling it
    // would touch freed memory.
    scene.Clear();
  };
  EventManager::RegisterEvent(key, &clearer, &Plain::Handle);
  EventManager::RegisterEvent(key, freed, &Listener::OnA);
  EventManager::PostEvent(key);
  EXPECT_EQ(g_calls, std::vector<std::string>{"clear"});
  EXPECT_EQ(EventManager::HandlerCount(key), 1u);
  EventManager::UnregisterEvent(key, &clearer, &Plain::Handle);
  EXPECT_FALSE(EventManager::HasEvent(key));

  // A new object at a recycled address may register the same method again.
  Listener* fresh = Make("fresh");
  EventManager::RegisterEvent(key, fresh, &Listener::OnA);
  EventManager::PostEvent(key);
  EXPECT_EQ(g_calls.back(), "fresh.A");
  EventManager::UnregisterEvent(key, fresh, &Listener::OnA);
}

// Names are matched by their exact text, so a misspelt constant, or two constants with one text,
// would send events to the wrong chain. EXPECT_STREQ compares the characters, not the pointers.
TEST(EventKeyTest, EveryNameIsItsOwnText) {
  const std::pair<const char*, const char*> keys[] = {
      {EventKey::UpdateDia, "UpdateDia"},         {EventKey::UpdateDollar, "UpdateDollar"},
      {EventKey::UpdateTicket, "UpdateTicket"},   {EventKey::UpdateAmazon, "UpdateAmazon"},
      {EventKey::UpdateCoin, "UpdateCoin"},       {EventKey::ChangeState, "ChangeState"},
      {EventKey::NewCubeNumber, "NewCubeNumber"}, {EventKey::ClearNearCube, "ClearNearCube"},
      {EventKey::ClearAllCube, "ClearAllCube"},   {EventKey::CloseTeach, "CloseTeach"},
      {EventKey::CheckADNum, "CheckADNum"},       {EventKey::RefreshAwardPanel, "RefreshAwardPanel"},
      {EventKey::GameStart, "GameStart"},         {EventKey::StartLoad, "StartLoad"},
  };
  for (const auto& [value, name] : keys) EXPECT_STREQ(value, name);
}
