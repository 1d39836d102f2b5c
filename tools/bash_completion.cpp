// The bash completion script.
//
// The script walks the words before the cursor the way the parser does: an
// option that takes a value skips the word after it, `--` ends the options,
// a subcommand name (or alias) moves down a level and `help` switches to
// naming subcommands. The tree itself is written as lookup functions, one
// `case` each, keyed by the command's path ("vorn live start").

#include <sstream>

#include "command_view.hpp"
#include "generators.hpp"
#include "quoting.hpp"

namespace cligen {
namespace {

// `case` entries of one lookup, one per line.
void write_lookup(std::ostream& out, const std::string& function, const std::string& comment,
                  const std::ostringstream& entries) {
  out << "# " << comment << "\n"
      << function << "() {\n"
      << "  case \"$1 $2\" in\n"
      << entries.str() << "    *) return 1 ;;\n"
      << "  esac\n"
      << "}\n\n";
}

void write_tree(std::ostream& out, const std::string& prefix, const CommandView& root) {
  std::ostringstream children;
  std::ostringstream helps;
  std::ostringstream value_options;
  std::ostringstream file_options;
  std::ostringstream candidates;
  for (const CommandView* command : all_commands(root)) {
    const std::string path = command->path();
    for (const CommandView& sub : command->subcommands) {
      if (sub.is_help) {
        helps << "    " << sh_quoted(joined(path, sub.name)) << ") return 0 ;;\n";
        continue;
      }
      for (const std::string& word : sub.typed_names()) {
        children << "    " << sh_quoted(joined(path, word)) << ") REPLY=" << sh_quoted(sub.path()) << " ;;\n";
      }
    }
    if (command->is_help) continue;

    std::string options;
    for (const OptionView& option : command->options) {
      for (const std::string& name : option.spellings()) {
        options += (options.empty() ? "" : " ") + sh_quoted(name);
        if (!option.takes_value()) continue;
        value_options << "    " << sh_quoted(joined(path, name)) << ") return 0 ;;\n";
        if (option.completes_files) file_options << "    " << sh_quoted(joined(path, name)) << ") return 0 ;;\n";
      }
    }
    candidates << "    " << sh_quoted("options " + path) << ") candidates=(" << options << ") ;;\n";
    if (!command->has_subcommands()) continue;
    std::string subcommands;
    std::string targets;
    for (const CommandView& sub : command->subcommands) {
      subcommands += (subcommands.empty() ? "" : " ") + sh_quoted(sub.name);
      if (!sub.is_help) targets += (targets.empty() ? "" : " ") + sh_quoted(sub.name);
    }
    candidates << "    " << sh_quoted("subcommands " + path) << ") candidates=(" << subcommands << ") ;;\n";
    candidates << "    " << sh_quoted("targets " + path) << ") candidates=(" << targets << ") ;;\n";
  }
  write_lookup(out, prefix + "_child",
               "The subcommand that word $2 names under command $1, as its path in REPLY (aliases included).",
               children);
  write_lookup(out, prefix + "_is_help", "Whether word $2 under command $1 is the help subcommand.", helps);
  write_lookup(out, prefix + "_takes_value", "Whether option $2 of command $1 takes the next word as its value.",
               value_options);
  write_lookup(out, prefix + "_completes_files", "Whether option $2 of command $1 takes a file name.", file_options);
  write_lookup(out, prefix + "_candidates",
               "The words of kind $1 (options, subcommands, targets of help) of command $2, in candidates.",
               candidates);
}

void write_main_function(std::ostream& out, const std::string& prefix, const std::string& root_path) {
  out << "# Adds the file names that start with $1 to COMPREPLY, each after prefix $2.\n"
      << prefix << "_complete_files() {\n"
      << "  local file\n"
      << "  compopt -o filenames 2>/dev/null\n"
      << "  while IFS= read -r file; do COMPREPLY+=(\"${2-}$file\"); done < <(compgen -f -- \"$1\")\n"
      << "}\n\n"
      << prefix << "() {\n"
      << "  local cur=${COMP_WORDS[COMP_CWORD]} cmd=" << sh_quoted(root_path) << " word option='' REPLY i\n"
      << "  local -i help=0 ended=0\n"
      << "  local -a candidates=()\n"
      << "  COMPREPLY=()\n"
      << "  for ((i = 1; i < COMP_CWORD; i++)); do\n"
      << "    word=${COMP_WORDS[i]}\n"
      << "    if [[ -n $option ]]; then\n"
      << "      # The option's value. With '=' in COMP_WORDBREAKS, \"--opt=value\" arrives as three words.\n"
      << "      [[ $word == '=' ]] || option=''\n"
      << "      continue\n"
      << "    fi\n"
      << "    if ((help)); then\n"
      << "      " << prefix << "_child \"$cmd\" \"$word\" || return 0\n"
      << "      cmd=$REPLY\n"
      << "      continue\n"
      << "    fi\n"
      << "    if ((!ended)); then\n"
      << "      case $word in\n"
      << "        --) ended=1; continue ;;\n"
      << "        -*) " << prefix << "_takes_value \"$cmd\" \"$word\" && option=$word; continue ;;\n"
      << "      esac\n"
      << "      if " << prefix << "_is_help \"$cmd\" \"$word\"; then help=1; continue; fi\n"
      << "      if " << prefix << "_child \"$cmd\" \"$word\"; then cmd=$REPLY; continue; fi\n"
      << "    fi\n"
      << "    # A positional word; a command with subcommands takes none.\n"
      << "    " << prefix << "_candidates subcommands \"$cmd\" && return 0\n"
      << "  done\n"
      << "  candidates=()\n"
      << "  if [[ -n $option ]]; then\n"
      << "    " << prefix << "_completes_files \"$cmd\" \"$option\" && " << prefix << "_complete_files \"$cur\"\n"
      << "    return 0\n"
      << "  fi\n"
      << "  if ((help)); then\n"
      << "    " << prefix << "_candidates targets \"$cmd\"\n"
      << "  elif ((!ended)) && [[ $cur == --*=* ]]; then\n"
      << "    " << prefix << "_completes_files \"$cmd\" \"${cur%%=*}\" && " << prefix
      << "_complete_files \"${cur#*=}\" \"${cur%%=*}=\"\n"
      << "    return 0\n"
      << "  elif ((!ended)) && [[ $cur == -* ]]; then\n"
      << "    " << prefix << "_candidates options \"$cmd\"\n"
      << "  elif ((!ended)); then\n"
      << "    " << prefix << "_candidates subcommands \"$cmd\"\n"
      << "  fi\n"
      << "  for word in \"${candidates[@]}\"; do\n"
      << "    [[ $word == \"$cur\"* ]] && COMPREPLY+=(\"$word\")\n"
      << "  done\n"
      << "  return 0\n"
      << "}\n\n";
}

}  // namespace

std::string bash_completion(const cli::Command& root, const ProgramInfo& program) {
  const CommandView tree = view_of(root, program.name);
  const std::string prefix = "_" + function_name_part(program.name);
  std::ostringstream out;
  out << "# bash completion for " << program.name << ". Generated from its command tree: do not edit.\n\n";
  write_tree(out, prefix, tree);
  write_main_function(out, prefix, tree.path());
  out << "complete -F " << prefix << " " << sh_quoted(program.name) << "\n";
  return out.str();
}

}  // namespace cligen
