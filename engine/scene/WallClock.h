#pragma once
// The one wall clock every date of the game comes from. The system clock reads local time; the
// manual clock is set and advanced by the automation driver and by headless runs.
#include "engine/scene/DateTime.h"

namespace engine {

class WallClock {
 public:
  virtual ~WallClock() = default;
  virtual DateTime Now() const = 0;
};

class SystemWallClock final : public WallClock {
 public:
  DateTime Now() const override;
};

class ManualWallClock final : public WallClock {
 public:
  explicit ManualWallClock(DateTime start) : m_now(start) {}
  DateTime Now() const override { return m_now; }
  void Set(DateTime now) { m_now = now; }
  void Advance(double seconds) { m_now = m_now.AddSeconds(seconds); }

 private:
  DateTime m_now;
};

}  // namespace engine
