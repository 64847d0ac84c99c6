#pragma once
// Each layer keeps the calls it makes up to the layers above it in one struct of named hooks
// (PlayHooks, UIHooks, RewardHooks, AdHooks). The struct lists its hooks once, in a static
// ForEach(visit) that calls visit("Struct::Name", hook) for each; these helpers read that list.
// The boot unit (game/boot/GameHooks) assigns every hook at start-up.
#include <string>
#include <vector>

// The names of the hooks of Hooks that nothing has assigned.
template <typename Hooks>
std::vector<std::string> EmptyHooks() {
  std::vector<std::string> names;
  Hooks::ForEach([&](const char* name, const auto& hook) {
    if (!hook) names.emplace_back(name);
  });
  return names;
}

// Clears every hook of Hooks.
template <typename Hooks>
void ClearHooks() {
  Hooks::ForEach([](const char*, auto& hook) { hook = nullptr; });
}
