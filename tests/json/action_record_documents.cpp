// The JSON forms of the records layer on its tool of every kind and action
// (tests/engine/action_records.hpp):
//   action_record_documents schema   prints the schema of its JSON record;
//   action_record_documents          prints the JSON record of each line below, one a line, then
//                                    "refuse " and a record no parse could give (a number past its
//                                    range, a value outside the possible ones), one a line,
// for validate_toy_records.py to check the one against the other.

#include <cstdio>
#include <cstring>
#include <functional>
#include <string>
#include <variant>
#include <vector>

#include "../engine/action_records.hpp"
#include "cli/record/json_record.hpp"
#include "cli/record/parse_record.hpp"
#include "cli/record/schema.hpp"

namespace {

using action_records::Push;
using action_records::Sync;

bool print(const std::string& line) { return std::puts(line.c_str()) >= 0; }

}  // namespace

int main(int argc, char** argv) {
  if (argc > 1 && std::strcmp(argv[1], "schema") == 0) {
    const std::string schema = cli::record::record_schema<Sync>({
        .id = "https://sync.invalid/record.schema.json",
        .title = "sync record",
        .description = "What sync parsed",
    });
    return print(schema) ? 0 : 1;
  }
  const std::vector<std::vector<std::string>> lines = {
      {"sync", "push", "a"},
      {"sync", "-vv", "push", "a", "--tag", "x,y", "b", "--tag", "z", "-v", "--no-color"},
      {"sync", "push", "a", "--nice", "-20", "--ratio", "0.25", "--skip", "-3", "--skip", "4", "--limit", "2k"},
      {"sync", "push", "\xce\xb1", "--mode", "fast", "--token", "t", "--force", "--format", "json"},
      {"sync", "log", "--since", "-2", "x", "--since", "3"},
      {"sync", "log"},
  };
  for (const std::vector<std::string>& line : lines) {
    const auto result = cli::record::parse_record<Sync>(line);
    if (!result || !print(cli::record::record_json(*result))) return 1;
  }
  // Each change makes a record the parser never gives, which the schema must refuse.
  const std::vector<std::function<void(Push&)>> changes = {
      [](Push& push) { push.nice = 20; },
      [](Push& push) { push.nice = -21; },
      [](Push& push) { push.ratio = 1.5; },
      [](Push& push) { push.mode = "quick"; },
  };
  for (const auto& change : changes) {
    auto result = cli::record::parse_record<Sync>(std::vector<std::string>{"sync", "push", "a"});
    if (!result) return 1;
    change(std::get<Push>(result->command));
    if (!print("refuse " + cli::record::record_json(*result))) return 1;
  }
  return std::fflush(stdout) == 0 ? 0 : 1;
}
