/*
 * Turns a command tree into a tree of views that own their strings, from which the man page is
 * written. view_of starts view_at at the root; view_at sorts a command's arguments into options
 * and positionals, puts the generated entries after the declared ones, and calls itself for each
 * visible subcommand with the words so far plus that subcommand's name. all_commands then lists
 * the finished tree flat.
 */
#include "cli/describe/man_page/command_view.hpp"

#include "cli/declare/built_in_entries.hpp"
#include "cli/describe/help/arg_name.hpp"
#include "cli/describe/help/render.hpp"

#include <algorithm>

namespace cli::detail {
namespace {

constexpr std::string_view help_word = cli::built_in::help_subcommand;

std::vector<ChoiceView> choices_of(const cli::Arg& arg) {
  std::vector<ChoiceView> choices;
  choices.reserve(arg.choices.size());
  for (const cli::Choice& choice : arg.choices)
    choices.push_back({std::string(choice.value), std::string(choice.help)});
  return choices;
}

// The help as the help output shows it, but for the possible values: the page lists them apart.
std::string help_without_choices(const cli::Arg& arg) {
  if (arg.choices.empty()) return cli::help_with_default(arg);
  // The argument is shared and const, so its choices are emptied in a copy before the help is
  // made.
  cli::Arg bare = arg;
  bare.choices = {};
  return cli::help_with_default(bare);
}

OptionView option_of(const cli::Arg& arg) {
  OptionView option;
  option.long_name = arg.long_name;
  option.short_name = arg.short_name;
  option.negation = arg.negation;
  // The name stays empty for an argument without a value, which is how takes_value() tells the two
  // apart.
  if (!arg.takes_no_value()) option.value_name = cli::value_name_of(arg);
  option.repeated = arg.list || arg.repeat == cli::Repeat::Collect;
  option.help = help_without_choices(arg);
  option.choices = choices_of(arg);
  return option;
}

// An option the engine adds: a flag that shows something.
OptionView added_option(std::string_view long_name, char short_name, std::string_view help) {
  OptionView option;
  option.long_name = long_name;
  option.short_name = short_name;
  option.help = help;
  return option;
}

CommandView help_subcommand_of(const CommandView& parent) {
  CommandView help;
  help.name = help_word;
  help.words = parent.words;
  help.words.emplace_back(help_word);
  help.about = cli::built_in::help_subcommand_text;
  help.is_help = true;
  return help;
}

// `words` must hold at least the command's own name, as its last word gives the view its name.
// `depth` is 0 for the root and grows by one per level; it decides which entries are generated.
CommandView view_at(const cli::Command& command, std::vector<std::string> words, std::size_t depth) {
  const cli::BuiltInEntries generated = cli::built_in_entries(command, depth);
  CommandView view;
  // Read before the words are moved away on the next line.
  view.name = words.back();
  view.words = std::move(words);
  view.about = command.about();
  for (const cli::Arg& arg : command.args()) {
    if (arg.is_positional()) {
      view.positionals.push_back({cli::value_name_of(arg), arg.required, arg.trailing || arg.list,
                                  help_without_choices(arg), choices_of(arg)});
    } else {
      view.options.push_back(option_of(arg));
      // Set only for declared options, so the generated ones added below do not bring "[OPTIONS]"
      // into the usage line.
      view.has_declared_options = true;
    }
  }
  view.requires_subcommand = command.is_subcommand_required() || command.is_arg_required_else_help();
  if (generated.help_option)
    view.options.push_back(
        added_option(cli::built_in::help_long, cli::built_in::help_short, cli::built_in::help_option_text));
  if (generated.version_option)
    view.options.push_back(
        added_option(cli::built_in::version_long, cli::built_in::version_short, cli::built_in::version_text));
  for (const cli::Command& sub : command.subcommands()) {
    // Skipping a hidden command here leaves out everything below it as well.
    if (sub.is_hidden()) continue;
    // A copy, since each subcommand extends the same parent path: "vorn live" gives "vorn live
    // start" for one and leaves the path as it was for the next.
    std::vector<std::string> sub_words = view.words;
    sub_words.emplace_back(sub.name());
    view.subcommands.push_back(view_at(sub, std::move(sub_words), depth + 1));
  }
  if (generated.help_subcommand) {
    view.subcommands.push_back(help_subcommand_of(view));
  }
  return view;
}

// Puts a command before its subcommands. The pointers lead into the tree itself, so it must
// outlive the list and its subcommand vectors must not change meanwhile.
void collect(const CommandView& command, std::vector<const CommandView*>& out) {
  out.push_back(&command);
  for (const CommandView& sub : command.subcommands) collect(sub, out);
}

}  // namespace

std::vector<std::string> OptionView::spellings() const {
  std::vector<std::string> names;
  // The braces make a string of these two characters; parentheses would take '-' as a count.
  if (short_name != '\0') names.push_back(std::string{'-', short_name});
  if (!long_name.empty()) names.push_back("--" + long_name);
  if (!negation.empty()) names.push_back("--" + negation);
  return names;
}

std::string CommandView::path() const {
  std::string joined;
  for (const std::string& word : words) {
    if (!joined.empty()) joined += ' ';
    joined += word;
  }
  return joined;
}

// Cold: a man page is written once in a while, so it is compiled for size, and with it
// what only it calls.
[[gnu::cold]] CommandView view_of(const cli::Command& root, const std::string& program_name) {
  return view_at(root, {program_name}, 0);
}

[[gnu::cold]] std::vector<const CommandView*> all_commands(const CommandView& root) {
  std::vector<const CommandView*> out;
  collect(root, out);
  return out;
}

}  // namespace cli::detail
