#include "cli/parse/read/requirements.hpp"

#include <string>
#include <vector>

#include "cli/describe/error/catalogue.hpp"
#include "cli/describe/help/arg_name.hpp"
#include "cli/parse/read/declared_default.hpp"
#include "cli/parse/read/environment_fallback.hpp"
#include "cli/parse/values/parse_value.hpp"

namespace cli::detail {
namespace {

// The argument `id` names, if it was given (on the command line or by its variable).
const Arg* given_arg(const Level& level, std::string_view id) {
  const Arg* arg = level.command->find_arg(id);
  if (arg == nullptr) return nullptr;
  const std::size_t index = static_cast<std::size_t>(arg - level.command->args().data());
  return level.given_at[index] != 0 ? arg : nullptr;
}

// The errors are made out of line: their texts would otherwise take room
// and registers in the frame of checks that mostly pass.
[[gnu::noinline]] Result<void, Error> needed_missing(const Arg& arg, const Arg& needed) {
  return Unexpected(errors::missing_needed(display_name(arg), display_name(needed)));
}

// Named only for the message: a parse that passes makes no text.
[[gnu::noinline]] Result<void, Error> required_unless_missing(const Level& level, const Arg& arg) {
  std::vector<std::string> alternatives;
  for (std::string_view id : arg.required_unless) {
    if (const Arg* other = level.command->find_arg(id)) alternatives.push_back(display_name(*other));
  }
  return Unexpected(errors::missing_required_unless(display_name(arg), alternatives));
}

}  // namespace

namespace {

// check_needs from argument `first` on, which was given and needs others.
// Out of line: most arguments that need others are not given, and the
// search for one that is stays small.
[[gnu::noinline]] Result<void, Error> check_needs_from(const Level& level, std::size_t first) {
  const std::span<const Arg> args = level.command->args();
  for (std::size_t a = first; a < level.related_end; ++a) {
    if (args[a].needs.empty() || level.given_at[a] == 0) continue;
    for (std::string_view id : args[a].needs) {
      const Arg* needed = level.command->find_arg(id);
      if (needed == nullptr || given_arg(level, id) != nullptr) continue;
      return needed_missing(args[a], *needed);
    }
  }
  return {};
}

}  // namespace

Result<void, Error> check_needs(const Level& level) {
  const std::span<const Arg> args = level.command->args();
  for (std::size_t a = level.related_begin; a < level.related_end; ++a) {
    if (!args[a].needs.empty() && level.given_at[a] != 0) return check_needs_from(level, a);
  }
  return {};
}

Result<void, Error> check_required_unless(const Level& level) {
  const std::span<const Arg> args = level.command->args();
  for (std::size_t a = level.related_begin; a < level.related_end; ++a) {
    const Arg& arg = args[a];
    if (arg.required_unless.empty() || level.given_at[a] != 0) continue;
    bool any_given = false;
    for (std::string_view id : arg.required_unless) any_given = any_given || given_arg(level, id) != nullptr;
    if (any_given) continue;
    return required_unless_missing(level, arg);
  }
  return {};
}

namespace {

// A word of a condition or a conditional default as a value of `arg`: a
// flag's word is "true" or "false" (parse_value gives a flag true whatever
// the word, as for a flag given).
Result<Value, Error> condition_value(const Arg& arg, std::string_view word) {
  if (arg.is_flag()) return Value(word == "true");
  return parse_value(arg, word);
}

// The first of argument `a`'s conditional defaults that holds, added as its
// value; false when none holds.
Result<bool, Error> apply_conditional_default(Level& level, std::size_t a) {
  const Arg& arg = level.command->args()[a];
  for (const ConditionalDefault& rule : arg.defaults_if) {
    const Arg* other = given_arg(level, rule.other);
    if (other == nullptr) continue;
    if (rule.when) {
      Result<Value, Error> wanted = condition_value(*other, *rule.when);
      if (!wanted || !level.matches.contains(other->id, *wanted)) continue;
    }
    Result<Value, Error> value = condition_value(arg, rule.value);
    if (!value) return Unexpected(std::move(value).error());
    level.matches.add_value_at(a, std::move(*value), ValueSource::Default);
    return true;
  }
  return false;
}

}  // namespace

Result<void, Error> apply_defaults_with_conditions(Level& level) {
  // Only the related arguments may declare conditional defaults: the others
  // take their plain defaults, as a level without conditions does.
  if (Result<void, Error> ok = apply_declared_defaults(level, 0, level.related_begin); !ok) return ok;
  for (std::size_t a = level.related_begin; a < level.related_end; ++a) {
    if (level.given_at[a] != 0) continue;
    if (!level.command->args()[a].defaults_if.empty()) {
      Result<bool, Error> applied = apply_conditional_default(level, a);
      if (!applied) return Unexpected(std::move(applied).error());
      if (*applied) continue;
    }
    if (Result<void, Error> declared = apply_declared_default(level, a); !declared) return declared;
  }
  return apply_declared_defaults(level, level.related_end, level.command->args().size());
}

const RelationChecks relation_checks{&read_environment, &check_required_unless, &check_needs,
                                     &apply_defaults_with_conditions};

}  // namespace cli::detail
