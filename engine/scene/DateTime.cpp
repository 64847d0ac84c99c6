/*
 * Converts between calendar fields and one signed count of milliseconds since 1970-01-01, the only
 * state a DateTime holds. FromParts checks the fields and builds the count, and Parse feeds it the
 * numbers it reads from text. The getters go the other way, splitting the count into a day number
 * and a time of day, and CivilFromDays turns the day number into a date.
 */
#include "engine/scene/DateTime.h"

#include <cmath>
#include <cstdio>

namespace engine {
namespace {
constexpr int64_t kMsPerDay = 86400000;

// Days since 1970-01-01 of a proleptic Gregorian date (Howard Hinnant's algorithm).
int64_t DaysFromCivil(int64_t y, unsigned m, unsigned d) {
  // January and February count as months of the previous year, so a leap day falls at the end of
  // the shifted year and moves no later month.
  y -= m <= 2;
  const int64_t era = (y >= 0 ? y : y - 399) / 400;
  const unsigned yoe = static_cast<unsigned>(y - era * 400);
  const unsigned doy = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + d - 1;
  const unsigned doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
  // For 1970-01-01 the shifted year is 1969, so era is 4 and doe is 135080: 584388 + 135080 -
  // 719468 = 0.
  return era * 146097 + static_cast<int64_t>(doe) - 719468;
}

struct Civil {
  int64_t y;
  unsigned m, d;
};
Civil CivilFromDays(int64_t z) {
  z += 719468;
  const int64_t era = (z >= 0 ? z : z - 146096) / 146097;
  const unsigned doe = static_cast<unsigned>(z - era * 146097);
  // Takes out the leap days before dividing: the last day of a 400-year era, doe 146096, gives
  // 145999 / 365 = 399, not 400.
  const unsigned yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
  const int64_t y = static_cast<int64_t>(yoe) + era * 400;
  const unsigned doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
  const unsigned mp = (5 * doy + 2) / 153;
  const unsigned d = doy - (153 * mp + 2) / 5 + 1;
  const unsigned m = mp < 10 ? mp + 3 : mp - 9;
  return {y + (m <= 2), m, d};
}
// Rounds down where C++ division truncates toward zero, so -1 ms belongs to day -1 and reads as
// 23:59:59.999 on 1969-12-31.
int64_t FloorDiv(int64_t a, int64_t b) { return a / b - ((a % b != 0) && ((a < 0) != (b < 0))); }
bool IsLeap(int64_t y) { return (y % 4 == 0 && y % 100 != 0) || y % 400 == 0; }
int DaysInMonth(int64_t y, int m) {
  static const int kDays[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
  return m == 2 && IsLeap(y) ? 29 : kDays[m - 1];
}
}  // namespace

std::optional<DateTime> DateTime::FromParts(int year, int month, int day, int hour, int minute, int second,
                                            int millisecond) {
  // The month test must come before DaysInMonth, which uses the month as a table index.
  if (year < 1 || year > 9999 || month < 1 || month > 12 || day < 1 || day > DaysInMonth(year, month) ||
      hour < 0 || hour > 23 || minute < 0 || minute > 59 || second < 0 || second > 59 || millisecond < 0 ||
      millisecond > 999)
    return std::nullopt;
  const int64_t days = DaysFromCivil(year, static_cast<unsigned>(month), static_cast<unsigned>(day));
  return DateTime(days * kMsPerDay + ((hour * 60 + minute) * 60 + second) * 1000LL + millisecond);
}

std::optional<DateTime> DateTime::Parse(std::string_view text) {
  int mo = 0, d = 0, y = 0, h = 0, mi = 0, s = 0;
  char tail = 0;
  // sscanf needs a terminating null, which a string_view does not promise.
  std::string buffer(text);
  int n = std::sscanf(buffer.c_str(), "%d/%d/%d %d:%d:%d%c", &mo, &d, &y, &h, &mi, &s, &tail);
  // A character after the seconds makes n 7 and is refused; with a date alone the time fields stay
  // 0, giving midnight.
  if (n == 6 || n == 3) return FromParts(y, mo, d, h, mi, s);
  return std::nullopt;
}

int DateTime::Year() const { return static_cast<int>(CivilFromDays(FloorDiv(m_ms, kMsPerDay)).y); }
int DateTime::Month() const { return static_cast<int>(CivilFromDays(FloorDiv(m_ms, kMsPerDay)).m); }
int DateTime::Day() const { return static_cast<int>(CivilFromDays(FloorDiv(m_ms, kMsPerDay)).d); }
int DateTime::Hour() const { return static_cast<int>((m_ms - FloorDiv(m_ms, kMsPerDay) * kMsPerDay) / 3600000); }
int DateTime::Minute() const { return static_cast<int>((m_ms - FloorDiv(m_ms, kMsPerDay) * kMsPerDay) / 60000 % 60); }
int DateTime::Second() const { return static_cast<int>((m_ms - FloorDiv(m_ms, kMsPerDay) * kMsPerDay) / 1000 % 60); }
int DateTime::Millisecond() const { return static_cast<int>((m_ms - FloorDiv(m_ms, 1000) * 1000)); }
int DateTime::DayOfWeek() const {
  const int64_t days = FloorDiv(m_ms, kMsPerDay);
  // Adding 7 keeps the remainder of a negative day count positive: day -1 gives (-1 + 7 + 4) % 7 =
  // 3, a Wednesday.
  return static_cast<int>(((days % 7) + 7 + 4) % 7);  // 1970-01-01 was a Thursday
}
int DateTime::DayOfYear() const {
  const int64_t days = FloorDiv(m_ms, kMsPerDay);
  return static_cast<int>(days - DaysFromCivil(CivilFromDays(days).y, 1, 1)) + 1;
}
DateTime DateTime::Date() const { return DateTime(FloorDiv(m_ms, kMsPerDay) * kMsPerDay); }
DateTime DateTime::AddSeconds(double seconds) const {
  return DateTime(m_ms + static_cast<int64_t>(std::llround(seconds * 1000.0)));
}
int DateTime::DaysSince(const DateTime& earlier) const {
  return static_cast<int>(FloorDiv(m_ms, kMsPerDay) - FloorDiv(earlier.m_ms, kMsPerDay));
}
std::string DateTime::ToString() const {
  char buffer[32];
  // Milliseconds are left out, so parsing this text gives back the time cut to the whole second.
  std::snprintf(buffer, sizeof buffer, "%02d/%02d/%04d %02d:%02d:%02d", Month(), Day(), Year(), Hour(), Minute(),
                Second());
  return buffer;
}

}  // namespace engine
