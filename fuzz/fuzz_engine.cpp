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

#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "cli/base/platform/path_text.hpp"
#include "cli/parse/check/definition_check.hpp"
#include "cli/parse/read/parse.hpp"
#include "engine_model/drawn_grammar.hpp"
#include "engine_model/engine_model.hpp"

namespace {

using engine_model::DrawnArg;
using engine_model::DrawnCommand;
using engine_model::Kind;

std::string shown(const std::vector<std::string>& words) {
  std::string out;
  for (const std::string& word : words) out += " '" + word + "'";
  return out;
}

[[noreturn]] void broken(const DrawnCommand& drawn, const std::vector<std::string>& words, const std::string& what);

template <class T>
std::vector<T> taken(cli::Matches& matches, const DrawnArg& arg) {
  std::vector<T> out;
  if (arg.repeatable()) {
    if (std::optional<std::vector<T>> all = matches.take_all<T>(arg.id)) out = std::move(*all);
  } else if (std::optional<T> one = matches.take_one<T>(arg.id)) {
    out.push_back(std::move(*one));
  }
  return out;
}

template <class T>
std::vector<std::string> numbers(cli::Matches& matches, const DrawnArg& arg) {
  std::vector<std::string> out;
  for (T value : taken<T>(matches, arg)) out.push_back(std::to_string(value));
  return out;
}

// The values the parse found under `arg`, written as the model writes them.
std::vector<std::string> actual_values(cli::Matches& matches, const DrawnArg& arg) {
  std::vector<std::string> out;
  switch (arg.kind) {
    case Kind::Text: return taken<std::string>(matches, arg);
    case Kind::Path:
      for (const std::filesystem::path& path : taken<std::filesystem::path>(matches, arg))
        out.push_back(cli::path_text(path));
      break;
    case Kind::U64: return numbers<std::uint64_t>(matches, arg);
    case Kind::U32: return numbers<std::uint32_t>(matches, arg);
    case Kind::I32: return numbers<std::int32_t>(matches, arg);
    case Kind::I64: return numbers<std::int64_t>(matches, arg);
    case Kind::F64:
      for (double value : taken<double>(matches, arg)) {
        char buffer[40];
        std::snprintf(buffer, sizeof buffer, "%.17g", value);
        out.emplace_back(buffer);
      }
      break;
    case Kind::Flag:
      for (bool value : taken<bool>(matches, arg)) out.emplace_back(value ? "true" : "false");
      break;
  }
  return out;
}

engine_model::Source source_of(cli::ValueSource source) {
  switch (source) {
    case cli::ValueSource::None: return engine_model::Source::None;
    case cli::ValueSource::CommandLine: return engine_model::Source::CommandLine;
    case cli::ValueSource::EnvironmentVariable: return engine_model::Source::Environment;
    case cli::ValueSource::Default: return engine_model::Source::Default;
    case cli::ValueSource::ConfigFile: break;  // its grammars read no config file
  }
  return engine_model::Source::None;
}

constexpr std::array<const char*, 4> source_names = {"none", "command line", "environment", "default"};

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
  std::abort();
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
  const std::vector<std::string> words = engine_model::draw_words(draw, drawn);
  environment() = engine_model::draw_environment(draw, drawn);
  looked_up().clear();
  const cli::Command root = engine_model::declare(drawn);
  if (const std::vector<std::string> problems = cli::definition_problems(root); !problems.empty()) {
    broken(drawn, words, "the drawn grammar is refused by the definition checks: " + problems.front());
  }

  cli::ParseOptions options;
  options.environment = lookup;
  cli::Result<cli::Matches, cli::Error> parsed = cli::parse(root, words, options);
  const engine_model::Prediction expected = engine_model::predict(drawn, words, environment());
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
                 parsed.error().debug_text());
    }
    check_shown(drawn, words, parsed.error());
    return 0;
  }
  if (!parsed) broken(drawn, words, "the model expects success, the parse gives " + parsed.error().debug_text());

  cli::Matches matches = std::move(*parsed);
  const DrawnCommand* command = &drawn;
  for (std::size_t d = 0; d < expected.levels.size(); ++d) {
    const engine_model::LevelValues& level = expected.levels[d];
    for (std::size_t a = 0; a < command->args.size(); ++a) {
      const engine_model::Source source = source_of(matches.source(command->args[a].id));
      const std::vector<std::string> actual = actual_values(matches, command->args[a]);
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
