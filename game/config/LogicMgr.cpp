/*
 * Builds the display text of numbers from their decimal digits. DefaultText gives the shortest
 * digits and FormatFixed rounded ones; the two ToNumber forms choose between them and add
 * separators or a unit, with GetStrByLength cutting the unit forms to length. NumToChinese stands
 * apart and works on a digit string. No state is kept between calls.
 */
#include "game/config/LogicMgr.h"

#include <charconv>
#include <cmath>
#include <cstdio>

namespace {
// Sets the sign and the decimals aside and puts a comma wherever the digits still to come are a
// multiple of three: "-1234.5" becomes "-1,234.5".
std::string GroupThousands(const std::string& fixed) {
  size_t start = fixed.empty() || fixed[0] != '-' ? 0 : 1;
  size_t point = fixed.find('.');
  if (point == std::string::npos) point = fixed.size();
  std::string integer = fixed.substr(start, point - start);
  std::string grouped;
  for (size_t i = 0; i < integer.size(); ++i) {
    if (i > 0 && (integer.size() - i) % 3 == 0) grouped += ',';
    grouped += integer[i];
  }
  return fixed.substr(0, start) + grouped + fixed.substr(point);
}

int DigitsAfterPoint(const std::string& text) {
  const size_t point = text.find('.');
  return point == std::string::npos ? 0 : static_cast<int>(text.size() - point - 1);
}

std::string NonFinite(double value) {
  if (std::isnan(value)) return "NaN";
  return value < 0 ? "-\xE2\x88\x9E" : "\xE2\x88\x9E";  // infinity sign
}
}  // namespace

std::string LogicMgr::DefaultText(double value) {
  if (!std::isfinite(value)) return NonFinite(value);
  // Room for every finite double in fixed form: the largest has 309 digits, and the smallest need
  // about 327 characters with sign and leading zeros.
  char buffer[400];
  auto [end, ec] = std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::fixed);
  if (ec != std::errc()) return "0";
  std::string text(buffer, end);
  if (text == "-0") text = "0";
  return text;
}

std::string LogicMgr::FormatFixed(double value, int decimals) {
  if (!std::isfinite(value)) return NonFinite(value);
  // The exact binary value has at most ~1075 decimals; 60 settle every rounding question for
  // the magnitudes the game shows.
  char buffer[512];
  // Working on the absolute value makes a 5 round away from zero on both sides; the sign comes
  // back at the end. decimals must lie in 0 to 59, because the digit after the last kept one is
  // read from these 60.
  std::snprintf(buffer, sizeof buffer, "%.60f", std::fabs(value));
  std::string digits(buffer);
  const size_t point = digits.find('.');
  std::string integer = digits.substr(0, point);
  std::string fraction = digits.substr(point + 1);
  const bool roundUp = fraction[static_cast<size_t>(decimals)] >= '5';
  std::string kept = integer + fraction.substr(0, static_cast<size_t>(decimals));
  // The carry runs through nines: 999.96 with one decimal keeps 9999, which turns to 0000 and gets
  // a 1 in front, so the result is 1000.0.
  if (roundUp) {
    int i = static_cast<int>(kept.size()) - 1;
    for (; i >= 0; --i) {
      if (kept[static_cast<size_t>(i)] == '9') {
        kept[static_cast<size_t>(i)] = '0';
      } else {
        ++kept[static_cast<size_t>(i)];
        break;
      }
    }
    if (i < 0) kept.insert(kept.begin(), '1');
  }
  const size_t integerLength = kept.size() - static_cast<size_t>(decimals);
  std::string out = kept.substr(0, integerLength);
  if (decimals > 0) out += "." + kept.substr(integerLength);
  // A value that rounds to zero loses its minus sign: -0.04 with one decimal gives 0.0.
  bool zero = true;
  for (char c : out) zero = zero && (c == '0' || c == '.');
  if (value < 0 && !zero) out.insert(out.begin(), '-');
  return out;
}

std::string LogicMgr::ToNumber(double number, bool isInt, bool needUnit, int /*decimalNumber*/) {
  if (needUnit) return ToNumber(number);
  if (!std::isfinite(number)) return NonFinite(number);
  return GroupThousands(FormatFixed(number, isInt ? 0 : 1));
}

std::string LogicMgr::GetStrByLength(double value, int length) {
  std::string text = DefaultText(value);
  if (text.find('.') == std::string::npos) text += '.';
  while (text.size() < static_cast<size_t>(length + 1)) text += '0';
  // The point does not count towards the length: 12.345 cut to 3 starts with "12.", so one more
  // character is taken and 12.3 results, while 123.456 gives 123. A whole part longer than length
  // would be cut too, so callers scale the value first.
  std::string head = text.substr(0, static_cast<size_t>(length));
  if (head.find('.') != std::string::npos) head = text.substr(0, static_cast<size_t>(length + 1));
  return head;
}

std::string LogicMgr::ToNumber(double number) {
  if (std::isnan(number)) return "NaN";
  struct Small {
    double upTo;
    int limit;
    int decimals;
  };
  static constexpr Small kSmall[] = {{9.0, 4, 3}, {99.0, 3, 2}, {999.0, 2, 1}};
  // The bands have no lower limit, so a negative number of any size stops at the first. There 1.25
  // is shown as it is, while 1.23456 reaches the limit of 4 decimals and is rounded to 1.235.
  for (const Small& band : kSmall) {
    if (number <= band.upTo) {
      std::string text = DefaultText(number);
      return DigitsAfterPoint(text) < band.limit ? text : FormatFixed(number, band.decimals);
    }
  }
  if (number <= 9999.0) return DefaultText(std::trunc(number));
  struct Unit {
    double upTo;
    double scale;
    const char* suffix;
  };
  // Scaling leaves at most three digits before the point, as GetStrByLength needs: 12345 becomes
  // 12.345 and then 12.3K.
  static constexpr Unit kUnits[] = {{999999.0, 1e3, "K"},
                                    {999999999.0, 1e6, "M"},
                                    {999999999999.0, 1e9, "B"},
                                    {999999999999999.0, 1e12, "T"},
                                    {999999999999999999.0, 1e15, "Q"}};
  for (const Unit& unit : kUnits)
    if (number <= unit.upTo) return GetStrByLength(number / unit.scale, 3) + unit.suffix;
  // Positive infinity passes every limit above and must leave here, before its logarithm is turned
  // into an int.
  if (std::isinf(number)) return NonFinite(number);
  const int exponent = static_cast<int>(std::floor(std::log10(number)));
  double mantissa = number / std::pow(10.0, exponent);
  if (mantissa >= 10.0) mantissa = 9.99;  // log10 rounding at an exact power of ten
  return GetStrByLength(mantissa, 3) + "e" + std::to_string(exponent);
}

std::string LogicMgr::NumToChinese(const std::string& text) {
  static const char* const kDigits[] = {"零", "一", "二", "三", "四", "五", "六", "七", "八", "九"};
  static const char* const kPlaces[] = {"", "十", "百", "千"};
  static const char* const kGroups[] = {"", "万", "亿", "兆"};
  if (text.empty()) return {};
  for (char c : text)
    if (c < '0' || c > '9') return {};
  size_t first = text.find_first_not_of('0');
  if (first == std::string::npos) return kDigits[0];
  const std::string digits = text.substr(first);
  // Rounds up to whole groups, so 5 digits make 2. There are four group names, so more than 16
  // digits after the leading zeros give an empty text.
  const size_t groups = (digits.size() + 3) / 4;
  if (groups > 4) return {};
  std::string out;
  bool pendingZero = false;
  for (size_t g = 0; g < groups; ++g) {
    // Groups of four counted from the right; the leftmost may be shorter.
    const size_t groupIndex = groups - 1 - g;
    const size_t end = digits.size() - groupIndex * 4;
    const size_t begin = end >= 4 ? end - 4 : 0;
    bool groupHasDigit = false;
    for (size_t i = begin; i < end; ++i) {
      const int digit = digits[i] - '0';
      const size_t place = end - 1 - i;
      if (digit == 0) {
        // A zero is noted and written only once a later digit follows, so a run of zeros gives one
        // 零 and trailing zeros give none. The flag lives across groups: 100000001 becomes 一亿零一.
        pendingZero = !out.empty();
        continue;
      }
      if (pendingZero) out += kDigits[0];
      pendingZero = false;
      // "十" alone reads better than "一十" at the very start (10 -> 十).
      if (!(digit == 1 && place == 1 && out.empty())) out += kDigits[digit];
      out += kPlaces[place];
      groupHasDigit = true;
    }
    // A group of four zeros gets no name, so 100000000 is 一亿 without a 万.
    if (groupHasDigit) out += kGroups[groupIndex];
  }
  return out;
}
