/*
 * Writes a number argument's choices into its JSON schema by parsing each declared word as the
 * argument's own kind and emitting the typed result.
 */
#include "cli/record/field_kind.hpp"

#include <cstdint>
#include <type_traits>
#include <variant>

#include "cli/parse/values/parse_value.hpp"

namespace cli::record::detail {

void number_choices(JsonWriter& out, bool nullable, const Arg& arg) {
  if (arg.choices.empty()) return;
  out.key("enum").begin_array();
  for (const Choice& choice : arg.choices) {
    // The definition checks refuse a possible value its kind does not read, so each is a number.
    const Result<Value, Error> value = parse_value(arg, choice.value);
    if (!value) continue;
    std::visit(
        [&](const auto& number) {
          using T = std::remove_cvref_t<decltype(number)>;
          // The visitor is compiled for every alternative of Value, so one that matches no branch
          // writes nothing.
          if constexpr (std::is_same_v<T, double>) {
            out.real_number(number);
          } else if constexpr (std::is_same_v<T, std::int32_t> || std::is_same_v<T, std::int64_t>) {
            out.signed_number(number);
          } else if constexpr (std::is_same_v<T, std::uint32_t> || std::is_same_v<T, std::uint64_t>) {
            out.number(number);
          }
        },
        *value);
  }
  // An enum constrains the whole value beside anyOf, so without this entry a null record member
  // would fail the schema.
  if (nullable) out.null();
  out.end_array();
}

}  // namespace cli::record::detail
