#include "cli/declare/bound_json.hpp"

#include <cstdint>

namespace cli {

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

}  // namespace cli
