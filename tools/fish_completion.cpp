// The fish completion script.
//
// fish asks a condition of every `complete` entry. One function walks the
// words before the cursor the way the parser does and says where they stand:
// in which command, and whether `help` is naming subcommands; each entry's
// condition compares that with the command it belongs to. The tree is written
// as global lists, keyed by the command's path.

#include <sstream>

#include "command_view.hpp"
#include "generators.hpp"
#include "quoting.hpp"

namespace cligen {
namespace {

void write_list(std::ostream& out, const std::string& variable, const std::vector<std::string>& items) {
  out << "set -g " << variable;
  for (const std::string& item : items) out << " \\\n    " << fish_quoted(item);
  out << "\n";
}

// `-n` takes code; `-a` takes words that fish expands: both get quoted text.
std::string condition(const std::string& prefix, const std::string& mode, const std::string& path) {
  return "-n " + fish_quoted(prefix + "_at " + mode + " " + fish_quoted(path));
}

std::string option_entry(const std::string& program, const std::string& when, const OptionView& option) {
  std::string entry = "complete -c " + fish_quoted(program) + " " + when;
  if (option.short_name != '\0') entry += " -s " + fish_quoted(std::string{option.short_name});
  if (!option.long_name.empty()) entry += " -l " + fish_quoted(option.long_name);
  if (option.takes_value()) entry += option.completes_files ? " -r -F" : " -x";
  if (!option.help.empty()) entry += " -d " + fish_quoted(one_line(option.help));
  return entry;
}

std::string subcommand_entry(const std::string& program, const std::string& when, const CommandView& sub) {
  return "complete -c " + fish_quoted(program) + " " + when + " -a " + fish_quoted(fish_quoted(sub.name)) + " -d " +
         fish_quoted(one_line(sub.about));
}

void write_walk(std::ostream& out, const std::string& prefix, const std::string& root_path) {
  out << "# Where the words before the cursor stand: prints the mode (command, help or ended) and the command's\n"
      << "# path. Prints nothing, and fails, after a word that no command takes.\n"
      << "function " << prefix << "_state\n"
      << "    set -l words (commandline -opc)\n"
      << "    set -e words[1]\n"
      << "    set -l cmd " << fish_quoted(root_path) << "\n"
      << "    set -l mode command\n"
      << "    set -l pending 0\n"
      << "    set -l index\n"
      << "    for word in $words\n"
      << "        if test $pending = 1\n"
      << "            set pending 0\n"
      << "            continue\n"
      << "        end\n"
      << "        if test $mode = command\n"
      << "            switch $word\n"
      << "                case '--'\n"
      << "                    set mode ended\n"
      << "                    continue\n"
      << "                case '-*'\n"
      << "                    contains -- \"$cmd $word\" $" << prefix << "_value_options; and set pending 1\n"
      << "                    continue\n"
      << "            end\n"
      << "            if contains -- \"$cmd $word\" $" << prefix << "_help_keys\n"
      << "                set mode help\n"
      << "                continue\n"
      << "            end\n"
      << "        end\n"
      << "        if test $mode != ended; and set index (contains -i -- \"$cmd $word\" $" << prefix << "_child_keys)\n"
      << "            set cmd $" << prefix << "_child_paths[$index]\n"
      << "            continue\n"
      << "        end\n"
      << "        # A positional word: neither help nor a command with subcommands takes one.\n"
      << "        if test $mode = help; or contains -- $cmd $" << prefix << "_parents\n"
      << "            return 1\n"
      << "        end\n"
      << "    end\n"
      << "    printf '%s\\n' $mode $cmd\n"
      << "end\n\n"
      << "# Whether the words before the cursor stand in mode $argv[1] at command $argv[2].\n"
      << "function " << prefix << "_at --argument-names mode cmd\n"
      << "    set -l state (" << prefix << "_state); or return 1\n"
      << "    test \"$state[1]\" = $mode; and test \"$state[2]\" = $cmd\n"
      << "end\n\n";
}

void write_tree(std::ostream& out, const std::string& prefix, const std::string& program, const CommandView& root) {
  std::vector<std::string> child_keys;
  std::vector<std::string> child_paths;
  std::vector<std::string> help_keys;
  std::vector<std::string> value_options;
  std::vector<std::string> parents;
  std::ostringstream entries;
  for (const CommandView* command : all_commands(root)) {
    if (command->is_help) continue;
    const std::string path = command->path();
    const std::string in_command = condition(prefix, "command", path);
    for (const OptionView& option : command->options) {
      entries << option_entry(program, in_command, option) << "\n";
      if (!option.takes_value()) continue;
      for (const std::string& name : option.spellings()) value_options.push_back(joined(path, name));
    }
    if (!command->has_subcommands()) continue;
    parents.push_back(path);
    const std::string in_help = condition(prefix, "help", path);
    for (const CommandView& sub : command->subcommands) {
      entries << subcommand_entry(program, in_command, sub) << "\n";
      if (sub.is_help) {
        help_keys.push_back(joined(path, sub.name));
        continue;
      }
      entries << subcommand_entry(program, in_help, sub) << "\n";
      for (const std::string& word : sub.typed_names()) {
        child_keys.push_back(joined(path, word));
        child_paths.push_back(sub.path());
      }
    }
  }
  out << "# Subcommand lookup: the key \"<command path> <word>\" at position n leads to the path at position n.\n";
  write_list(out, prefix + "_child_keys", child_keys);
  write_list(out, prefix + "_child_paths", child_paths);
  out << "# Command and word of each help subcommand; command and name of each option that takes a value.\n";
  write_list(out, prefix + "_help_keys", help_keys);
  write_list(out, prefix + "_value_options", value_options);
  out << "# Commands with subcommands, which take no positional words.\n";
  write_list(out, prefix + "_parents", parents);
  out << "\n";
  write_walk(out, prefix, root.path());
  out << "complete -c " << fish_quoted(program) << " -f\n" << entries.str();
}

}  // namespace

std::string fish_completion(const cli::Command& root, const ProgramInfo& program) {
  const CommandView tree = view_of(root, program.name);
  std::ostringstream out;
  out << "# fish completion for " << program.name << ". Generated from its command tree: do not edit.\n\n";
  write_tree(out, "__" + function_name_part(program.name), program.name, tree);
  return out.str();
}

}  // namespace cligen
