#pragma once
// A pending reward offer raised by a merge: the kind of window it opens, the cube number that
// raised it, and whether that number was reached for the first time.
struct ChanceData {
  int Type = 0;
  int Number = 0;
  bool IsFirst = false;
  ChanceData() = default;
  ChanceData(int type, int number, bool isFirst) : Type(type), Number(number), IsFirst(isFirst) {}
};
