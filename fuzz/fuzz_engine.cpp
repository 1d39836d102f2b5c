// Fuzz target: the engine on grammars of its own drawing, not only vorn's.
//
// The input draws a grammar (engine_model/drawn_grammar.hpp: kinds with
// ranges and possible values, defaults, required, trailing and list
// positionals, counted, collected, last-wins and negatable arguments,
// environment variables, conflicts, needs, required-unless, conditional
// defaults, groups, globals, aliases, hidden and nested subcommands, a
// version), a command line for it, from the grammar's own names and words
// that are easy to misread, and an environment. The drawn grammar must pass
// the engine's definition checks, and the parse must be what the model
// (engine_model/engine_model.hpp) predicts: the variables read, and the same
// error kind, or success with the same subcommand at every level and the
// same values, from the same source, under every id; what an error or a help
// page shows holds no control character, and a help page each name once. A
// broken property prints the grammar, the words and the environment and aborts.
//
// Now and then the root reads response files: up to three files in a folder
// of the process's own, each holding drawn words in GCC's quoting (bare with
// backslashes, in either quotes, half and half; any blanks; a byte order
// mark), some naming a file in turn (themselves too, to the depth's end),
// and `@FILE` words on the command line, of a file there, one that is not,
// and `@` alone. The model reads the files' words in place of each `@FILE`
// before the grammar's (none after `--`); a file not there, not UTF-8 or too
// deep is the parse's refusal. And now and then the root runs external
// subcommands from a fake PATH: after a parse that fails at an unknown
// subcommand, the entry must run `tool-WORD` exactly when the model's reading
// stopped at WORD where the root's subcommand goes and the PATH holds it,
// handing it the words read after WORD, and give its status.

#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "cli/base/platform/external_program.hpp"
#include "cli/base/platform/path_text.hpp"
#include "cli/declare/command_layers.hpp"
#include "cli/parse/check/definition_check.hpp"
#include "cli/parse/read/parse.hpp"
#include "cli/parse/read/response_files.hpp"
#include "cli/serve/entry/external_subcommand.hpp"
#include "engine_model/drawn_grammar.hpp"
#include "engine_model/engine_model.hpp"
#include "engine_model/parsed_values.hpp"
#include "scratch_folder.hpp"
#include "utf8.hpp"

namespace {

using engine_model::Draw;
using engine_model::DrawnCommand;

std::string shown(const std::vector<std::string>& words) {
  std::string out;
  for (const std::string& word : words) out += " '" + word + "'";
  return out;
}

[[noreturn]] void broken(const DrawnCommand& drawn, const std::vector<std::string>& words, const std::string& what);

constexpr std::array<const char*, 5> source_names = {"none", "command line", "environment", "default", "config file"};

// The environment the parse sees, and the names it asked for.
engine_model::Environment& environment() {
  static engine_model::Environment variables;
  return variables;
}
std::vector<std::string>& looked_up() {
  static std::vector<std::string> names;
  return names;
}
std::optional<std::string> lookup(std::string_view name) {
  looked_up().emplace_back(name);
  for (const auto& [known, value] : environment()) {
    if (known == name) return value;
  }
  return std::nullopt;
}

std::string joined(const std::vector<std::string>& values) {
  std::string out = "[";
  for (const std::string& value : values) out += "'" + value + "' ";
  return out + "]";
}

[[noreturn]] void broken(const DrawnCommand& drawn, const std::vector<std::string>& words, const std::string& what) {
  std::string variables;
  for (const auto& [name, value] : environment()) variables.append(" ").append(name).append("='").append(value) += "'";
  std::fprintf(stderr, "property broken: %s\ngrammar:\n%swords:%s\nenvironment:%s\n", what.c_str(),
               engine_model::describe(drawn).c_str(), shown(words).c_str(), variables.c_str());
  vorn_fuzz::remove_scratch_folder();
  std::abort();
}

// ---- Response files and external subcommands, for a root that opts in ----

// The response files' folder, one per process, so that runs side by side never share a file.
const std::filesystem::path& scratch() { return vorn_fuzz::scratch_folder("fuzz_engine"); }

// A response file as drawn: the words it holds, and whether its text is UTF-8.
struct ResponseFile {
  std::string path;
  std::vector<std::string> words;
  bool utf8 = true;
  std::string text{};
};

bool blank(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\v' || c == '\f'; }

// `word` with a backslash before every character in `special`.
std::string escaped(std::string_view word, std::string_view special) {
  std::string out;
  for (const char c : word) {
    if (special.find(c) != std::string_view::npos || blank(c)) out += '\\';
    out += c;
  }
  return out;
}

// The words in GCC's quoting, each quoted its own way: bare with
// backslashes, in single or double quotes, or half bare and half quoted.
std::string quoted_text(Draw& draw, const std::vector<std::string>& words) {
  constexpr std::array<std::string_view, 5> separators = {" ", "\t", "\n", "\r\n", "  \f\v "};
  std::string text = draw.below(4) == 1 ? "\xEF\xBB\xBF" : "";
  for (const std::string& word : words) {
    std::size_t style = draw.below(4);
    if (word.empty() && style == 0) style = 1;
    switch (style) {
      case 0: text += escaped(word, "'\"\\"); break;
      case 1: text += "'" + escaped(word, "'\\") + "'"; break;
      case 2: text += "\"" + escaped(word, "\"\\") + "\""; break;
      default: {
        const std::size_t half = word.size() / 2;
        text += escaped(word.substr(0, half), "'\"\\") + "\"" + escaped(word.substr(half), "\"\\") + "\"";
        break;
      }
    }
    text += separators[draw.below(separators.size())];
  }
  return text;
}

// A word that names a response file: one of the three, one that is not there, or `@` alone.
std::string file_word(Draw& draw) {
  const std::size_t which = draw.below(5);
  if (which == 3) return "@" + cli::path_text(scratch() / "missing");
  if (which == 4) return "@";
  return "@" + cli::path_text(scratch() / ("r" + std::to_string(which)));
}

std::vector<ResponseFile> draw_response_files(Draw& draw, const DrawnCommand& drawn) {
  std::vector<ResponseFile> files;
  for (std::size_t n = 0; n < 3; ++n) {
    ResponseFile file{cli::path_text(scratch() / ("r" + std::to_string(n))), {}};
    std::filesystem::remove(file.path);
    if (draw.below(4) == 0) continue;  // not there
    file.words = engine_model::draw_words(draw, drawn);
    file.words.erase(file.words.begin());  // the program name
    // Now and then a file names a file (itself too, to the depth's end).
    if (draw.below(3) == 0)
      file.words.insert(file.words.begin() + static_cast<std::ptrdiff_t>(draw.below(file.words.size() + 1)),
                        file_word(draw));
    file.text = quoted_text(draw, file.words);
    file.utf8 = vorn_fuzz::is_strict_utf8(file.text);
    std::ofstream(file.path, std::ios::binary) << file.text;
    files.push_back(std::move(file));
  }
  return files;
}

// The words with each `@path` replaced by the words of its file, as the
// engine documents it, or the refusal of a file that cannot be read.
class Expansion {
 public:
  explicit Expansion(const std::vector<ResponseFile>& files) : files_(files) {}

  bool add(const std::string& word, std::size_t depth, std::vector<std::string>& out) {
    if (ended_ || word.size() < 2 || word.front() != '@') {
      ended_ = ended_ || word == "--";
      out.push_back(word);
      return true;
    }
    if (depth >= cli::max_response_file_depth) return false;
    const std::string path = word.substr(1);
    const auto file =
        std::find_if(files_.begin(), files_.end(), [&](const ResponseFile& one) { return one.path == path; });
    if (file == files_.end() || !file->utf8) return false;
    for (const std::string& inner : file->words) {
      if (!add(inner, depth + 1, out)) return false;
    }
    return true;
  }

 private:
  const std::vector<ResponseFile>& files_;
  bool ended_ = false;
};

// The programs the fake PATH holds (`tool-WORD`), and the words the last one run was given.
std::vector<std::string>& installed() {
  static std::vector<std::string> names;
  return names;
}
std::optional<std::vector<std::string>>& ran() {
  static std::optional<std::vector<std::string>> words;
  return words;
}
constexpr int external_status = 42;
std::optional<cli::platform::ExternalProgram> find_fake(std::string_view prefix, std::string_view name) {
  for (const std::string& known : installed()) {
    if (prefix == "tool-" && known == name) return cli::platform::ExternalProgram{known, "/fake/tool-" + known};
  }
  return std::nullopt;
}
std::vector<cli::platform::ExternalProgram> list_fake(std::string_view prefix) {
  std::vector<cli::platform::ExternalProgram> out;
  for (const std::string& known : installed()) {
    if (prefix == "tool-") out.push_back({known, "/fake/tool-" + known});
  }
  return out;
}
cli::Result<int, std::string> run_fake(const std::string& path, std::span<const std::string> args) {
  if (!path.starts_with("/fake/tool-")) return cli::Unexpected(std::string("not a program of the fake PATH"));
  ran() = std::vector<std::string>(args.begin(), args.end());
  return external_status;
}
const cli::detail::ExternalProgramRunner fake_runner{&find_fake, &list_fake, &run_fake};

// After a parse that fails at an unknown subcommand, what the entry does: the
// model runs `tool-WORD` when the failing word stands where the root's
// subcommand goes (not in a `help` chain) and the fake PATH holds it, with
// the words after it (response files read), and gives its status.
void check_external(const cli::Command& root, const DrawnCommand& drawn, const std::vector<std::string>& words,
                    const std::vector<std::string>& expanded, const engine_model::Prediction& expected) {
  ran().reset();
  const std::optional<int> status = cli::detail::run_external_subcommand(root, words);
  const std::string& word = expanded[expected.stopped_at];
  const bool runs = !expected.in_help_chain && expected.stopped_depth == 0 &&
                    std::find(installed().begin(), installed().end(), word) != installed().end();
  if (runs != status.has_value()) {
    broken(drawn, words,
           "the model " + std::string(runs ? "runs" : "runs no") + " external subcommand at '" + word +
               "', the entry " + (status && ran() ? "runs" + shown(*ran()) : std::string("none")) +
               "; the words read:" + shown(expanded));
  }
  if (!runs) return;
  std::vector<std::string> handed = {"tool-" + word};
  handed.insert(handed.end(), expanded.begin() + static_cast<std::ptrdiff_t>(expected.stopped_at) + 1, expanded.end());
  if (*status != external_status || ran() != handed) {
    broken(drawn, words,
           "the external subcommand should be given" + shown(handed) + ", it is given" +
               (ran() ? shown(*ran()) : std::string(" nothing")) + " and gives " + std::to_string(*status));
  }
}

// What an error or a help page shows a terminal: no control character but
// the line feed (the drawn help texts and the words hold escape sequences),
// and on a help page each option name once, as the reader takes each for one
// argument: entries are the lines indented 2 (or 6, without a short name)
// that start with '-', their names before the help column.
void check_shown(const DrawnCommand& drawn, const std::vector<std::string>& words, const cli::Error& error) {
  const std::string& text = error.text();
  for (const char c : text) {
    const auto byte = static_cast<unsigned char>(c);
    if ((byte < 0x20 && byte != '\n') || byte == 0x7F) {
      broken(drawn, words, "the output holds the control byte " + std::to_string(byte) + ":\n" + text);
    }
  }
  if (!error.is_display()) return;
  std::vector<std::string_view> names;
  for (std::size_t start = 0; start < text.size();) {
    const std::size_t end = std::min(text.find('\n', start), text.size());
    const std::string_view line(text.data() + start, end - start);
    start = end + 1;
    const std::size_t first = line.find_first_not_of(' ');
    if ((first != 2 && first != 6) || line[first] != '-') continue;
    const std::string_view entry = line.substr(first, line.find("  ", first) - first);
    for (std::size_t at = entry.find("--"); at != std::string_view::npos; at = entry.find("--", at + 2)) {
      const std::string_view name = entry.substr(at, entry.find_first_of(", <", at) - at);
      if (std::find(names.begin(), names.end(), name) != names.end()) {
        broken(drawn, words, "the help lists " + std::string(name) + " twice:\n" + text);
      }
      names.push_back(name);
    }
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  engine_model::Draw draw(data, size);
  const DrawnCommand drawn = engine_model::draw_grammar(draw);
  std::vector<std::string> words = engine_model::draw_words(draw, drawn);
  environment() = engine_model::draw_environment(draw, drawn);
  looked_up().clear();
  // Now and then response files, external subcommands or both (an input that
  // ends before these draws opts into neither).
  const bool with_response_files = draw.below(4) == 1;
  const bool with_external = draw.below(4) == 1;
  std::vector<ResponseFile> files;
  if (with_response_files) {
    files = draw_response_files(draw, drawn);
    for (std::size_t n = 1 + draw.below(2); n > 0; --n)
      words.insert(words.begin() + static_cast<std::ptrdiff_t>(1 + draw.below(words.size())), file_word(draw));
  }
  installed().clear();
  if (with_external) {
    for (const char* name : {"zz", "x", "run", "foo", "help", "7"}) {
      if (draw.below(2) == 1) installed().emplace_back(name);
    }
  }
  cli::Command root = engine_model::declare(drawn);
  const cli::ResponseFiles response_files;
  const cli::ExternalSubcommands external{.runner = &fake_runner};
  const cli::HelpTexts texts{.response_files = with_response_files ? &response_files : nullptr,
                             .external_subcommands = with_external ? &external : nullptr};
  if (with_response_files || with_external) root.with_help_texts(texts);
  if (const std::vector<std::string> problems = cli::definition_problems(root); !problems.empty()) {
    broken(drawn, words, "the drawn grammar is refused by the definition checks: " + problems.front());
  }

  cli::ParseOptions options;
  options.environment = lookup;
  cli::Result<cli::Matches, cli::Error> parsed = cli::parse(root, words, options);
  // The words the parse reads: every `@path` replaced, as the model of response files reads them.
  std::vector<std::string> expanded = {words.front()};
  if (with_response_files) {
    Expansion expansion(files);
    for (std::size_t n = 1; n < words.size(); ++n) {
      if (expansion.add(words[n], 0, expanded)) continue;
      const std::string message = parsed ? std::string() : std::string(parsed.error().message());
      if (parsed || parsed.error().kind() != cli::ErrorKind::InvalidValue ||
          !message.starts_with("cannot read the response file '")) {
        broken(drawn, words,
               "the model expects a response file refused, the parse " +
                   (parsed ? std::string("succeeds") : "gives " + parsed.error().debug_text()));
      }
      return 0;
    }
  } else {
    expanded = words;
  }
  const engine_model::Prediction expected = engine_model::predict(drawn, expanded, environment());
  if (looked_up() != expected.looked_up) {
    broken(drawn, words,
           "the parse read the variables " + joined(looked_up()) + ", the model expects " + joined(expected.looked_up));
  }
  if (expected.error) {
    if (parsed)
      broken(drawn, words,
             "the model expects " + std::string(cli::to_string(*expected.error)) + ", the parse succeeds");
    if (parsed.error().kind() != *expected.error) {
      broken(drawn, words,
             "the model expects " + std::string(cli::to_string(*expected.error)) + ", the parse gives " +
                 parsed.error().debug_text() + "; the words read:" + shown(expanded));
    }
    if (with_external && *expected.error == cli::ErrorKind::UnknownSubcommand)
      check_external(root, drawn, words, expanded, expected);
    check_shown(drawn, words, parsed.error());
    return 0;
  }
  if (!parsed) broken(drawn, words, "the model expects success, the parse gives " + parsed.error().debug_text());

  cli::Matches matches = std::move(*parsed);
  const DrawnCommand* command = &drawn;
  for (std::size_t d = 0; d < expected.levels.size(); ++d) {
    const engine_model::LevelValues& level = expected.levels[d];
    for (std::size_t a = 0; a < command->args.size(); ++a) {
      const engine_model::Source source = engine_model::source_of(matches.source(command->args[a].id));
      const std::vector<std::string> actual = engine_model::parsed_values(matches, command->args[a]);
      if (actual == level.values[a].second && source != level.sources[a]) {
        broken(drawn, words,
               "level " + std::to_string(d) + ", '" + command->args[a].id + "': the model expects values from the " +
                   source_names[static_cast<std::size_t>(level.sources[a])] + ", the parse says the " +
                   source_names[static_cast<std::size_t>(source)]);
      }
      if (actual != level.values[a].second) {
        broken(drawn, words,
               "level " + std::to_string(d) + ", '" + command->args[a].id + "': the model expects " +
                   joined(level.values[a].second) + ", the parse gives " + joined(actual));
      }
    }
    std::optional<cli::SubcommandMatch> sub = matches.take_subcommand();
    if (d + 1 == expected.levels.size()) {
      if (sub) broken(drawn, words, "the parse chose the subcommand '" + std::string(sub->name) + "', the model none");
      break;
    }
    const std::string& next = expected.levels[d + 1].command;
    if (!sub || sub->name != next) {
      broken(drawn, words,
             "the model expects the subcommand '" + next + "', the parse " +
                 (sub ? "chose '" + std::string(sub->name) + "'" : std::string("none")));
    }
    command = command->find_subcommand(next);
    matches = std::move(sub->matches);
  }
  return 0;
}
