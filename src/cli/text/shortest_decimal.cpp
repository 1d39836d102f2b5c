/*
 * Finds the shortest text for a double by printing it with one more significant digit at a time
 * until it reads back as the same value.
 */
#include "cli/text/shortest_decimal.hpp"

#include <array>
#include <charconv>
#include <clocale>
#include <cmath>
#include <cstdio>
#include <cstring>

namespace cli {

std::string shortest_decimal(double value) {
  if (std::isnan(value)) return "nan";
  if (std::isinf(value)) return value < 0 ? "-inf" : "inf";
  // snprintf() writes the locale's decimal point but from_chars() reads only a dot, so "0,5" has
  // to become "0.5" before the comparison.
  const char* point = std::localeconv()->decimal_point;
  const std::size_t point_size = point != nullptr ? std::strlen(point) : 0;
  std::array<char, 64> buffer{};
  std::string text;
  // 17 significant digits always read back; most values need far fewer.
  for (int digits = 1; digits <= 17; ++digits) {
    const int size = std::snprintf(buffer.data(), buffer.size(), "%.*g", digits, value);
    if (size <= 0 || static_cast<std::size_t>(size) >= buffer.size()) return "?";
    text.assign(buffer.data(), static_cast<std::size_t>(size));
    if (point_size > 0 && std::strcmp(point, ".") != 0) {
      if (const std::size_t at = text.find(point); at != std::string::npos) text.replace(at, point_size, ".");
    }
    double back = 0;
    const auto [end, status] = std::from_chars(text.data(), text.data() + text.size(), back);
    // 1500 fails with one digit ("2e+03") and stops at two ("1.5e+03").
    if (status == std::errc() && end == text.data() + text.size() && back == value) break;
  }
  return text;
}

}  // namespace cli
