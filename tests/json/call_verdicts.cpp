// The parser's side of check_call_agreement.py. With --tools, prints the
// tools as VORN_DESCRIBE=tools does; else reads one tool call a line on stdin
// and prints a verdict a line, as VORN_CALL=json VORN_OUTPUT=json vorn reaches
// it (cli::read_call, then the parse): "accept", or "refuse" and the error as
// JSON (its kind, parameter and the rest), e.g.
//   refuse {"kind":"invalid_value",...,"parameter":"seconds",...}
// With "fleet" first, the same for the engine's fleet test grammar, whose
// tools two levels down take the globals of both commands above. With
// "shadowed" first, the same for the grammar whose globals share names with
// nearer arguments (tests/engine/shadowed_globals_grammar.hpp). With
// "drawn SEED" first, the same for one grammar of the engine fuzzer's drawing
// (fuzz/engine_model), drawn from bytes that SEED makes: the same grammar on
// every run and every machine.

#include <cstdint>
#include <cstdio>
#include <iostream>
#include <optional>
#include <random>
#include <string>
#include <string_view>
#include <vector>

#include "../engine/fleet_grammar.hpp"
#include "../engine/shadowed_globals_grammar.hpp"
#include "cli/parse/read/parse.hpp"
#include "cli/serve/json_api/error_json.hpp"
#include "cli/serve/json_api/tool_json.hpp"
#include "engine_model/drawn_grammar.hpp"
#include "vorn/grammar/root_command.hpp"
#include "vorn/parse/try_parse_cli.hpp"

namespace {

// The bytes a grammar is drawn from: what a seeded engine gives, so that a
// seed names one grammar whatever the standard library (its distributions
// differ; std::mt19937_64's numbers do not).
std::vector<std::uint8_t> seeded_bytes(std::uint64_t seed) {
  std::mt19937_64 engine(seed);
  std::vector<std::uint8_t> bytes(768);
  for (std::uint8_t& byte : bytes) byte = static_cast<std::uint8_t>(engine() >> 56U);
  return bytes;
}

engine_model::DrawnCommand drawn_grammar(std::uint64_t seed) {
  const std::vector<std::uint8_t> bytes = seeded_bytes(seed);
  engine_model::Draw draw(bytes.data(), bytes.size());
  return engine_model::draw_grammar(draw);
}

}  // namespace

int main(int argc, char** argv) {
  std::vector<std::string_view> args(argv + 1, argv + argc);
  // "fleet" first: the fleet grammar, parsed by the engine alone, in place of vorn's.
  const bool fleet = !args.empty() && args[0] == "fleet";
  // "shadowed" first: the grammar of globals that share names, parsed by the engine alone.
  const bool shadowed = !args.empty() && args[0] == "shadowed";
  // "drawn SEED" first: one drawn grammar, parsed by the engine alone.
  const bool drawn = args.size() > 1 && args[0] == "drawn";
  const engine_model::DrawnCommand drawing = drawn_grammar(drawn ? std::stoull(std::string(args[1])) : 0);
  const cli::Command root = drawn      ? engine_model::declare(drawing)
                            : shadowed ? shadowed::grammar()
                            : fleet    ? fleet::grammar()
                                       : vorn::build_root_command();
  const std::string_view program = drawn || shadowed ? "tool" : (fleet ? "ship" : vorn::tool_name);
  args.erase(args.begin(), args.begin() + (drawn ? 2 : (fleet || shadowed ? 1 : 0)));
  if (!args.empty() && args[0] == "--describe") {
    std::cout << engine_model::describe(drawing);
    return std::cout.flush() ? 0 : 1;
  }
  if (!args.empty() && args[0] == "--tools") {
    std::cout << cli::tools_json(root) << '\n';
    return std::cout.flush() ? 0 : 1;
  }
  std::string line;
  while (std::getline(std::cin, line)) {
    const auto called = cli::read_call(root, program, line);
    if (!called) {
      std::cout << "refuse " << cli::error_json(called.error()) << '\n';
      continue;
    }
    std::optional<cli::Error> refused;
    if (fleet || drawn || shadowed) {
      if (auto parsed = cli::parse(root, *called); !parsed) refused = parsed.error();
    } else if (auto parsed = vorn::try_parse_cli(*called); !parsed) {
      refused = parsed.error();
    }
    if (!refused) {
      std::cout << "accept\n";
    } else {
      std::cout << "refuse " << cli::error_json(cli::call_error(root, *called, *refused)) << '\n';
    }
  }
  return std::cout.flush() ? 0 : 1;
}
