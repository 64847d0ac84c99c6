/*
 * Tests the object pools in three layers: a single pool, a manager with one pool per key, and a
 * manager of scene objects built from prefabs. Get takes a parked object if there is one and
 * otherwise asks the create function; Add parks an object or destroys it when the pool is full.
 * Creation reports through a callback, which may come at once or later, and this decides whether
 * Get can return the new object.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/scene/Scene.h"
#include "game/services/ObjectPool.h"
#include "game/services/PoolManager.h"

namespace {
// Source of numbered objects and record of the destroyed ones. The pool's functions capture this
// object's address, so it must outlive the pool and stay where it is.
struct Made {
  int next = 1;
  std::vector<int> destroyed;
  ObjectPool<int> Pool() {
    // Calls done before returning, which is what lets the synchronous Get hand back the new
    // number.
    return ObjectPool<int>([this](ObjectPool<int>::Callback done) { done(next++); },
                           [this](int v) { destroyed.push_back(v); });
  }
};
}  // namespace

TEST(ObjectPoolTest, ParksOldestFirstAndDestroysOverTheLimit) {
  Made made;
  ObjectPool<int> pool = made.Pool();
  EXPECT_EQ(pool.Get(), 1);  // empty: created
  pool.SetMaxLimit(2);
  pool.Add(10);
  pool.Add(11);
  pool.Add(12);  // two parked already
  EXPECT_EQ(made.destroyed, std::vector<int>{12});
  EXPECT_EQ(pool.Get(), 10);
  int delivered = 0;
  pool.GetAsync([&](int v) { delivered = v; });
  // The parked object is delivered before GetAsync returns, with no creation: the next one made is
  // still number 2.
  EXPECT_EQ(delivered, 11);
  EXPECT_EQ(pool.Get(), 2) << "empty again: created";
  pool.Add(20);
  pool.Add(21);
  pool.Clear();
  EXPECT_EQ(made.destroyed, (std::vector<int>{12, 20, 21}));
  EXPECT_EQ(pool.Count(), 0u);
}

TEST(ObjectPoolTest, WithoutAnImmediateCreationGetReturnsNone) {
  ObjectPool<std::string*> none;
  EXPECT_EQ(none.Get(), nullptr);
  bool called = false;
  none.GetAsync([&](std::string* s) { called = s == nullptr; });
  EXPECT_TRUE(called);
  none.Add(nullptr);
  none.Clear();  // no destroy function: nothing to call

  std::vector<ObjectPool<int>::Callback> pending;
  ObjectPool<int> later([&](ObjectPool<int>::Callback done) { pending.push_back(std::move(done)); });
  // Get cannot wait, so it gives the empty value of the type, 0 for int. The create function was
  // still asked, and its callback is now pending[0].
  EXPECT_EQ(later.Get(), 0) << "the creation calls back later";
  int got = 0;
  later.GetAsync([&](int v) { got = v; });
  ASSERT_EQ(pending.size(), 2u);
  // pending[1] belongs to GetAsync, so 42 reaches its receiver.
  pending[1](42);
  EXPECT_EQ(got, 42);
  pending[0](41);  // the creation Get gave up on arrives late: harmless
}

TEST(PoolManagerTest, KeyedPoolsAreMadeOnFirstUseAndKeepTheLimitTheyWereMadeWith) {
  std::vector<std::string> log;
  PoolManager<int, std::string> pools(
      [&](const int& key, PoolManager<int, std::string>::Callback done) {
        log.push_back("create " + std::to_string(key));
        done("cube" + std::to_string(key));
      },
      [&](const int& key, std::string v) { log.push_back("destroy " + std::to_string(key) + " " + v); });
  EXPECT_FALSE(pools.HasPool(5));
  EXPECT_EQ(pools.Get(5), "cube5");
  EXPECT_TRUE(pools.HasPool(5));
  // Pool 5 already exists from the Get above, so the new limit applies to pools made from here on.
  pools.SetMaxLimit(1);
  pools.Add(5, "a");
  pools.Add(5, "b");  // pool 5 was made with no limit
  pools.Add(7, "c");
  pools.Add(7, "d");  // pool 7 is made now, with limit 1
  EXPECT_EQ(log, (std::vector<std::string>{"create 5", "destroy 7 d"}));
  EXPECT_EQ(pools.Get(5), "a");
  // Taking "c" out empties pool 7, which leaves room for "e" under the limit of 1.
  std::string handedOut = pools.Get(7);
  pools.Add(7, "e");
  log.clear();
  pools.ClearAll();
  EXPECT_EQ(log, (std::vector<std::string>{"destroy 5 b", "destroy 7 e"}));
  EXPECT_EQ(handedOut, "c") << "objects handed out are not touched";
  // Clearing removes the pool itself, not just its contents.
  EXPECT_FALSE(pools.HasPool(5));
  pools.Add(9, "f");
  pools.Clear(9);
  EXPECT_EQ(log.back(), "destroy 9 f");
  EXPECT_FALSE(pools.HasPool(9));
}

TEST(PoolManagerTest, WithoutACreateFunctionUnknownKeysGiveNone) {
  PoolManager<std::string, int*> pools;
  EXPECT_EQ(pools.Get("Boom"), nullptr);
  EXPECT_FALSE(pools.HasPool("Boom")) << "Get makes no pool without a create function";
  // A non-null marker that is not dereferenced: finding nullptr afterwards proves that the
  // callback ran.
  int* delivered = reinterpret_cast<int*>(1);
  pools.GetAsync("Boom", [&](int* v) { delivered = v; });
  EXPECT_EQ(delivered, nullptr);
  int value = 3;
  pools.Add("Boom", &value);
  EXPECT_EQ(pools.Get("Boom"), &value);
  EXPECT_EQ(pools.Get("Boom"), nullptr) << "its pool, now empty, has nothing to create with";
}

TEST(ScenePoolManagerTest, ReusesObjectsAndNeverHandsOutOneTheSceneDestroyed) {
  engine::Scene scene;
  // Declared after the scene and so destroyed before it, since the manager refers to the scene.
  ScenePoolManager<int> pools(scene);
  int made = 0;
  engine::SceneObject* board = scene.CreateObject("Board");
  // The prefab function runs again after the board is destroyed, when a raw pointer would dangle.
  engine::WeakRef<engine::SceneObject> boardRef = board;
  pools.SetPrefab(3, [&](engine::Scene& s) {
    ++made;
    return s.CreateObject("Cube3", boardRef.Get());
  });
  EXPECT_EQ(pools.Get(4), nullptr) << "no prefab for 4";
  engine::SceneObject* a = pools.Get(3);
  ASSERT_NE(a, nullptr);
  a->SetActive(false);
  pools.Add(3, a);
  EXPECT_EQ(pools.Get(3), a);
  EXPECT_EQ(made, 1);

  pools.Add(3, a);
  scene.Destroy(board);  // takes the parked cube with it
  scene.Step(0.02f);
  engine::SceneObject* b = pools.Get(3);
  ASSERT_NE(b, nullptr);
  EXPECT_EQ(made, 2);
  EXPECT_EQ(b->GetName(), "Cube3");

  // The limit must be set before the first Get(5), because that call makes the pool and fixes its
  // limit.
  pools.SetMaxLimit(0);
  pools.SetPrefab(5, [](engine::Scene& s) { return s.CreateObject("Cube5"); });
  engine::SceneObject* c = pools.Get(5);
  pools.Add(5, c);  // over the limit of the new pool: destroyed through the scene
  // No frame has run since Add, so the object is marked for destruction but can still be asked.
  EXPECT_TRUE(c->IsDestroying());
  pools.ClearAll();
}
