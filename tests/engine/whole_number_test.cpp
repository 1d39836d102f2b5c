// A JSON number literal read as a whole number, exactly: every form of a whole
// number (fraction of zero, exponent, negative zero) is one, and the bounds
// hold at the last digit, never through a floating-point number.

#include "cli/base/json/json_number.hpp"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <string_view>

namespace {

TEST(WholeNumber, ReadsEveryFormOfAWholeNumberExactly) {
  struct Case {
    std::string_view literal;
    std::uint64_t value;
  };
  // The decimal point and exponent are settled together before the range is judged:
  // 1844674407370955161.5e1 moves the point one digit right and lands exactly on 2^64 - 1. Zero
  // stays zero under an exponent too big for 64 bits.
  const Case fits[] = {
      {"0", 0},
      {"-0", 0},
      {"-0.0e-7", 0},
      {"0e999999999999999999999", 0},
      {"5", 5},
      {"5.0", 5},
      {"5.000e0", 5},
      {"1e3", 1000},
      {"1E+3", 1000},
      {"1000e-3", 1},
      {"0.5e1", 5},
      {"10e-1", 1},
      {"1e19", 10000000000000000000U},
      {"18446744073709551615", 18446744073709551615U},
      {"18446744073709551615.0", 18446744073709551615U},
      {"1844674407370955161.5e1", 18446744073709551615U},
      {"00018446744073709551615", 18446744073709551615U},
  };
  for (const Case& c : fits) {
    SCOPED_TRACE(c.literal);
    const cli::JsonWholeNumber number = cli::whole_number(c.literal);
    EXPECT_EQ(number.status, cli::WholeNumber::Fits);
    EXPECT_EQ(number.value, c.value);
  }
  struct Refused {
    std::string_view literal;
    cli::WholeNumber status;
  };
  // A fraction is reported ahead of the sign, so -1.5 is Fraction, while -10e-1 equals -1 and is
  // Negative. As doubles, 1e-400 would underflow to 0 and pass as whole, and 18446744073709551615
  // and 18446744073709551616 would be the same number.
  const Refused refused[] = {
      {"1.5", cli::WholeNumber::Fraction},
      {"1e-1", cli::WholeNumber::Fraction},
      {"1e-400", cli::WholeNumber::Fraction},
      {"18446744073709551615.5", cli::WholeNumber::Fraction},
      {"-1.5", cli::WholeNumber::Fraction},
      {"-1", cli::WholeNumber::Negative},
      {"-1e2", cli::WholeNumber::Negative},
      {"-10e-1", cli::WholeNumber::Negative},
      {"18446744073709551616", cli::WholeNumber::TooLarge},
      {"18446744073709551616.0", cli::WholeNumber::TooLarge},
      {"1e20", cli::WholeNumber::TooLarge},
      {"1e400", cli::WholeNumber::TooLarge},
      {"1e99999999999999999999", cli::WholeNumber::TooLarge},
      {"100000000000000000000", cli::WholeNumber::TooLarge},
  };
  for (const Refused& r : refused) {
    SCOPED_TRACE(r.literal);
    // Only the status is compared, so these cases promise nothing about `value` after a refusal.
    EXPECT_EQ(cli::whole_number(r.literal).status, r.status);
  }
}

}  // namespace
