#include "cli/record/default_check.hpp"

#include <utility>

#include "cli/parse/values/parse_value.hpp"

namespace cli::record::detail {

namespace {
// As the reader applies a default: a flag is on for "true", anything else parsed by its kind.
std::optional<Value> default_value_of(const Arg& arg) {
  if (arg.is_flag()) return Value(*arg.default_value == "true");
  Result<Value, Error> value = parse_value(arg, *arg.default_value);
  if (!value) return std::nullopt;
  return std::move(*value);
}
}  // namespace

std::optional<Matches> default_matches(const Arg& arg) {
  std::optional<Value> value = default_value_of(arg);
  if (!value) return std::nullopt;
  std::optional<Matches> matches(std::in_place);
  matches->declare(arg.id, arg.kind);
  matches->add_value(arg.id, std::move(*value));
  return matches;
}

}  // namespace cli::record::detail
