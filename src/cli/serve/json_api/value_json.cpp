/*
 * Adds an argument's declared limits and choices to the JSON object that the caller has open, and
 * writes nothing for an argument that declares neither.
 */
#include "cli/serve/json_api/value_json.hpp"

#include <utility>

#include "cli/base/text/utf8.hpp"
#include "cli/declare/bound_json.hpp"

namespace cli::detail {

void write_value_rules(JsonWriter& out, const Arg& arg) {
  if (arg.range.limits()) {
    out.key("range").begin_object();
    // A side without a limit is written as null: a minimum of 1 alone gives
    // {"minimum":1,"maximum":null}.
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

}  // namespace cli::detail
