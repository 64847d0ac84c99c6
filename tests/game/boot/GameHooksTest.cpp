// The boot unit's hook wiring: after it no hook of any layer is empty, each hook left empty is
// named (and logged as an error), and ResetAll clears every one.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <type_traits>
#include <string>
#include <vector>

#include "engine/scene/Log.h"
#include "game/ads/AdHooks.h"
#include "game/boot/GameHooks.h"
#include "game/play/PlayHooks.h"
#include "game/ui/framework/UIHooks.h"
#include "game/ui/panels/rewards/RewardHooks.h"

namespace {

// Every hook of every layer, with a way to empty it and put it back.
struct HookSlot {
  std::string name;
  std::function<void()> clear;
  std::function<void()> restore;
};

template <typename Hooks>
void AddSlots(std::vector<HookSlot>& slots) {
  Hooks::ForEach([&](const char* name, auto& hook) {
    auto* target = &hook;
    auto saved = std::make_shared<std::decay_t<decltype(hook)>>();
    slots.push_back({name, [target, saved] { *saved = *target; *target = nullptr; },
                     [target, saved] { *target = *saved; }});
  });
}

std::vector<HookSlot> AllSlots() {
  std::vector<HookSlot> slots;
  AddSlots<AdHooks>(slots);
  AddSlots<UIHooks>(slots);
  AddSlots<PlayHooks>(slots);
  AddSlots<RewardHooks>(slots);
  return slots;
}

class GameHooksTest : public ::testing::Test {
 protected:
  void SetUp() override {
    engine::SetLogLevel(engine::LogLevel::Error);
    GameHooks::ResetAll();
  }
  void TearDown() override { GameHooks::ResetAll(); }

  // The error lines LogEmpty writes, and how many hooks it counted.
  static int LogEmpty(std::string& log) {
    testing::internal::CaptureStderr();
    const int count = GameHooks::LogEmpty();
    log = testing::internal::GetCapturedStderr();
    return count;
  }
};

TEST_F(GameHooksTest, WiringLeavesNoHookEmpty) {
  ASSERT_EQ(GameHooks::Empty().size(), AllSlots().size()) << "every hook starts empty";
  GameHooks::WireAll();
  EXPECT_EQ(GameHooks::Empty(), std::vector<std::string>{});
  std::string log;
  EXPECT_EQ(LogEmpty(log), 0);
  EXPECT_EQ(log, "");
  GameHooks::WireAll();  // a second wiring is harmless
  EXPECT_EQ(GameHooks::Empty(), std::vector<std::string>{});
}

TEST_F(GameHooksTest, EachHookLeftEmptyIsNamedAndLoggedAsAnError) {
  GameHooks::WireAll();
  for (HookSlot& slot : AllSlots()) {
    SCOPED_TRACE(slot.name);
    slot.clear();
    EXPECT_EQ(GameHooks::Empty(), std::vector<std::string>{slot.name});
    std::string log;
    EXPECT_EQ(LogEmpty(log), 1);
    EXPECT_NE(log.find("error: hook " + slot.name + " is empty"), std::string::npos) << log;
    slot.restore();
  }
}

TEST_F(GameHooksTest, ResetAllEmptiesEveryHook) {
  GameHooks::WireAll();
  GameHooks::ResetAll();
  std::vector<std::string> names;
  for (const HookSlot& slot : AllSlots()) names.push_back(slot.name);
  EXPECT_EQ(GameHooks::Empty(), names);
}

}  // namespace
