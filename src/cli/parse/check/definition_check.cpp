/*
 * Walks a command tree from the root down and collects a line of text for each mistake in how it
 * is declared. One Checker carries the growing list through the recursion: a command's arguments,
 * groups, subcommand names and globals are checked before its subcommands are visited, so a
 * parent's problems come before its children's. Rules on values, repeats and relations live in
 * `detail` helpers, some of which append finished lines while others hand back phrases that get
 * their path here. A fault does not end the walk, so one run lists them together.
 */
#include "cli/parse/check/definition_check.hpp"

#include <algorithm>
#include <string_view>

#include "cli/declare/built_in_entries.hpp"
#include "cli/parse/check/repeat_check.hpp"
#include "cli/parse/check/value_check.hpp"
#include "cli/parse/values/parse_value.hpp"

namespace cli {
namespace {

// Stores `item` only at its first sight, so a name declared three times gives two reports. T needs
// nothing but equality, which lets ids and short names share it.
template <class T>
bool seen_before(std::vector<T>& seen, const T& item) {
  if (std::find(seen.begin(), seen.end(), item) != seen.end()) return true;
  seen.push_back(item);
  return false;
}

std::string in_quotes(std::string_view text) {
  std::string quoted(1, '\'');
  quoted += text;
  quoted += '\'';
  return quoted;
}

class Checker {
 public:
  // Some `detail` helpers append here directly instead of through report(), so they put the path
  // in front themselves.
  std::vector<std::string> problems;

  // `path` and `depth` must grow together: the path labels the problems ("vorn live start"), while
  // the depth, 0 for the root, decides which generated names check_args() compares against. The
  // recursion ends at a command without subcommands.
  void check(const Command& command, const std::string& path, std::size_t depth) {
    check_args(command, path, built_in_entries(command, depth));
    check_groups(command, path);
    check_subcommands(command, path);
    detail::check_globals(command, path, problems);
    for (const Command& sub : command.subcommands()) check(sub, path + " " + std::string(sub.name()), depth + 1);
  }

 private:
  void report(const std::string& path, const std::string& what) { problems.push_back(path + ": " + what); }

  // A single pass in declaration order. The two pointers remember earlier positionals, so each
  // order rule is tested by looking back only.
  void check_args(const Command& command, const std::string& path, BuiltInEntries generated) {
    std::vector<std::string_view> ids;
    std::vector<std::string_view> longs;
    std::vector<char> shorts;
    const Arg* trailing = nullptr;
    const Arg* optional_positional = nullptr;
    std::vector<std::string> faults;
    // These faults concern the command's arguments together and already name the one at fault, so
    // only the path is added.
    detail::negative_number_problems(command, faults);
    for (const std::string& fault : faults) report(path, fault);
    for (const Arg& arg : command.args()) {
      const std::string name = "argument " + in_quotes(arg.id);
      if (arg.id.empty()) report(path, "an argument without an id");
      if (seen_before(ids, arg.id)) report(path, name + " is declared twice");
      if (!arg.long_name.empty()) {
        if (seen_before(longs, arg.long_name)) report(path, "long name " + in_quotes(arg.long_name) + " is not unique");
        // A generated name counts as taken only where this command really gets that entry, so the
        // same declaration can be a fault at one depth and fine at another.
        if ((generated.help_option && arg.long_name == built_in::help_long) ||
            (generated.version_option && arg.long_name == built_in::version_long)) {
          report(path, name + " takes the generated long name " + in_quotes(arg.long_name));
        }
      }
      if (arg.short_name != '\0') {
        if (seen_before(shorts, arg.short_name)) {
          report(path, "short name " + in_quotes(std::string(1, arg.short_name)) + " is not unique");
        }
        if ((generated.help_option && arg.short_name == built_in::help_short) ||
            (generated.version_option && arg.short_name == built_in::version_short)) {
          report(path, name + " takes the generated short name " + in_quotes(std::string(1, arg.short_name)));
        }
      }
      check_value_rules(arg, path, name);
      check_conflicts(command, arg, path, name);
      detail::check_declared_extras(command, arg, path, problems);
      if (!arg.is_positional()) {
        if (arg.trailing) report(path, name + " is trailing but not positional");
        continue;
      }
      // Tested before `trailing` is set below, so that a trailing positional is not reported
      // against itself, while each positional after it is.
      if (trailing != nullptr) {
        report(path, "trailing positional " + in_quotes(trailing->id) + " is not the last positional");
      }
      if (arg.trailing) trailing = &arg;
      // With an optional MODE declared before a required ID, `optional_positional` points at MODE
      // when ID is reached, and ID is reported. Options never get this far, so their place among
      // the positionals does not matter.
      if (arg.required && optional_positional != nullptr) {
        report(path, "required positional " + in_quotes(arg.id) + " comes after optional positional " +
                         in_quotes(optional_positional->id));
      }
      if (!arg.required) optional_positional = &arg;
    }
  }

  void check_value_rules(const Arg& arg, const std::string& path, const std::string& name) {
    std::vector<std::string> faults;
    detail::value_rule_problems(arg, faults);
    for (const std::string& fault : faults) {
      std::string line = name;
      line += ' ';
      line += fault;
      report(path, line);
    }
    // Flags leave here, so their default is not passed to parse_value() below. A default is
    // accepted beside a negation only, and check_negation() then holds it to 'true' or 'false'.
    if (arg.is_flag()) {
      if (arg.default_value && arg.negation.empty()) report(path, name + " is a flag with a default");
      if (arg.required) report(path, name + " is a required flag");
      if (arg.is_positional()) report(path, name + " is a flag without a name");
      return;
    }
    if (!arg.default_value) return;
    if (arg.required) report(path, name + " is required and has a default");
    // The default goes through parse_value() like any text, so what the kind rejects is reported
    // in the parser's own words.
    Result<Value, Error> parsed = parse_value(arg, *arg.default_value);
    if (!parsed.has_value()) report(path, name + " has a default its kind rejects: " + parsed.error().message());
  }

  // The argument's own id is compared first, because find_arg() would find it and the
  // self-conflict would pass as declared.
  void check_conflicts(const Command& command, const Arg& arg, const std::string& path, const std::string& name) {
    for (std::string_view other : arg.conflicts) {
      if (other == arg.id) {
        report(path, name + " conflicts with itself");
      } else if (command.find_arg(other) == nullptr) {
        report(path, name + " conflicts with undeclared id " + in_quotes(other));
      }
    }
  }

  void check_groups(const Command& command, const std::string& path) {
    std::vector<std::string_view> group_ids;
    for (const ArgGroup& group : command.groups()) {
      const std::string name = "group " + in_quotes(group.id);
      if (seen_before(group_ids, group.id)) report(path, name + " is declared twice");
      if (command.find_arg(group.id) != nullptr) report(path, name + " has the id of an argument");
      std::vector<std::string_view> members;
      for (std::string_view member : group.members) {
        // An undeclared member leaves `arg` null, which the test for a required member below has
        // to rule out. That test also lets a group of one pass, since its required member shuts
        // nobody out.
        const Arg* arg = command.find_arg(member);
        if (arg == nullptr) report(path, name + " names undeclared member " + in_quotes(member));
        if (seen_before(members, member)) report(path, name + " names member " + in_quotes(member) + " twice");
        // The required member must always be given, so no other member ever can.
        if (arg != nullptr && arg->required && !group.multiple && group.members.size() > 1) {
          report(path, name + " takes at most one member but its member " + in_quotes(member) + " is required");
        }
      }
      if (group.required && group.members.empty()) report(path, name + " is required but has no members");
    }
  }

  void check_subcommands(const Command& command, const std::string& path) {
    if (command.is_subcommand_required() && !command.has_subcommands()) {
      report(path, "a subcommand is required but none is declared");
    }
    std::vector<std::string_view> words;
    for (const Command& sub : command.subcommands()) {
      if (sub.name().empty()) report(path, "a subcommand without a name");
      // Names and aliases of all siblings share one list, so an alias may repeat neither another
      // command's word nor its own command's name. If `live` and `list` both have the alias `l`,
      // the second `l` is reported.
      std::vector<std::string_view> own{sub.name()};
      own.insert(own.end(), sub.aliases().begin(), sub.aliases().end());
      for (std::string_view word : own) {
        if (seen_before(words, word)) report(path, "subcommand name or alias " + in_quotes(word) + " is not unique");
        // A declared `help` would silently take the place of the generated one.
        if (word == built_in::help_subcommand) {
          report(path, "subcommand name or alias " + in_quotes(word) + " is generated");
        }
      }
    }
  }
};

}  // namespace

std::vector<std::string> definition_problems(const Command& root) {
  Checker checker;
  checker.check(root, std::string(root.name()), 0);
  return checker.problems;
}

}  // namespace cli
