#include "cli/parse/values/choices.hpp"

#include <string>
#include <vector>

#include "cli/base/text/similar_name.hpp"
#include "cli/describe/error/catalogue.hpp"
#include "cli/describe/help/arg_name.hpp"

namespace cli::detail {

namespace {

// Whether `word` is one of `choices`, compared in full.
[[gnu::noinline]] bool is_one_of(std::span<const Choice> choices, std::string_view word) {
  for (const Choice& choice : choices) {
    if (choice.value == word) return true;
  }
  return false;
}

}  // namespace

bool is_choice(const Arg& arg, std::string_view word) {
  // Most possible values differ from the word in length or at the first
  // byte, told apart here without a call; a word of one byte needs no more.
  for (std::size_t at = 0; at < arg.choices.size(); ++at) {
    const std::string_view value = arg.choices[at].value;
    if (value.size() != word.size() || (!word.empty() && value.front() != word.front())) continue;
    if (word.size() <= 1) return true;
    return is_one_of(arg.choices.subspan(at), word);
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
