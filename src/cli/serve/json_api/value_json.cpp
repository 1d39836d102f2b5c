#include "cli/serve/json_api/value_json.hpp"

#include <cstdint>
#include <limits>
#include <utility>
#include <variant>

#include "cli/base/text/utf8.hpp"
#include "cli/declare/bound_json.hpp"
#include "cli/parse/values/parse_value.hpp"

namespace cli::detail {
namespace {

// A value as a JSON value of its type.
void write_value(JsonWriter& out, const Value& value) {
  if (const auto* u64 = std::get_if<std::uint64_t>(&value)) {
    out.number(*u64);
  } else if (const auto* u32 = std::get_if<std::uint32_t>(&value)) {
    out.number(*u32);
  } else if (const auto* i32 = std::get_if<std::int32_t>(&value)) {
    out.signed_number(*i32);
  } else if (const auto* i64 = std::get_if<std::int64_t>(&value)) {
    out.signed_number(*i64);
  } else if (const auto* real = std::get_if<double>(&value)) {
    out.real_number(*real);
  }
}

// A number kind's own limits, where the range does not narrow them.
struct KindLimits {
  Bound min;
  Bound max;
};
KindLimits kind_limits(ValueKind kind) {
  switch (kind) {
    case ValueKind::U64: return {Bound::of(0), Bound::of(std::numeric_limits<std::uint64_t>::max())};
    case ValueKind::U32: return {Bound::of(0), Bound::of(std::numeric_limits<std::uint32_t>::max())};
    case ValueKind::I32:
      return {Bound::of(std::numeric_limits<std::int32_t>::min()), Bound::of(std::numeric_limits<std::int32_t>::max())};
    case ValueKind::I64:
      return {Bound::of(std::numeric_limits<std::int64_t>::min()), Bound::of(std::numeric_limits<std::int64_t>::max())};
    // Past these a word reads as infinite, which no number kind takes.
    case ValueKind::F64:
      return {Bound::of(-std::numeric_limits<double>::max()), Bound::of(std::numeric_limits<double>::max())};
    default: return {};
  }
}

// Whether the whole bound `a` lies below the whole bound `b`.
bool below(const Bound& a, const Bound& b) {
  if (a.negative != b.negative) return a.negative;
  return a.negative ? a.magnitude() > b.magnitude() : a.magnitude() < b.magnitude();
}

// The end that limits more, of a range's and the kind's: a range may reach
// past its kind (a u32 from -5), and the parse refuses what the kind cannot
// hold whatever the range says. A real range's ends lie within the kind's.
const Bound& lower_end(const Bound& range, const Bound& kind) {
  if (!range.present) return kind;
  if (range.floating || kind.floating) return range;
  return below(range, kind) ? kind : range;
}
const Bound& upper_end(const Bound& range, const Bound& kind) {
  if (!range.present) return kind;
  if (range.floating || kind.floating) return range;
  return below(kind, range) ? kind : range;
}

}  // namespace

void write_value_rules(JsonWriter& out, const Arg& arg) {
  if (arg.range.limits()) {
    out.key("range").begin_object();
    for (const auto& [name, bound] : {std::pair{"minimum", arg.range.min}, std::pair{"maximum", arg.range.max}}) {
      out.key(name);
      if (bound.present) {
        write_bound(out, bound);
      } else {
        out.null();
      }
    }
    out.end_object();
  }
  if (!arg.choices.empty()) {
    out.key("choices").begin_array();
    for (const Choice& choice : arg.choices) {
      out.begin_object().key("value").string(choice.value).key("help").string(choice.help).end_object();
    }
    out.end_array();
  }
}

bool write_value_schema(JsonWriter& out, const Arg& arg, bool nullable) {
  const bool new_kind = arg.kind == ValueKind::I32 || arg.kind == ValueKind::I64 || arg.kind == ValueKind::F64 ||
                        arg.kind == ValueKind::Custom;
  if (!new_kind && !arg.range.limits() && arg.choices.empty()) return false;
  const bool whole = is_number_kind(arg.kind) && arg.kind != ValueKind::F64;
  const std::string_view type = whole ? "integer" : (arg.kind == ValueKind::F64 ? "number" : "string");
  out.key("type");
  if (!nullable) {
    out.string(type);
  } else {
    out.begin_array().string(type).string("null").end_array();
  }
  if (is_number_kind(arg.kind)) {
    const KindLimits limits = kind_limits(arg.kind);
    const Bound& min = lower_end(arg.range.min, limits.min);
    const Bound& max = upper_end(arg.range.max, limits.max);
    if (min.present) write_bound(out.key("minimum"), min);
    if (max.present) write_bound(out.key("maximum"), max);
  }
  if (!arg.choices.empty()) {
    out.key("enum").begin_array();
    for (const Choice& choice : arg.choices) {
      // A possible value no call can give is left out: one that is no UTF-8
      // (no JSON string holds it), and one that holds the delimiter it would
      // be split at (the command line cannot give it either).
      if (arg.delimiter != '\0' && choice.value.find(arg.delimiter) != std::string_view::npos) continue;
      Result<Value, Error> value = parse_value(arg, choice.value);
      if (is_number_kind(arg.kind) && value) {
        write_value(out, *value);
      } else if (utf8::is_valid(choice.value)) {
        out.string(choice.value);
      }
    }
    // An enum is checked apart from the type: null ("not given") must be
    // one of its values, or the type's null would be refused.
    if (nullable) out.null();
    out.end_array();
  }
  return true;
}

bool write_number_default(JsonWriter& out, const Arg& arg) {
  if (!arg.default_value || !is_signed_kind(arg.kind)) return false;
  Result<Value, Error> value = parse_value(arg, *arg.default_value);
  if (!value) return false;
  write_value(out.key("default"), *value);
  return true;
}

}  // namespace cli::detail
