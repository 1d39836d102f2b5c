#include "cli/parse/read/validate.hpp"

#include <string>
#include <vector>

#include "cli/describe/error/catalogue.hpp"
#include "cli/describe/help/arg_name.hpp"
#include "cli/describe/help/help_page.hpp"
#include "cli/parse/read/declared_default.hpp"
#include "cli/parse/read/requirements.hpp"
#include "cli/parse/values/parse_value.hpp"

namespace cli::detail {
namespace {

// The first declared conflict among the given arguments, the later one named first.
Result<void, Error> check_conflicts(const Level& level) {
  const std::span<const Arg> args = level.command->args();
  for (std::size_t a = 0; a < args.size(); ++a) {
    if (level.given_at[a] == 0) continue;
    for (std::string_view other_id : args[a].conflicts) {
      const Arg* other = level.command->find_arg(other_id);
      if (other == nullptr) continue;
      const std::size_t other_at = level.given_at[static_cast<std::size_t>(other - args.data())];
      if (other_at == 0) continue;
      const bool this_later = level.given_at[a] > other_at;
      return Result<void, Error>(errors::conflicting_arguments(display_name(this_later ? args[a] : *other),
                                                               display_name(this_later ? *other : args[a])));
    }
  }
  return {};
}

// The given argument of `level` that `id` names, with the word that gave it;
// none when it was not given.
struct GivenArg {
  const Arg* arg = nullptr;
  std::size_t at = 0;
};
GivenArg given(const Level& level, std::string_view id) {
  const Arg* arg = level.command->find_arg(id);
  if (arg == nullptr) return {};
  const std::size_t at = level.given_at[static_cast<std::size_t>(arg - level.command->args().data())];
  return at == 0 ? GivenArg{} : GivenArg{arg, at};
}

// A group that takes at most one member, given two: the first two given, the
// later one named first, as a declared conflict reads.
Result<void, Error> check_group_limits(const Level& level) {
  for (const ArgGroup& group : level.command->groups()) {
    if (group.multiple) continue;
    GivenArg first;
    GivenArg second;
    for (std::string_view id : group.members) {
      const GivenArg member = given(level, id);
      if (member.arg == nullptr) continue;
      if (first.arg == nullptr || member.at < first.at) {
        second = first;
        first = member;
      } else if (second.arg == nullptr || member.at < second.at) {
        second = member;
      }
    }
    if (second.arg != nullptr) {
      return Result<void, Error>(errors::conflicting_arguments(display_name(*second.arg), display_name(*first.arg)));
    }
  }
  return {};
}

Result<void, Error> check_required(const Level& level) {
  std::vector<std::string> missing;
  const std::span<const Arg> args = level.command->args();
  for (std::size_t a = 0; a < args.size(); ++a) {
    if (args[a].required && level.given_at[a] == 0) missing.push_back(display_name(args[a]));
  }
  if (missing.empty()) return {};
  return Result<void, Error>(errors::missing_required_arguments(missing));
}

// A required group none of whose members was given.
Result<void, Error> check_required_groups(const Level& level) {
  for (const ArgGroup& group : level.command->groups()) {
    if (!group.required) continue;
    std::vector<std::string> members;
    bool any_given = false;
    for (std::string_view id : group.members) {
      if (const Arg* arg = level.command->find_arg(id)) members.push_back(display_name(*arg));
      any_given = any_given || given(level, id).arg != nullptr;
    }
    if (!any_given) return Result<void, Error>(errors::missing_group_member(members));
  }
  return {};
}

// The default of every argument not given: a flag's false (or a negatable
// flag's declared default), or its declared default (a count's is "0"). A level
// whose arguments declare conditional defaults takes apply_defaults_with_conditions.
Result<void, Error> apply_defaults(Level& level) {
  return apply_declared_defaults(level, 0, level.command->args().size());
}

// The checks of requirements.hpp that the level's arguments declare, called
// from here rather than through one more function of the checks.
Result<void, Error> check_relations(Level& level, EnvironmentLookup environment) {
  const RelationChecks& checks = *level.extended;
  if ((level.relations & reads_environment) != 0) {
    if (Result<void, Error> ok = checks.environment(level, environment); !ok) return ok;
  }
  if ((level.relations & has_required_unless) != 0) {
    if (Result<void, Error> ok = checks.required_unless(level); !ok) return ok;
  }
  if ((level.relations & has_needs) != 0) return checks.needs(level);
  return {};
}

Result<void, Error> validate_level(std::span<Level> levels, std::size_t depth, EnvironmentLookup environment,
                                   ConfigPass config) {
  Level& level = levels[depth];
  const Command& command = *level.command;
  if (Result<void, Error> ok = check_conflicts(level); !ok) return ok;
  if (Result<void, Error> ok = check_group_limits(level); !ok) return ok;
  if (config.loaded != nullptr) {
    if (Result<void, Error> ok = config.layer->apply(*config.loaded, levels, depth); !ok) return ok;
  }
  if (level.relations != 0) {
    if (Result<void, Error> ok = check_relations(level, environment); !ok) return ok;
  }
  if (Result<void, Error> ok = check_required(level); !ok) return ok;
  if (Result<void, Error> ok = check_required_groups(level); !ok) return ok;
  const bool has_child = depth + 1 < levels.size();
  if (command.has_subcommands() && !has_child && command.is_subcommand_required()) {
    return Result<void, Error>(errors::missing_subcommand());
  }
  // Only conditional defaults leave the plain defaults' path.
  return (level.relations & has_conditional_defaults) != 0 ? level.extended->defaults(level) : apply_defaults(level);
}

}  // namespace

Result<void, Error> apply_parsed_default(Level& level, std::size_t position) {
  const Arg& arg = level.command->args()[position];
  Result<Value, Error> value = parse_value(arg, *arg.default_value);
  if (!value) return Result<void, Error>(std::move(value.error()));
  level.matches.add_value_at(position, std::move(*value), ValueSource::Default);
  return {};
}

Result<void, Error> validate(std::span<Level> levels, const ProgramName& program, const RenderOptions& options,
                             EnvironmentLookup environment, ConfigPass config) {
  for (std::size_t depth = 0; depth < levels.size(); ++depth) {
    const Command& command = *levels[depth].command;
    if (command.is_arg_required_else_help() && !levels[depth].has_words) {
      return Result<void, Error>(errors::help(
          describe_help(command, command_path(program, levels, depth), depth, false, globals_above(levels, depth)),
          false, options));
    }
    Result<void, Error> ok = validate_level(levels, depth, environment, config);
    if (!ok) {
      ok.error().at(command, command_path(program, levels, depth), options);
      return ok;
    }
  }
  return {};
}

}  // namespace cli::detail
