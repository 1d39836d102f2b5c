#include "cli/parse/read/environment.hpp"

#include <algorithm>

#include "cli/base/platform/environment_text.hpp"
#include "cli/describe/error/catalogue.hpp"
#include "cli/describe/help/arg_name.hpp"
#include "cli/parse/read/config_hook.hpp"
#include "cli/parse/read/environment_fallback.hpp"
#include "cli/parse/values/parse_value.hpp"

namespace cli {

std::optional<std::string> environment_variable(std::string_view name) {
  const char* value = platform::process_variable(name);
  if (value == nullptr) return std::nullopt;
  return std::string(value);
}

namespace detail {

namespace {

// Argument `a` of the level takes its value from the variable's `text`. Out
// of line: most declared variables are not set, and the loops over them
// stay small.
[[gnu::noinline]] Result<void, Error> take_variable(Level& level, std::size_t a, std::string_view text) {
  const Arg& arg = level.command->args()[a];
  // An empty variable counts as unset, for every kind (`NAME= tool ...`
  // turns a fallback off), as the entry's own variables read.
  if (text.empty()) return {};
  // A value from a config file counts below the environment's.
  if (level.given_at[a] == from_config_file) level.matches.clear_values(arg.id);
  if (arg.is_flag()) {
    // A flag reads the usual spellings of true and false; any other word is refused.
    const bool on = text == "1" || text == "true" || text == "yes" || text == "on";
    const bool off = text == "0" || text == "false" || text == "no" || text == "off";
    if (!on && !off) {
      Error error = errors::invalid_value(text, display_name(arg), errors::why::not_a_switch);
      return Unexpected(std::move(error.with_tip(errors::tip::from_environment(arg.env))));
    }
    level.matches.add_value(arg.id, Value(on), ValueSource::EnvironmentVariable);
  } else {
    Result<void, Error> added = add_words(level.matches, arg, text, ValueSource::EnvironmentVariable);
    if (!added) {
      added.error().with_tip(errors::tip::from_environment(arg.env));
      return added;
    }
  }
  level.given_at[a] = from_environment;
  return {};
}

// Whether argument `a` of the level reads its variable: it declares one and
// the command line did not give it (a config file's value gives way).
bool reads_variable(const Level& level, std::size_t a) {
  const std::size_t at = level.given_at[a];
  return !level.command->args()[a].env.empty() && (at == 0 || at == from_config_file);
}

// As read_environment, with the variables `lookup` answers.
[[gnu::noinline]] Result<void, Error> read_looked_up(Level& level, EnvironmentLookup lookup) {
  for (std::size_t a = level.related_begin; a < level.related_end; ++a) {
    if (!reads_variable(level, a)) continue;
    const std::optional<std::string> text = lookup(level.command->args()[a].env);
    if (!text) continue;
    if (Result<void, Error> taken = take_variable(level, a, *text); !taken) return taken;
  }
  return {};
}

// The first argument from `a` on that reads a variable the process
// environment sets, with the variable's text; related_end when none does.
std::size_t next_set_variable(const Level& level, std::size_t a, const char*& text) {
  for (; a < level.related_end; ++a) {
    if (!reads_variable(level, a)) continue;
    text = platform::process_variable(level.command->args()[a].env);
    if (text != nullptr) break;
  }
  return a;
}

// Argument `a` takes the text of its variable, and each argument after it
// that reads a set variable that variable's. Out of line: most declared
// variables are not set, and the search for one stays small.
[[gnu::noinline]] Result<void, Error> take_variables_from(Level& level, std::size_t a, const char* text) {
  for (; a < level.related_end; a = next_set_variable(level, a + 1, text)) {
    if (Result<void, Error> taken = take_variable(level, a, text); !taken) return taken;
  }
  return {};
}

}  // namespace

Result<void, Error> read_environment(Level& level, EnvironmentLookup lookup) {
  if (lookup != nullptr) return read_looked_up(level, lookup);
  // The process environment, read in place.
  const char* text = nullptr;
  const std::size_t a = next_set_variable(level, level.related_begin, text);
  if (a == level.related_end) return {};
  return take_variables_from(level, a, text);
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
