#include "cli/declare/bound_json.hpp"

#include <cstdint>

namespace cli {
namespace {

// Whether the whole bound `a` is below the whole bound `b`.
bool below(const Bound& a, const Bound& b) {
  if (a.negative != b.negative) return a.negative;
  return a.negative ? a.magnitude() > b.magnitude() : a.magnitude() < b.magnitude();
}

}  // namespace

void write_bound(JsonWriter& out, const Bound& bound) {
  if (bound.floating) {
    out.real_number(bound.real());
  } else if (bound.negative) {
    // 0 - magnitude wraps to the two's complement, which is the value: -2^63 included.
    out.signed_number(static_cast<std::int64_t>(std::uint64_t{0} - bound.magnitude()));
  } else {
    out.number(bound.magnitude());
  }
}

NumberRange limits_of(ValueKind kind) {
  switch (kind) {
    case ValueKind::U32: return limits_of<std::uint32_t>();
    case ValueKind::I32: return limits_of<std::int32_t>();
    case ValueKind::I64: return limits_of<std::int64_t>();
    default: return limits_of<std::uint64_t>();
  }
}

NumberRange whole_reach(const NumberRange& range, const NumberRange& limits) {
  NumberRange reach = limits;
  if (range.min.present && below(limits.min, range.min)) reach.min = range.min;
  if (range.max.present && below(range.max, limits.max)) reach.max = range.max;
  return reach;
}

}  // namespace cli
