/*
 * Checks what an argument says about its values: range, possible values, parse function and kind.
 * Faults are phrases without a subject ("has an empty range: ..."), to which the caller adds path
 * and argument name. Only negative_number_problems() looks at a whole command and names the
 * argument itself.
 */
#include "cli/parse/check/value_check.hpp"

#include <algorithm>
#include <cmath>
#include <string_view>

#include "cli/describe/help/value_notes.hpp"
#include "cli/parse/values/parse_value.hpp"

namespace cli::detail {
namespace {

std::string quote(std::string_view text) { return "'" + std::string(text) + "'"; }

// An absent bound leaves that side open, so such a range is never empty. Equal bounds are not a
// fault either, as they allow one value.
bool min_above_max(const NumberRange& range) {
  if (!range.min.present || !range.max.present) return false;
  const Bound& min = range.min;
  const Bound& max = range.max;
  // One floating bound is enough to compare both as doubles. A NaN compares false here and is left
  // to the finiteness test in range_problems().
  if (min.floating || max.floating) return min.as_double() > max.as_double();
  // Whole bounds are kept as sign and magnitude. With unlike signs the range is empty exactly when
  // the minimum is the non-negative one: 5 to -3 is, -3 to 5 is not. Below zero the larger
  // magnitude is the smaller number, so -2 to -7 is empty because 2 < 7.
  if (min.negative != max.negative) return !min.negative;
  return min.negative ? min.magnitude() < max.magnitude() : min.magnitude() > max.magnitude();
}

void range_problems(const Arg& arg, std::vector<std::string>& problems) {
  if (!arg.range.limits()) return;
  // Without a number kind the bounds mean nothing, so they are not examined further.
  if (!is_number_kind(arg.kind)) {
    problems.push_back("has a range but its kind " + std::string(to_string(arg.kind)) + " is not a number");
    return;
  }
  for (const Bound& bound : {arg.range.min, arg.range.max}) {
    if (!bound.present || !bound.floating) continue;
    if (!std::isfinite(bound.real())) problems.push_back("has a range bound that is not finite");
    if (arg.kind != ValueKind::F64) {
      problems.push_back("has the floating-point bound " + bound_text(bound) + " but its kind " +
                         std::string(to_string(arg.kind)) + " is whole numbers");
    }
  }
  if (min_above_max(arg.range)) {
    problems.push_back("has an empty range: " + bound_text(arg.range.min) + " is above " + bound_text(arg.range.max));
  }
}

void choice_problems(const Arg& arg, std::vector<std::string>& problems) {
  if (arg.choices.empty()) return;
  if (arg.is_flag()) {
    problems.push_back("is a flag with possible values");
    return;
  }
  for (std::size_t i = 0; i < arg.choices.size(); ++i) {
    const std::string_view value = arg.choices[i].value;
    if (value.empty()) problems.push_back("has an empty possible value");
    // The end of the values before this one, so a repeat is reported at its later place only: for
    // "a", "b", "a" the third is.
    const auto earlier = arg.choices.begin() + static_cast<std::ptrdiff_t>(i);
    if (std::any_of(arg.choices.begin(), earlier, [value](const Choice& other) { return other.value == value; })) {
      problems.push_back("has the possible value " + quote(value) + " twice");
    }
    // Without the builders' checks the parse refuses every word, which the
    // check of the builders reports once.
    if (arg.value_checks == nullptr) continue;
    Result<Value, Error> parsed = parse_value(arg, value);
    if (!parsed) problems.push_back("has a possible value its kind rejects: " + parsed.error().message());
  }
}

}  // namespace

void value_rule_problems(const Arg& arg, std::vector<std::string>& problems) {
  range_problems(arg, problems);
  choice_problems(arg, problems);
  if (arg.kind == ValueKind::Custom && arg.parse == nullptr)
    problems.push_back("is of kind custom without a parse function");
  if (arg.kind != ValueKind::Custom && arg.parse != nullptr) {
    problems.push_back("has a parse function but its kind is " + std::string(to_string(arg.kind)));
  }
  // The parse applies these rules only through `value_checks`. Fields filled in without it would
  // be ignored or refuse every word, so this is reported once for the argument.
  const bool declares = is_signed_kind(arg.kind) || arg.range.limits() || !arg.choices.empty();
  if (declares && arg.value_checks == nullptr) {
    problems.push_back(
        "sets a signed or floating kind, a range or possible values without its builder, so the "
        "parse would not check them");
  }
}

// A digit as short name is a fault only if some named option of the command has a signed kind:
// after such an option `-5` could be its value or the short name 5.
void negative_number_problems(const Command& command, std::vector<std::string>& problems) {
  const auto takes_negative = [](const Arg& arg) { return !arg.is_positional() && is_signed_kind(arg.kind); };
  if (std::ranges::none_of(command.args(), takes_negative)) return;
  for (const Arg& arg : command.args()) {
    if (arg.short_name >= '0' && arg.short_name <= '9') {
      problems.push_back("argument " + quote(arg.id) + " has the short name " + quote(std::string(1, arg.short_name)) +
                         ", which reads as a negative number after an option of a signed kind");
    }
  }
}

}  // namespace cli::detail
