/*
 * Warns when a parse used a deprecated alias, argument or value. check_alias looks at the word
 * that chose a subcommand, while check_deprecations goes through a command's entries against its
 * filled level. Both word their message through leave, and deprecation_checks bundles them with
 * append_deprecation_notes as function pointers.
 */
#include "cli/parse/read/deprecation_check.hpp"

#include <string>

#include "cli/base/text/escape.hpp"
#include "cli/describe/help/arg_name.hpp"
#include "cli/describe/help/help_page.hpp"
#include "cli/parse/read/config_hook.hpp"
#include "cli/parse/read/environment_fallback.hpp"
#include "cli/parse/read/warnings.hpp"
#include "cli/parse/values/parse_value.hpp"

namespace cli::detail {
namespace {

void leave(std::string text, std::string_view note) {
  text += " is deprecated";
  if (!note.empty()) {
    text += ": ";
    text += note;
  }
  leave_warning(std::move(text));
}

}  // namespace

void check_alias(const Command& sub, std::string_view word) {
  if (word == sub.name()) return;
  const Deprecation* found = find_deprecation(sub.deprecations(), DeprecatedKind::Alias, word);
  if (found != nullptr) leave("the subcommand name " + cli::quoted(word), found->note);
}

void check_deprecations(Level& level) {
  const std::span<const Arg> args = level.command->args();
  for (const Deprecation& entry : level.command->deprecations()) {
    if (entry.kind == DeprecatedKind::Alias) continue;
    const Arg* arg = level.command->find_arg(entry.name);
    if (arg == nullptr) continue;
    // find_arg must point into args(), since the pointer difference serves as the index into
    // given_at.
    const std::size_t at = level.given_at[static_cast<std::size_t>(arg - args.data())];
    if (entry.kind == DeprecatedKind::Argument) {
      // Only a word index counts here: 0 means not given, and the two marks stand for the
      // environment and config files.
      if (at != 0 && at != from_environment && at != from_config_file)
        leave("the argument " + cli::quoted(display_name(*arg)), entry.note);
      continue;
    }
    if (level.matches.source(arg->id) == ValueSource::Default) continue;
    // Parsing the deprecated text by the argument's kind compares values, not spellings; text that
    // fails to parse warns of nothing.
    const Result<Value, Error> value = parse_value(*arg, entry.value);
    if (value && level.matches.contains(arg->id, *value)) {
      leave("the value " + cli::quoted(entry.value) + " of " + cli::quoted(display_name(*arg)), entry.note);
    }
  }
}

const DeprecationChecks deprecation_checks{&check_alias, &check_deprecations, &append_deprecation_notes};

}  // namespace cli::detail
