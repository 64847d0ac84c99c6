/*
 * Keeps the installed test in a function-local static and runs it on every query, so the answer
 * can change between calls.
 */
#include "game/analytics/ICPlayerGroup.h"

namespace {
std::function<bool()>& Test() {
  static std::function<bool()> test;
  return test;
}
}  // namespace

void ICPlayerGroup::SetIsOldPlayer(std::function<bool()> test) { Test() = std::move(test); }
bool ICPlayerGroup::IsOldPlayer() { return Test() ? Test()() : false; }
std::string ICPlayerGroup::Pick(const char* oldName, const char* newName) {
  return IsOldPlayer() ? oldName : newName;
}
