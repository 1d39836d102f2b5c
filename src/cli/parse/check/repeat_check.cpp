/*
 * Checks the rarer things an argument can declare (repeats, lists, negations, relations to other
 * arguments, conditional defaults) and whether a global argument's names are free in the commands
 * below. The first part looks at one argument among its siblings, through a short-lived
 * ExtrasCheck that appends to the caller's list. The second goes down the tree from the command
 * that declares the global. Both write complete lines, path included, and carry on after a fault,
 * so one argument can give several.
 */
#include "cli/parse/check/repeat_check.hpp"

#include <string_view>

#include "cli/declare/built_in_entries.hpp"
#include "cli/parse/values/parse_value.hpp"

namespace cli::detail {
namespace {

std::string in_quotes(std::string_view text) {
  std::string quoted(1, '\'');
  quoted += text;
  quoted += '\'';
  return quoted;
}

// Lives for one run() and keeps references only, so command, argument, path and list must outlive
// it. `arg` must be the very element of `command.args()` and not a copy, because check_list() and
// check_negation() tell it from its siblings by address.
class ExtrasCheck {
 public:
  ExtrasCheck(const Command& command, const Arg& arg, const std::string& path, std::vector<std::string>& problems)
      : command_(command), arg_(arg), path_(path), problems_(problems), name_("argument " + in_quotes(arg.id)) {}

  void run() {
    check_repeat();
    check_list();
    check_negation();
    if (arg_.global && arg_.is_positional()) report(" is global but not named");
    check_ids(arg_.needs, "needs");
    check_ids(arg_.required_unless, "is required unless");
    if (!arg_.required_unless.empty() && arg_.required) report(" is required and required unless another is given");
    check_conditional_defaults();
    // These fields take effect only if the builders also set `extended` and the matching bit in
    // `relations`. Filling in a field by hand would leave the parse unaware of it, which is what
    // the test below detects.
    const bool declares = !arg_.env.empty() || !arg_.needs.empty() || !arg_.required_unless.empty() ||
                          !arg_.defaults_if.empty() || arg_.global || !arg_.negation.empty();
    // The parse checks a relation only where its builder set the relation's bit.
    const unsigned declared = (arg_.env.empty() ? 0U : detail::reads_environment) |
                              (arg_.needs.empty() ? 0U : detail::has_needs) |
                              (arg_.required_unless.empty() ? 0U : detail::has_required_unless) |
                              (arg_.defaults_if.empty() ? 0U : detail::has_conditional_defaults);
    // Masking leaves the bits that are declared but not set: with `needs` and `env` filled in and
    // only reads_environment in `relations`, has_needs remains and is reported. Global and
    // negation have no bit here, so for them only the null `extended` counts.
    if ((declares && arg_.extended == nullptr) || (declared & ~unsigned{arg_.relations}) != 0) {
      report(
          " sets env, needs, required_unless, defaults_if, global or negation without its builder, so the parse"
          " would not look for it");
    }
  }

 private:
  // `what` has to start with a blank, since it is joined straight to the argument's name.
  void report(const std::string& what) { problems_.push_back(path_ + ": " + name_ + what); }

  void check_repeat() {
    switch (arg_.repeat) {
      case Repeat::Refuse: break;
      case Repeat::Count:
        if (arg_.kind != ValueKind::U64) report(" is counted but not of kind u64");
        if (arg_.is_positional()) report(" is counted but not named");
        if (arg_.required) report(" is counted and required");
        break;
      case Repeat::Collect:
        if (arg_.is_positional()) report(" is collected but positional (a list or trailing positional collects)");
        if (arg_.is_flag()) report(" is a collected flag (a counted flag counts)");
        break;
      case Repeat::LastWins:
        if (arg_.is_positional()) report(" is positional and lets a later occurrence win");
        break;
    }
    // Stands outside the switch because it holds for every repeat mode: a delimiter is accepted
    // with Collect alone.
    if (arg_.delimiter != '\0' && arg_.repeat != Repeat::Collect) report(" has a delimiter but is not collected");
  }

  void check_list() {
    if (!arg_.list) return;
    if (!arg_.is_positional()) report(" is a list but not positional");
    if (arg_.trailing) report(" is both a list and trailing");
    // Turns true once the loop has passed this argument. Positionals before a list are fine, and
    // each one after it is reported by name.
    bool after = false;
    for (const Arg& other : command_.args()) {
      if (&other == &arg_) {
        after = true;
      } else if (after && other.is_positional()) {
        report(" is a list but positional " + in_quotes(other.id) + " comes after it");
      }
    }
  }

  void check_negation() {
    if (arg_.negation.empty()) return;
    if (!arg_.is_flag()) report(" has a negation but is not a flag");
    for (const Arg& other : command_.args()) {
      // The long name is compared for this argument too, so a flag cannot be negated by its own
      // name. The negation is compared with others only, as it would otherwise match itself. Two
      // flags sharing a negation are each reported.
      if (other.long_name == arg_.negation || (&other != &arg_ && other.negation == arg_.negation)) {
        report(" has the negation " + in_quotes(arg_.negation) + " that another long name takes");
      }
    }
    if (arg_.default_value && *arg_.default_value != "true" && *arg_.default_value != "false") {
      report(" is a negatable flag whose default is neither 'true' nor 'false'");
    }
  }

  // `relation` is the verb phrase of the message, as in "needs undeclared id 'x'". The argument's
  // own id comes first because find_arg() would accept it.
  void check_ids(std::span<const std::string_view> ids, std::string_view relation) {
    for (std::string_view id : ids) {
      if (id == arg_.id) {
        report(" " + std::string(relation) + " itself");
      } else if (command_.find_arg(id) == nullptr) {
        report(" " + std::string(relation) + " undeclared id " + in_quotes(id));
      }
    }
  }

  // Each rule is checked in two independent halves, its condition and then its value, so one rule
  // can give two problems.
  void check_conditional_defaults() {
    for (const ConditionalDefault& rule : arg_.defaults_if) {
      // May be null, so the order of the branches matters: the undeclared case must come before
      // those that read `other`. A rule without `when` names no value, and nothing more of its
      // condition is checked.
      const Arg* other = command_.find_arg(rule.other);
      if (rule.other == arg_.id) {
        report(" has a default that depends on itself");
      } else if (other == nullptr) {
        report(" has a default that depends on undeclared id " + in_quotes(rule.other));
      } else if (rule.when && other->is_flag() && *rule.when != "true" && *rule.when != "false") {
        report(" has a default that depends on a value " + in_quotes(*rule.when) + " of flag " + in_quotes(other->id) +
               " that is neither 'true' nor 'false'");
      } else if (rule.when && !parse_value(*other, *rule.when).has_value()) {
        report(" has a default that depends on a value " + in_quotes(*rule.when) + " that " + in_quotes(other->id) +
               " rejects");
      }
      // Flags are held to the two words 'true' and 'false' here, and parse_value() is asked for
      // other kinds only.
      if (arg_.is_flag() && rule.value != "true" && rule.value != "false") {
        report(" is a flag whose conditional default is neither 'true' nor 'false': " + in_quotes(rule.value));
      } else if (!parse_value(arg_, rule.value).has_value()) {
        report(" has a conditional default its kind rejects: " + in_quotes(rule.value));
      }
    }
  }

  const Command& command_;
  const Arg& arg_;
  const std::string& path_;
  std::vector<std::string>& problems_;
  std::string name_;
};

// Visits every level below the declaring command and does not stop at a clash, so a global
// `--port` of `vorn` taken by both `vorn live` and `vorn live start` gives two problems, each
// under the path of the command that takes it.
void check_below(const Arg& global, const Command& command, const std::string& path,
                 std::vector<std::string>& problems) {
  for (const Command& sub : command.subcommands()) {
    const std::string sub_path = path + " " + std::string(sub.name());
    // An unset name (empty, or '\0' for a short one) is never looked up, so an argument with only
    // one of the two names cannot clash through the other.
    const bool long_taken = !global.long_name.empty() && sub.find_long(global.long_name) != nullptr;
    const bool short_taken = global.short_name != '\0' && sub.find_short(global.short_name) != nullptr;
    if (long_taken || short_taken) {
      problems.push_back(sub_path + ": takes a name of global argument " + in_quotes(global.id));
    }
    check_below(global, sub, sub_path, problems);
  }
}

}  // namespace

void check_declared_extras(const Command& command, const Arg& arg, const std::string& path,
                           std::vector<std::string>& problems) {
  ExtrasCheck(command, arg, path, problems).run();
}

// Handles only the globals that `command` itself declares. The checker calls it for each command
// in turn, which covers globals declared further down.
void check_globals(const Command& command, const std::string& path, std::vector<std::string>& problems) {
  for (const Arg& arg : command.args()) {
    if (!arg.global) continue;
    check_below(arg, command, path, problems);
    // Below the root, -h and --help are generated everywhere.
    if (arg.long_name == built_in::help_long || arg.short_name == built_in::help_short) {
      problems.push_back(path + ": global argument " + in_quotes(arg.id) + " takes a name of the generated help");
    }
  }
}

}  // namespace cli::detail
