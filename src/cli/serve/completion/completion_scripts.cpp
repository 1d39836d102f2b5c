// The registration scripts: generic texts in which @PROGRAM@, @FUNCTION@ and
// @VARIABLE@ stand for the program's name, a shell function name made from
// it and the environment variable of the callback. Each script only splits
// the line the way the program reads it, calls the program and hands its
// answer to the shell; what may come at the cursor is the program's to say.

#include <string>
#include <string_view>

#include "cli/serve/completion/shell_completion.hpp"

namespace cli {

namespace {

constexpr std::string_view bash_script =
    R"script(# bash completion for @PROGRAM@: @PROGRAM@ itself says what may come at the cursor.
# Source this file, or install it as bash-completion's completions/@PROGRAM@.
# Written by `@VARIABLE@=bash @PROGRAM@`.
@FUNCTION@() {
  local -a words=() answer=()
  local i word rest=${COMP_LINE:0:COMP_POINT} trimmed
  # Bash splits "--name=value" and "10:30" at = and :; a piece with no blank
  # before it belongs to the word before, as @PROGRAM@ reads it.
  for ((i = 0; i <= COMP_CWORD && i < ${#COMP_WORDS[@]}; i++)); do
    word=${COMP_WORDS[i]}
    trimmed=${rest#"${rest%%[![:blank:]]*}"}
    if ((i > 0)) && [[ $trimmed == "$rest" ]]; then
      words[${#words[@]} - 1]+=$word
    else
      words+=("$word")
    fi
    rest=${trimmed#"$word"}
  done
  ((COMP_CWORD < ${#COMP_WORDS[@]})) || words+=('')
  # What readline replaces: the current word after its last = or :.
  local cur=${COMP_WORDS[COMP_CWORD]-}
  [[ -z ${cur//[=:]/} ]] && cur=
  local typed=${words[${#words[@]} - 1]}
  local strip=${typed%"$cur"}
  local program=${COMP_WORDS[0]}
  [[ $program == '~/'* ]] && program=$HOME/${program#'~/'}
  mapfile -t answer < <(@VARIABLE@=bash "$program" -- "$((${#words[@]} - 1))" "${words[@]}" 2>/dev/null)
  COMPREPLY=()
  local mode=${answer[0]-}
  if [[ $mode == files* ]]; then
    local prefix=${mode#files}
    prefix=${prefix# }
    compopt -o filenames 2>/dev/null
    while IFS= read -r word; do COMPREPLY+=("$prefix$word"); done < <(compgen -f -- "${typed#"$prefix"}")
  fi
  COMPREPLY+=("${answer[@]:1}")
  [[ -n $strip ]] && COMPREPLY=("${COMPREPLY[@]#"$strip"}")
  return 0
}
complete -F @FUNCTION@ @PROGRAM@
)script";

constexpr std::string_view zsh_script = R"script(#compdef @PROGRAM@
# zsh completion for @PROGRAM@: @PROGRAM@ itself says what may come at the cursor.
# Put this file on $fpath as _@PROGRAM@, or source it after compinit.
# Written by `@VARIABLE@=zsh @PROGRAM@`.
@FUNCTION@() {
  local -a answer candidates
  local program=${words[1]/#\~/$HOME}
  answer=("${(@f)$(@VARIABLE@=zsh $program -- $((CURRENT - 1)) "${(@Q)words[1,CURRENT-1]}" "${(Q)PREFIX}" 2>/dev/null)}")
  local mode=${answer[1]-} message=${answer[2]-} ret=1
  candidates=("${(@)answer[3,-1]}")
  if [[ $mode == files* ]]; then
    local prefix=${${mode#files}# }
    [[ -n $prefix ]] && compset -P "${(b)prefix}"
    _files && ret=0
  fi
  (( $#candidates )) && _describe -t values value candidates && ret=0
  [[ -n $message ]] && _message -r "$message"
  return ret
}
if [[ ${zsh_eval_context[-1]-} == loadautofunc ]]; then
  @FUNCTION@ "$@"
else
  compdef @FUNCTION@ @PROGRAM@
fi
)script";

// The words before the cursor number the same as the index of the current word, which is sent
// right after them. `string sub` counts from 1: a prefix of 7 characters makes partial start at 8.
// The prefix is put back before each path because fish matches candidates against the whole word.
constexpr std::string_view fish_script =
    R"script(# fish completion for @PROGRAM@: @PROGRAM@ itself says what may come at the cursor.
# Put this file in vendor_completions.d as @PROGRAM@.fish, or source it.
# Written by `@VARIABLE@=fish @PROGRAM@`.
function @FUNCTION@
    set -l words (commandline -opc)
    set -l current (commandline -ct)
    set -l answer (env @VARIABLE@=fish $words[1] -- (count $words) $words "$current" 2>/dev/null)
    if string match -q 'files*' -- "$answer[1]"
        set -l prefix (string replace -r '^files ?' '' -- "$answer[1]")
        set -l partial (string sub -s (math (string length -- "$prefix") + 1) -- "$current")
        for path in (__fish_complete_path "$partial")
            printf '%s%s\n' "$prefix" "$path"
        end
    end
    printf '%s\n' $answer[2..-1]
end
complete -c @PROGRAM@ -f -a '(@FUNCTION@)'
)script";

// Letters, digits and '_' stay; anything else becomes '_'.
std::string function_name(std::string_view program, std::string_view lead) {
  std::string name(lead);
  for (char c : program) {
    // Works byte by byte, so a UTF-8 character of two bytes gives two '_'. With the lead "_",
    // "my-tool" gives "_my_tool".
    const bool keep = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_';
    name += keep ? c : '_';
  }
  return name;
}

// Makes a single pass from left to right. Inserted values go straight to the output and are not
// searched again, so a marker inside a value would stay as it is.
std::string filled(std::string_view text, std::string_view program, std::string_view function,
                   std::string_view variable) {
  std::string out;
  out.reserve(text.size());
  while (!text.empty()) {
    const std::size_t at = text.find('@');
    // With no '@' left, `at` is npos and substr copies the whole rest; the break must follow,
    // since npos is no length to remove.
    out += text.substr(0, at);
    if (at == std::string_view::npos) break;
    text.remove_prefix(at);
    // The counts removed, 9 and 10, are the lengths of the markers and must change with them.
    if (text.starts_with("@PROGRAM@")) {
      out += program;
      text.remove_prefix(9);
    } else if (text.starts_with("@FUNCTION@")) {
      out += function;
      text.remove_prefix(10);
    } else if (text.starts_with("@VARIABLE@")) {
      out += variable;
      text.remove_prefix(10);
    } else {
      // The scripts use '@' themselves, as in "${words[@]}". Such a one is copied, and dropping
      // just that character keeps the loop moving.
      out += '@';
      text.remove_prefix(1);
    }
  }
  return out;
}

}  // namespace

std::string registration_script(Shell shell, std::string_view program, std::string_view variable) {
  switch (shell) {
    case Shell::Bash: return filled(bash_script, program, function_name(program, "_"), variable);
    case Shell::Zsh: return filled(zsh_script, program, function_name(program, "_"), variable);
    // For "my-tool" the name is "__my_tool_complete".
    case Shell::Fish: return filled(fish_script, program, function_name(program, "__") + "_complete", variable);
  }
  return {};
}

}  // namespace cli
