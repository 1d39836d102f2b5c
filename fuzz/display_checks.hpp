#pragma once
// What an error or display shows besides its kind, against the reference
// model: the command whose usage line it carries or whose help page it
// shows, the words its message quotes, the arguments it lists as missing,
// the version line. Words are compared as cli::quoted shows them: how a
// word is escaped and cut is the text stage's business, judged on its own
// (check_shown, fuzz_text_form); here only which word is quoted matters.

#include <cstddef>
#include <string>
#include <vector>

#include "cli/base/text/escape.hpp"
#include "cli/describe/error/error.hpp"
#include "cli/describe/help/usage.hpp"
#include "model/reference_model.hpp"

namespace vorn_fuzz {

inline std::string joined(const std::vector<std::string>& words, const char* separator = " ") {
  std::string out;
  for (const std::string& word : words) out += (out.empty() ? "" : separator) + word;
  return out;
}

// The usage line's words begin with the program's, then the predicted
// command's names; what follows names no command ("[OPTIONS]", "<ID>",
// "<COMMAND>"), so the path ends exactly there.
inline std::string path_problem(const cli::Error& error, const vorn_model::Prediction& expected) {
  const bool help = error.kind() == cli::ErrorKind::DisplayHelp ||
                    error.kind() == cli::ErrorKind::DisplayHelpOnMissingArgumentOrSubcommand;
  const cli::Usage* usage = nullptr;
  if (help && error.help_page()) usage = &error.help_page()->usage;
  if (!help && error.usage()) usage = &*error.usage();
  if (usage == nullptr) return help ? "a help display without its page" : "an error without a usage line";
  const std::vector<std::string>& words = usage->words;
  const std::vector<std::string>& path = expected.command_path;
  const std::size_t first = expected.program_words;
  const std::size_t after = first + path.size();
  bool same = words.size() >= after;
  for (std::size_t n = 0; same && n < path.size(); ++n) same = words[first + n] == path[n];
  same = same && (after == words.size() || words[after].starts_with('[') || words[after].starts_with('<'));
  if (same) return {};
  return std::string(help ? "the help page" : "the error") + " has the usage line \"" + joined(words) +
         "\", the model expects the command \"" + joined(path) + "\" after " + std::to_string(first) +
         " word(s) of the program";
}

// Each predicted word, quoted, starts at the next quote of the message. The
// texts between quoted words hold no quote of their own.
inline std::string quoted_problem(const cli::Error& error, const vorn_model::Prediction& expected) {
  const std::string& message = error.message();
  std::size_t at = 0;
  for (const std::string& word : expected.quoted) {
    const std::string shown = cli::quoted(word);
    at = message.find('\'', at);
    if (at == std::string::npos || message.compare(at, shown.size(), shown) != 0) {
      std::string problem = "the message \"" + message + "\" does not quote ";
      problem += shown;
      problem += " where the model expects it (of " + std::to_string(expected.quoted.size()) + " quoted word(s))";
      return problem;
    }
    at += shown.size();
  }
  return {};
}

// "...: <ID>, <MODE>": the list after the first ": ".
inline std::string missing_problem(const cli::Error& error, const vorn_model::Prediction& expected) {
  const std::string& message = error.message();
  std::vector<std::string> listed;
  if (std::size_t at = message.find(": "); at != std::string::npos) {
    for (at += 2;;) {
      const std::size_t comma = message.find(", ", at);
      listed.push_back(message.substr(at, comma - at));
      if (comma == std::string::npos) break;
      at = comma + 2;
    }
  }
  if (listed == expected.missing) return {};
  return "the message \"" + message + "\" lists as missing \"" + joined(listed, ", ") + "\", the model \"" +
         joined(expected.missing, ", ") + "\"";
}

// The first way in which `error`, of the kind the model predicts, differs
// from the prediction; an empty text when none.
inline std::string display_problem(const cli::Error& error, const vorn_model::Prediction& expected) {
  if (error.kind() == cli::ErrorKind::DisplayVersion) {
    if (error.message() == expected.version_line) return {};
    return "the version display shows \"" + error.message() + "\", the model expects \"" + expected.version_line + "\"";
  }
  if (std::string problem = path_problem(error, expected); !problem.empty()) return problem;
  if (error.kind() == cli::ErrorKind::MissingRequiredArgument) return missing_problem(error, expected);
  return quoted_problem(error, expected);
}

}  // namespace vorn_fuzz
