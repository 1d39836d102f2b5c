// The zsh completion function.
//
// Each command's options and positionals become a list of `_arguments` entries;
// a command with subcommands hands the words after its subcommand's name to
// that subcommand, and `help` hands them to a chain that names subcommands.
// The tree is written as lookup functions keyed by the command's path.

#include <sstream>

#include "command_view.hpp"
#include "generators.hpp"
#include "quoting.hpp"

namespace cligen {
namespace {

// Backslash-escapes the characters that `_arguments` and `_describe` read as syntax.
std::string escaped(std::string_view text, std::string_view specials) {
  std::string out;
  for (char c : one_line(text)) {
    if (c == '\\' || specials.find(c) != std::string_view::npos) out += '\\';
    out += c;
  }
  return out;
}

std::string option_spec(const OptionView& option, const std::string& name, const std::string& exclusions) {
  std::string entry = exclusions + name;
  if (option.takes_value()) entry += name.starts_with("--") ? "=" : "+";
  if (!option.help.empty()) entry += "[" + escaped(option.help, "[]:") + "]";
  if (option.takes_value())
    entry += ":" + escaped(option.value_name, ":") + ":" + (option.completes_files ? "_files" : " ");
  return entry;
}

std::vector<std::string> option_specs(const OptionView& option) {
  const std::vector<std::string> names = option.spellings();
  std::string exclusions;
  if (option.ends_parse) {
    exclusions = "(- : *)";
  } else if (names.size() > 1) {
    exclusions = "(" + names[0] + " " + names[1] + ")";
  }
  std::vector<std::string> specs;
  specs.reserve(names.size());
  for (const std::string& name : names) specs.push_back(option_spec(option, name, exclusions));
  return specs;
}

std::string positional_spec(const PositionalView& positional) {
  const std::string message = escaped(positional.value_name, ":");
  if (positional.trailing) return "*:" + message + ": ";
  return (positional.required ? ":" : "::") + message + ": ";
}

std::string described(const CommandView& sub) { return escaped(sub.name, ":") + ":" + one_line(sub.about); }

void write_list(std::ostream& out, const std::string& variable, const std::vector<std::string>& items) {
  out << "      " << variable << "=(\n";
  for (const std::string& item : items) out << "        " << sh_quoted(item) << "\n";
  out << "      )\n";
}

void write_lookup(std::ostream& out, const std::string& function, const std::string& comment, const std::string& key,
                  const std::ostringstream& entries) {
  out << "# " << comment << "\n"
      << function << "() {\n"
      << "  case " << key << " in\n"
      << entries.str() << "    (*) return 1 ;;\n"
      << "  esac\n"
      << "}\n\n";
}

void write_tree(std::ostream& out, const std::string& prefix, const CommandView& root) {
  std::ostringstream children;
  std::ostringstream helps;
  std::ostringstream declarations;
  std::ostringstream help_targets;
  for (const CommandView* command : all_commands(root)) {
    if (command->is_help) continue;
    const std::string path = command->path();
    std::vector<std::string> specs;
    for (const OptionView& option : command->options) {
      for (std::string& entry : option_specs(option)) specs.push_back(std::move(entry));
    }
    std::vector<std::string> subcommands;
    std::vector<std::string> targets;
    for (const CommandView& sub : command->subcommands) {
      subcommands.push_back(described(sub));
      if (sub.is_help) {
        helps << "    (" << sh_quoted(joined(path, sub.name)) << ") return 0 ;;\n";
        continue;
      }
      targets.push_back(described(sub));
      for (const std::string& word : sub.typed_names()) {
        children << "    (" << sh_quoted(joined(path, word)) << ") REPLY=" << sh_quoted(sub.path()) << " ;;\n";
      }
    }
    // Positionals only where no subcommand takes the words after the options.
    if (subcommands.empty()) {
      for (const PositionalView& positional : command->positionals) specs.push_back(positional_spec(positional));
    }
    declarations << "    (" << sh_quoted(path) << ")\n";
    write_list(declarations, "specs", specs);
    if (!subcommands.empty()) write_list(declarations, "commands", subcommands);
    declarations << "      ;;\n";
    if (!targets.empty()) {
      help_targets << "    (" << sh_quoted(path) << ")\n";
      write_list(help_targets, "targets", targets);
      help_targets << "      ;;\n";
    }
  }
  write_lookup(out, prefix + "_child",
               "The subcommand that word $2 names under command $1, as its path in REPLY (aliases included).",
               "\"$1 $2\"", children);
  write_lookup(out, prefix + "_is_help", "Whether word $2 under command $1 is the help subcommand.", "\"$1 $2\"",
               helps);
  write_lookup(out, prefix + "_declaration",
               "The _arguments specs of command $1 in specs and its subcommands, for _describe, in commands.", "$1",
               declarations);
  write_lookup(out, prefix + "_help_targets",
               "The subcommands that help can name under command $1, for _describe, in targets.", "$1", help_targets);
}

void write_functions(std::ostream& out, const std::string& prefix, const std::string& root_path) {
  out << "# Completes the words of command $1, from its name on.\n"
      << prefix << "_command() {\n"
      << "  local cmd=$1 curcontext=$curcontext state state_descr line REPLY\n"
      << "  local -a specs commands\n"
      << "  typeset -A opt_args\n"
      << "  " << prefix << "_declaration \"$cmd\" || return 1\n"
      << "  if (( ! ${#commands} )); then\n"
      << "    _arguments -S $specs\n"
      << "    return\n"
      << "  fi\n"
      << "  _arguments -C -S $specs '1: :->command' '*:: :->argument' && return 0\n"
      << "  case $state in\n"
      << "    (command) _describe -t commands \"$cmd command\" commands ;;\n"
      << "    (argument)\n"
      << "      if " << prefix << "_is_help \"$cmd\" \"$line[1]\"; then\n"
      << "        " << prefix << "_help_chain \"$cmd\"\n"
      << "      elif " << prefix << "_child \"$cmd\" \"$line[1]\"; then\n"
      << "        " << prefix << "_command \"$REPLY\"\n"
      << "      fi\n"
      << "      ;;\n"
      << "  esac\n"
      << "}\n\n"
      << "# Completes the words after `help` at command $1: names of its subcommands, level by level.\n"
      << prefix << "_help_chain() {\n"
      << "  local cmd=$1 curcontext=$curcontext state state_descr line REPLY\n"
      << "  local -a targets\n"
      << "  typeset -A opt_args\n"
      << "  " << prefix << "_help_targets \"$cmd\" || return 1\n"
      << "  _arguments -C '1: :->target' '*:: :->more' && return 0\n"
      << "  case $state in\n"
      << "    (target) _describe -t commands \"$cmd subcommand\" targets ;;\n"
      << "    (more) " << prefix << "_child \"$cmd\" \"$line[1]\" && " << prefix << "_help_chain \"$REPLY\" ;;\n"
      << "  esac\n"
      << "}\n\n"
      << prefix << "() {\n"
      << "  " << prefix << "_command " << sh_quoted(root_path) << "\n"
      << "}\n\n";
}

}  // namespace

std::string zsh_completion(const cli::Command& root, const ProgramInfo& program) {
  const CommandView tree = view_of(root, program.name);
  const std::string prefix = "_" + function_name_part(program.name);
  std::ostringstream out;
  out << "#compdef " << program.name << "\n"
      << "# zsh completion for " << program.name << ". Generated from its command tree: do not edit.\n\n";
  write_tree(out, prefix, tree);
  write_functions(out, prefix, tree.path());
  // Autoloaded from fpath, this file is the body of the completion function; sourced, it registers it.
  out << "if [[ $funcstack[1] == " << prefix << " ]]; then\n"
      << "  " << prefix << " \"$@\"\n"
      << "else\n"
      << "  compdef " << prefix << " " << sh_quoted(program.name) << "\n"
      << "fi\n";
  return out.str();
}

}  // namespace cligen
