#include "cli/base/text/read_decimal.hpp"

#include <charconv>
#include <system_error>

// libstdc++ has std::from_chars for double; libc++ (as of 19) does not, and
// there strtod reads the text, its '.' written as the locale's decimal point.
#if !(defined(__cpp_lib_to_chars) && __cpp_lib_to_chars >= 201611L)
#include <cerrno>
#include <clocale>
#include <cmath>
#include <cstdlib>
#include <string>
#endif

namespace cli {

DecimalReading read_decimal(std::string_view text) {
  DecimalReading reading;
#if defined(__cpp_lib_to_chars) && __cpp_lib_to_chars >= 201611L
  const auto [end, status] = std::from_chars(text.data(), text.data() + text.size(), reading.value);
  reading.whole =
      end == text.data() + text.size() && (status == std::errc() || status == std::errc::result_out_of_range);
  reading.out_of_range = status == std::errc::result_out_of_range;
#else
  // Callers hand decimal digits, '.', 'e' and signs only (no "inf", no hex), which both readers read alike.
  std::string local(text);
  const char* point = std::localeconv()->decimal_point;
  if (point != nullptr && point[0] != '.' && point[0] != '\0' && point[1] == '\0') {
    for (char& c : local) {
      if (c == '.') c = point[0];
    }
  }
  char* end = nullptr;
  errno = 0;
  reading.value = std::strtod(local.c_str(), &end);
  reading.whole = !local.empty() && end == local.c_str() + local.size();
  // strtod says ERANGE for a subnormal result too, which is a value: only
  // infinity and zero are out of range, as for from_chars.
  reading.out_of_range = reading.whole && errno == ERANGE &&
                         (reading.value == 0 || reading.value == HUGE_VAL || reading.value == -HUGE_VAL);
#endif
  return reading;
}

}  // namespace cli
