#include "cli/parse/read/environment.hpp"

#include <algorithm>
#include <cstdlib>

#include "cli/describe/error/catalogue.hpp"
#include "cli/describe/help/arg_name.hpp"
#include "cli/parse/read/config_hook.hpp"
#include "cli/parse/read/environment_fallback.hpp"
#include "cli/parse/values/parse_value.hpp"

namespace cli {

std::optional<std::string> environment_variable(std::string_view name) {
  const std::string variable(name);
  const char* value = std::getenv(variable.c_str());  // NOLINT(concurrency-mt-unsafe): read once per declared variable
  if (value == nullptr) return std::nullopt;
  return std::string(value);
}

namespace detail {

Result<void, Error> read_environment(Level& level, EnvironmentLookup lookup) {
  const std::span<const Arg> args = level.command->args();
  for (std::size_t a = level.related_begin; a < level.related_end; ++a) {
    const Arg& arg = args[a];
    // A value from a config file counts below the environment's.
    const bool from_file = level.given_at[a] == from_config_file;
    if (arg.env.empty() || (level.given_at[a] != 0 && !from_file)) continue;
    const std::optional<std::string> text = (lookup != nullptr ? lookup : environment_variable)(arg.env);
    // An empty variable counts as unset, for every kind (`NAME= tool ...`
    // turns a fallback off), as the entry's own variables read.
    if (!text || text->empty()) continue;
    if (from_file) level.matches.clear_values(arg.id);
    if (arg.is_flag()) {
      // A flag reads the usual spellings of true and false; any other word is refused.
      const bool on = *text == "1" || *text == "true" || *text == "yes" || *text == "on";
      const bool off = *text == "0" || *text == "false" || *text == "no" || *text == "off";
      if (!on && !off) {
        Error error = errors::invalid_value(*text, display_name(arg), errors::why::not_a_switch);
        return Unexpected(std::move(error.with_tip(errors::tip::from_environment(arg.env))));
      }
      level.matches.add_value(arg.id, Value(on), ValueSource::EnvironmentVariable);
    } else {
      Result<void, Error> added = add_words(level.matches, arg, *text, ValueSource::EnvironmentVariable);
      if (!added) {
        added.error().with_tip(errors::tip::from_environment(arg.env));
        return added;
      }
    }
    level.given_at[a] = from_environment;
  }
  return {};
}

Result<void, Error> add_words(Matches& matches, const Arg& arg, std::string_view text, ValueSource from) {
  if (arg.delimiter == '\0') {
    Result<Value, Error> value = parse_value(arg, text);
    if (!value) return Unexpected(std::move(value).error());
    matches.add_value(arg.id, std::move(*value), from);
    return {};
  }
  for (std::size_t start = 0;;) {
    const std::size_t end = std::min(text.find(arg.delimiter, start), text.size());
    Result<Value, Error> value = parse_value(arg, text.substr(start, end - start));
    if (!value) return Unexpected(std::move(value).error());
    matches.add_value(arg.id, std::move(*value), from);
    if (end == text.size()) return {};
    start = end + 1;
  }
}

}  // namespace detail
}  // namespace cli
