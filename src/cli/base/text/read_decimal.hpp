#pragma once
// A decimal text read as the double it names, as the C locale reads it
// whatever the program's locale. Internal to the engine.

#include <string_view>

namespace cli {

// How a decimal text reads as a double.
struct DecimalReading {
  bool whole = false;         // the whole text is a number
  bool out_of_range = false;  // a number, but past the largest double or too near zero
  double value = 0;           // the number, when `whole` and not `out_of_range`
};

// `text` ("2.5", "-1e3") read as a double. std::from_chars where the standard
// library has it for floating point; else a stream in the classic locale,
// so that a tool's setlocale() cannot make "2.5" read as 2.
[[nodiscard]] DecimalReading read_decimal(std::string_view text);

}  // namespace cli
