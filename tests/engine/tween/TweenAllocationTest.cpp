/*
 * Runs the same mix of tweens twice and requires the second run to allocate nothing. The global
 * operator new is replaced for the whole program this is linked into, but it counts only while the
 * flag is set.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <new>

#include "TweenFixture.h"

// Counts heap allocations while a test asks for it: a warm tween pool must make, run and finish
// tweens without touching the heap.
namespace {
bool g_counting = false;
long g_allocations = 0;
}  // namespace

void* operator new(std::size_t size) {
  if (g_counting) ++g_allocations;
  // malloc(0) may return null, which would be taken for a failure, so a size of zero asks for one
  // byte.
  if (void* p = std::malloc(size ? size : 1)) return p;
  throw std::bad_alloc();
}
void operator delete(void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }

using namespace engine;

class TweenAllocationTest : public TweenFixture {
 protected:
  // All tweens end within the 0.5 s run: the moves and the path take 0.25 s, the sequence two
  // passes of 0.25 s. That returns their slots before the next round.
  void Round(SceneObject* o, int& completes) {
    for (int i = 0; i < 6; ++i)
      Tweens::Move(o, {1, 0, 0}, 0.25f).SetEase(Ease::OutBack).OnComplete([&completes] { ++completes; });
    Tweens::CreateSequence(o)
        .Append(Tweens::Scale(o, 2.0f, 0.125f))
        .AppendCallback([&completes] { ++completes; })
        .Append(Tweens::RotateLocalEuler(o, {0, 90, 0}, 0.125f).SetRelative())
        .SetLoops(2, LoopType::Yoyo);
    Tweens::Path(o, m_points, 0.25f, PathType::CatmullRom);
    RunSeconds(0.5f);
  }
  // Kept as a member so that building the list is not counted as an allocation.
  std::vector<glm::vec3> m_points{{0, 1, 0}, {1, 1, 0}, {1, 2, 0}};
};

TEST_F(TweenAllocationTest, AWarmPoolMakesAndRunsTweensWithoutAllocating) {
  SceneObject* o = Object();
  int completes = 0;
  Round(o, completes);  // warm-up
  const int warm = completes;
  g_allocations = 0;
  g_counting = true;
  Round(o, completes);
  // Counting stops before the checks, because the test library may allocate by itself.
  g_counting = false;
  EXPECT_EQ(completes, 2 * warm);
  EXPECT_EQ(g_allocations, 0);
}
