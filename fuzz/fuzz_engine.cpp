// Fuzz target: the engine on grammars of its own drawing, not only vorn's.
//
// The input draws a grammar (engine_model/drawn_grammar.hpp: kinds,
// defaults, required and trailing positionals, conflicts, groups, aliases,
// hidden and nested subcommands, a version) and a command line for it, from
// the grammar's own names and words that are easy to misread. The drawn
// grammar must pass the engine's definition checks, and the parse must be
// what the model (engine_model/engine_model.hpp) predicts: the same error
// kind, or success with the same subcommand at every level and the same
// values under every id. A broken property prints the grammar and the words
// and aborts.

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "cli/check/definition_check.hpp"
#include "cli/read/parse.hpp"
#include "engine_model/drawn_grammar.hpp"
#include "engine_model/engine_model.hpp"

namespace {

using engine_model::ArgSpec;
using engine_model::CommandSpec;
using engine_model::Kind;

std::string shown(const std::vector<std::string>& words) {
  std::string out;
  for (const std::string& word : words) out += " '" + word + "'";
  return out;
}

[[noreturn]] void broken(const CommandSpec& spec, const std::vector<std::string>& words, const std::string& what) {
  std::fprintf(stderr, "property broken: %s\ngrammar:\n%swords:%s\n", what.c_str(),
               engine_model::describe(spec).c_str(), shown(words).c_str());
  std::abort();
}

// The values the parse found under `arg`, written as the model writes them.
std::vector<std::string> actual_values(cli::Matches& matches, const ArgSpec& arg) {
  std::vector<std::string> out;
  switch (arg.kind) {
    case Kind::Text:
      if (arg.trailing) {
        if (std::optional<std::vector<std::string>> all = matches.take_all(arg.id)) out = std::move(*all);
      } else if (std::optional<std::string> one = matches.take_one<std::string>(arg.id)) {
        out.push_back(std::move(*one));
      }
      break;
    case Kind::Path:
      if (std::optional<std::filesystem::path> one = matches.take_one<std::filesystem::path>(arg.id)) {
        out.push_back(one->string());
      }
      break;
    case Kind::U64:
      if (std::optional<std::uint64_t> one = matches.take_one<std::uint64_t>(arg.id))
        out.push_back(std::to_string(*one));
      break;
    case Kind::U32:
      if (std::optional<std::uint32_t> one = matches.take_one<std::uint32_t>(arg.id))
        out.push_back(std::to_string(*one));
      break;
    case Kind::Flag:
      if (std::optional<bool> one = matches.take_one<bool>(arg.id)) out.emplace_back(*one ? "true" : "false");
      break;
  }
  return out;
}

std::string joined(const std::vector<std::string>& values) {
  std::string out = "[";
  for (const std::string& value : values) out += "'" + value + "' ";
  return out + "]";
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  engine_model::Draw draw(data, size);
  const CommandSpec spec = engine_model::draw_grammar(draw);
  const std::vector<std::string> words = engine_model::draw_words(draw, spec);
  const cli::Command root = engine_model::declare(spec);
  if (const std::vector<std::string> problems = cli::definition_problems(root); !problems.empty()) {
    broken(spec, words, "the drawn grammar is refused by the definition checks: " + problems.front());
  }

  cli::Result<cli::Matches, cli::Error> parsed = cli::parse(root, words);
  const engine_model::Prediction expected = engine_model::predict(spec, words);
  if (expected.error) {
    if (parsed)
      broken(spec, words, "the model expects " + std::string(cli::to_string(*expected.error)) + ", the parse succeeds");
    if (parsed.error().kind() != *expected.error) {
      broken(spec, words,
             "the model expects " + std::string(cli::to_string(*expected.error)) + ", the parse gives " +
                 parsed.error().debug_text());
    }
    return 0;
  }
  if (!parsed) broken(spec, words, "the model expects success, the parse gives " + parsed.error().debug_text());

  cli::Matches matches = std::move(*parsed);
  const CommandSpec* command = &spec;
  for (std::size_t d = 0; d < expected.levels.size(); ++d) {
    const engine_model::LevelValues& level = expected.levels[d];
    for (std::size_t a = 0; a < command->args.size(); ++a) {
      const std::vector<std::string> actual = actual_values(matches, command->args[a]);
      if (actual != level.values[a].second) {
        broken(spec, words,
               "level " + std::to_string(d) + ", '" + command->args[a].id + "': the model expects " +
                   joined(level.values[a].second) + ", the parse gives " + joined(actual));
      }
    }
    std::optional<cli::SubcommandMatch> sub = matches.take_subcommand();
    if (d + 1 == expected.levels.size()) {
      if (sub) broken(spec, words, "the parse chose the subcommand '" + std::string(sub->name) + "', the model none");
      break;
    }
    const std::string& next = expected.levels[d + 1].command;
    if (!sub || sub->name != next) {
      broken(spec, words,
             "the model expects the subcommand '" + next + "', the parse " +
                 (sub ? "chose '" + std::string(sub->name) + "'" : std::string("none")));
    }
    command = command->find_subcommand(next);
    matches = std::move(sub->matches);
  }
  return 0;
}
