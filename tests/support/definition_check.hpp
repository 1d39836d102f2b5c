/*
 * Walks a command tree from its root down and gathers one line of text for each problem found,
 * without stopping at the first. The function at the end creates a Checker, starts it at the root
 * and hands back the list it filled. At each command the checker goes through arguments, then
 * groups, then the names of direct subcommands, and only then descends. The problem list is the
 * one thing shared across levels; the sets that detect duplicates are local to a single command,
 * so the same id may appear in a parent and its child.
 */
#pragma once
// Sanity checks of a command tree, for tests: mistakes in a definition that
// a parse would only show for some command lines, or never.

#include <algorithm>
#include <string>
#include <string_view>
#include <vector>

#include "cli/arg.hpp"
#include "cli/command.hpp"
#include "cli/values.hpp"

namespace definition_check {

namespace detail {

// Names the parser generates: -h/--help everywhere, -V/--version on a root
// with a version, `help` at every level with subcommands.
constexpr std::string_view help_long = "help";
constexpr std::string_view version_long = "version";
constexpr char help_short = 'h';
constexpr char version_short = 'V';
constexpr std::string_view help_subcommand = "help";

// Linear search, then insert: the first occurrence is recorded and gives false, each repeat gives
// true, so three equal ids produce two reports. T is deduced from both parameters, so the item
// must have exactly the vector's element type.
template <class T>
bool seen_before(std::vector<T>& seen, const T& item) {
  if (std::find(seen.begin(), seen.end(), item) != seen.end()) return true;
  seen.push_back(item);
  return false;
}

inline std::string in_quotes(std::string_view text) { return "'" + std::string(text) + "'"; }

class Checker {
 public:
  // Filled in visiting order, a command's own problems before those of its subcommands.
  std::vector<std::string> problems;

  // Recurses with the path extended by a space and the child's name, so child "b" of root "a"
  // reports as "a b: ...". Children get is_root false, which frees the version names for them.
  void check(const cli::Command& command, const std::string& path, bool is_root) {
    check_args(command, path, is_root);
    check_groups(command, path);
    check_subcommands(command, path);
    for (const cli::Command& sub : command.subcommands()) check(sub, path + " " + std::string(sub.name()), false);
  }

 private:
  void report(const std::string& path, const std::string& what) { problems.push_back(path + ": " + what); }

  void check_args(const cli::Command& command, const std::string& path, bool is_root) {
    // The version names are reserved only on a root that has a version; elsewhere an argument may
    // take them. The help names are reserved at every level.
    const bool offers_version = is_root && command.version().has_value();
    std::vector<std::string_view> ids;
    std::vector<std::string_view> longs;
    std::vector<char> shorts;
    // The latest trailing positional and the latest optional one met so far, in declaration order;
    // null until there is one. The ordering rules below compare each later positional with them.
    const cli::Arg* trailing = nullptr;
    const cli::Arg* optional_positional = nullptr;
    for (const cli::Arg& arg : command.args()) {
      const std::string name = "argument " + in_quotes(arg.id);
      if (arg.id.empty()) report(path, "an argument without an id");
      if (seen_before(ids, arg.id)) report(path, name + " is declared twice");
      if (!arg.long_name.empty()) {
        if (seen_before(longs, arg.long_name)) report(path, "long name " + in_quotes(arg.long_name) + " is not unique");
        if (arg.long_name == help_long || (offers_version && arg.long_name == version_long)) {
          report(path, name + " takes the generated long name " + in_quotes(arg.long_name));
        }
      }
      if (arg.short_name != '\0') {
        if (seen_before(shorts, arg.short_name)) {
          report(path, "short name " + in_quotes(std::string(1, arg.short_name)) + " is not unique");
        }
        if (arg.short_name == help_short || (offers_version && arg.short_name == version_short)) {
          report(path, name + " takes the generated short name " + in_quotes(std::string(1, arg.short_name)));
        }
      }
      check_value_rules(arg, path, name);
      check_conflicts(command, arg, path, name);
      // Options and flags may stand anywhere among the declarations, so they skip the ordering
      // rules that follow.
      if (!arg.is_positional()) {
        if (arg.trailing) report(path, name + " is trailing but not positional");
        continue;
      }
      // Tested before the current argument is stored, so a trailing positional does not report
      // itself. With a trailing A followed by B, the report comes when the loop reaches B and
      // names A.
      if (trailing != nullptr) {
        report(path, "trailing positional " + in_quotes(trailing->id) + " is not the last positional");
      }
      if (arg.trailing) trailing = &arg;
      // For positionals A (optional) and B (required), A is remembered first and B is then
      // reported. A positional with a default but not marked required counts as optional here.
      if (arg.required && optional_positional != nullptr) {
        report(path, "required positional " + in_quotes(arg.id) + " comes after optional positional " +
                         in_quotes(optional_positional->id));
      }
      if (!arg.required) optional_positional = &arg;
    }
  }

  // A flag takes no value, so a default or a requirement on it is a problem, and the return keeps
  // its default from being parsed. For other arguments the default text goes through parse_value,
  // and the error's message becomes part of the report.
  void check_value_rules(const cli::Arg& arg, const std::string& path, const std::string& name) {
    if (arg.is_flag()) {
      if (arg.default_value) report(path, name + " is a flag with a default");
      if (arg.required) report(path, name + " is a required flag");
      if (arg.is_positional()) report(path, name + " is a flag without a name");
      return;
    }
    if (!arg.default_value) return;
    if (arg.required) report(path, name + " is required and has a default");
    cli::Result<cli::Value, cli::Error> parsed = cli::parse_value(arg, *arg.default_value);
    if (!parsed.has_value()) report(path, name + " has a default its kind rejects: " + parsed.error().message());
  }

  void check_conflicts(const cli::Command& command, const cli::Arg& arg, const std::string& path,
                       const std::string& name) {
    // Ids are looked up in this command only, so a conflict with an argument of a parent or child
    // is not resolved here. The self test comes first to give that case its own message.
    for (std::string_view other : arg.conflicts) {
      if (other == arg.id) {
        report(path, name + " conflicts with itself");
      } else if (command.find_arg(other) == nullptr) {
        report(path, name + " conflicts with undeclared id " + in_quotes(other));
      }
    }
  }

  void check_groups(const cli::Command& command, const std::string& path) {
    std::vector<std::string_view> group_ids;
    for (const cli::ArgGroup& group : command.groups()) {
      const std::string name = "group " + in_quotes(group.id);
      if (seen_before(group_ids, group.id)) report(path, name + " is declared twice");
      if (command.find_arg(group.id) != nullptr) report(path, name + " has the id of an argument");
      std::vector<std::string_view> members;
      // The two tests are independent: an undeclared member listed twice gives two "undeclared"
      // reports and one "twice" report.
      for (std::string_view member : group.members) {
        if (command.find_arg(member) == nullptr) report(path, name + " names undeclared member " + in_quotes(member));
        if (seen_before(members, member)) report(path, name + " names member " + in_quotes(member) + " twice");
      }
    }
  }

  void check_subcommands(const cli::Command& command, const std::string& path) {
    if (command.is_subcommand_required() && !command.has_subcommands()) {
      report(path, "a subcommand is required but none is declared");
    }
    // Shared by all direct subcommands, names and aliases together, because either can be typed in
    // the same place. If "list" has the alias "ls" and a sibling is called "ls", the sibling is
    // reported; an alias equal to its own command's name is reported too.
    std::vector<std::string_view> words;
    for (const cli::Command& sub : command.subcommands()) {
      if (sub.name().empty()) report(path, "a subcommand without a name");
      std::vector<std::string_view> own{sub.name()};
      own.insert(own.end(), sub.aliases().begin(), sub.aliases().end());
      for (std::string_view word : own) {
        if (seen_before(words, word)) report(path, "subcommand name or alias " + in_quotes(word) + " is not unique");
        if (word == help_subcommand) report(path, "subcommand name or alias " + in_quotes(word) + " is generated");
      }
    }
  }
};

}  // namespace detail

// Every problem of the tree under `root`, each as "<command path>: <what>";
// empty for a sane definition.
inline std::vector<std::string> problems(const cli::Command& root) {
  // The root's name starts every path, and true marks it as the only command where version names
  // can be reserved.
  detail::Checker checker;
  checker.check(root, std::string(root.name()), true);
  return checker.problems;
}

}  // namespace definition_check
