#include "cli/parse/values/choices.hpp"

#include <string>
#include <vector>

#include "cli/base/text/similar_name.hpp"
#include "cli/describe/error/catalogue.hpp"
#include "cli/describe/help/arg_name.hpp"

namespace cli::detail {

bool is_choice(const Arg& arg, std::string_view word) {
  for (const Choice& choice : arg.choices) {
    if (choice.value == word) return true;
  }
  return false;
}

Error not_a_choice(const Arg& arg, std::string_view word) {
  std::vector<std::string_view> values;
  values.reserve(arg.choices.size());
  for (const Choice& choice : arg.choices) values.push_back(choice.value);
  Error error = errors::invalid_value(word, display_name(arg), errors::why::not_a_choice(values));
  if (auto close = closest_match(word, values)) {
    error.with_tip(errors::tip::similar_value(*close)).with_suggestion(std::string(*close));
  }
  return error;
}

}  // namespace cli::detail
