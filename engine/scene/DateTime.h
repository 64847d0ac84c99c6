#pragma once
// A calendar date and time without a time zone, as the game reads it from the wall clock, with
// millisecond resolution. Text form is the invariant "MM/DD/YYYY HH:MM:SS" (24-hour clock).
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace engine {

class DateTime {
 public:
  DateTime() = default;
  // Fields are not range-checked beyond what the calendar arithmetic needs; use FromParts for input.
  static std::optional<DateTime> FromParts(int year, int month, int day, int hour = 0, int minute = 0,
                                           int second = 0, int millisecond = 0);
  static DateTime FromMilliseconds(int64_t msSinceEpoch) { return DateTime(msSinceEpoch); }
  // Accepts "MM/DD/YYYY HH:MM:SS" (also M/D/YYYY and H:MM:SS, and a date alone); nullopt otherwise.
  static std::optional<DateTime> Parse(std::string_view text);

  int64_t Milliseconds() const { return m_ms; }
  int Year() const;
  int Month() const;
  int Day() const;
  int Hour() const;
  int Minute() const;
  int Second() const;
  int Millisecond() const;
  int DayOfWeek() const;  // 0 = Sunday
  int DayOfYear() const;  // 1-based
  DateTime Date() const;  // midnight of the same day

  DateTime AddSeconds(double seconds) const;
  DateTime AddDays(double days) const { return AddSeconds(days * 86400.0); }
  double SecondsSince(const DateTime& earlier) const { return static_cast<double>(m_ms - earlier.m_ms) / 1000.0; }
  // Whole calendar days between the two dates (ignoring the time of day).
  int DaysSince(const DateTime& earlier) const;

  std::string ToString() const;  // "MM/DD/YYYY HH:MM:SS"

  auto operator<=>(const DateTime&) const = default;

 private:
  explicit DateTime(int64_t ms) : m_ms(ms) {}
  int64_t m_ms = 0;
};

}  // namespace engine
