#pragma once
/// @file
/// One end of a number range as a JSON number: the one writer of a bound, for
/// the grammar description, the tool schemas and the records' JSON Schema;
/// and the one place a schema's whole range is cut to what its kind holds.

#include <concepts>
#include <limits>

#include "cli/base/json/json_writer.hpp"
#include "cli/declare/value_kind.hpp"
#include "cli/declare/value_rules.hpp"

namespace cli {

/// Writes `bound` as a JSON number: a floating one in its shortest form, a
/// whole one exactly (-2^63 included).
void write_bound(JsonWriter& out, const Bound& bound);

/// The whole type T's own limits, as a range.
template <std::integral T>
constexpr NumberRange limits_of() {
  return {Bound::of(std::numeric_limits<T>::min()), Bound::of(std::numeric_limits<T>::max())};
}

/// A whole kind's own limits (U32, I32, U64 or I64; any other kind reads as U64).
NumberRange limits_of(ValueKind kind);

/// The whole numbers a schema may allow for a range declared `range` on a kind
/// whose values lie within `limits` (both ends present): each end the narrower
/// of the declared one and the limit, an open end the limit. A declaration may
/// reach past its kind (a u32 from -5), which the parse never reads, so a
/// schema that wrote it would accept values the parse refuses.
NumberRange whole_reach(const NumberRange& range, const NumberRange& limits);

}  // namespace cli
