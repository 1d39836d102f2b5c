#include "cli/base/text/shortest_decimal.hpp"

#include <algorithm>
#include <array>
#include <charconv>
#include <clocale>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "cli/base/text/read_decimal.hpp"

namespace cli {

namespace {

// printf's text of `value` in `format` with `precision`, its decimal point made '.'.
std::string printed(const char* format, int precision, double value) {
  std::array<char, 64> buffer{};
  const int size = std::snprintf(buffer.data(), buffer.size(), format, precision, value);
  if (size <= 0 || static_cast<std::size_t>(size) >= buffer.size()) return "?";
  std::string text(buffer.data(), static_cast<std::size_t>(size));
  const char* point = std::localeconv()->decimal_point;
  if (point != nullptr && *point != '\0' && std::strcmp(point, ".") != 0) {
    if (const std::size_t at = text.find(point); at != std::string::npos) text.replace(at, std::strlen(point), ".");
  }
  return text;
}

}  // namespace

std::string shortest_decimal(double value) {
  if (std::isnan(value)) return "nan";
  if (std::isinf(value)) return value < 0 ? "-inf" : "inf";
  // The fewest significant digits that read back, in scientific form; 17 always do.
  int digits = 1;
  std::string scientific;
  for (; digits <= 17; ++digits) {
    scientific = printed("%.*e", digits - 1, value);
    const DecimalReading back = read_decimal(scientific);
    if (back.whole && !back.out_of_range && back.value == value) break;
  }
  digits = std::min(digits, 17);
  const std::size_t e = scientific.find('e');
  const int exponent = e == std::string::npos ? 0 : std::atoi(scientific.c_str() + e + 1);
  // As %g chooses, plain digits where the exponent is small ("30", "0.001"),
  // with at least the digits the integer part needs.
  const bool plain = exponent >= -4 && exponent < 17;
  return printed("%.*g", plain ? std::max(digits, exponent + 1) : digits, value);
}

}  // namespace cli
