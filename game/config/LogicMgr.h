#pragma once
// Display text of balances and the shuffles of the card pick and the scratch card. Numbers use
// the invariant form: '.' decimal point, ',' thousands separator.
#include <span>
#include <string>
#include <utility>
#include <vector>

#include "engine/scene/Random.h"

class LogicMgr {
 public:
  // needUnit: the short form below. Otherwise grouped thousands with no decimals (isInt) or one
  // decimal, rounded half away from zero: 1234567 -> "1,234,567", 999.96 -> "1,000.0".
  // decimalNumber is accepted for callers' sake and not used.
  static std::string ToNumber(double number, bool isInt, bool needUnit, int decimalNumber);
  // Short form with a unit: up to 9999 as a plain number (at most three decimals below 10, two
  // below 100, one below 1000), then three significant digits, cut not rounded, with K, M, B,
  // T (10^12) or Q (10^15); past that, three digits and a power of ten ("1.50e18").
  static std::string ToNumber(double number);
  // First `length` characters of the number's shortest text, padded with zeros; see ToNumber.
  static std::string GetStrByLength(double value, int length);

  // Swaps each position with one drawn from the whole list (not only the rest).
  template <class T>
  static void Shuffle(std::span<T> items, engine::Random& random) {
    const int count = static_cast<int>(items.size());
    for (int i = 0; i < count; ++i) {
      const int j = random.Range(0, count);
      std::swap(items[static_cast<size_t>(i)], items[static_cast<size_t>(j)]);
    }
  }
  template <class T>
  static void Shuffle(std::vector<T>& items, engine::Random& random) {
    Shuffle(std::span<T>(items), random);
  }

  // A string of decimal digits in Chinese numerals ("10500" -> "一万零五百"); "" when the text
  // holds anything but digits.
  static std::string NumToChinese(const std::string& text);

  // Shortest text that reads back as the same double, never in exponent form.
  static std::string DefaultText(double value);
  // Fixed decimals, rounded half away from zero on the exact value.
  static std::string FormatFixed(double value, int decimals);
};
