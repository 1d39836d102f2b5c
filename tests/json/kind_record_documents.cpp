// The JSON forms of the records layer on its tool of number choices and
// lists of paths and of its own type (tests/engine/kind_records.hpp):
//   kind_record_documents schema   prints the schema of its JSON record;
//   kind_record_documents          prints the JSON record of each line below, one a line, then
//                                  "refuse " and a record no parse could give (a number that is
//                                  none of the possible values), one a line,
// for validate_toy_records.py to check the one against the other.

#include <cstdio>
#include <cstring>
#include <functional>
#include <string>
#include <variant>
#include <vector>

#include "../engine/kind_records.hpp"
#include "cli/record/json_record.hpp"
#include "cli/record/parse_record.hpp"
#include "cli/record/schema.hpp"

namespace {

using kind_records::Build;
using kind_records::Pack;

bool print(const std::string& line) { return std::puts(line.c_str()) >= 0; }

}  // namespace

int main(int argc, char** argv) {
  if (argc > 1 && std::strcmp(argv[1], "schema") == 0) {
    const std::string schema = cli::record::record_schema<Pack>({
        .id = "https://pack.invalid/record.schema.json",
        .title = "pack record",
        .description = "What pack parsed",
    });
    return print(schema) ? 0 : 1;
  }
  const std::vector<std::vector<std::string>> lines = {
      {"pack", "build", "a"},
      {"pack",    "-v",    "build", "-l",  "9",  "--shift", "-1",     "--ratio", "0.5", "--block",  "4096",
       "--block", "65536", "-I",    "lib", "-I", "\xff",    "--wait", "30s,2m",  "a",   "\xce\xb1", "\xfe"},
      {"pack", "build", "--shift", "0", "--ratio", "2", "a"},
      {"pack", "check", "--timeout", "5m", "x.pack", "\xff.pack"},
      {"pack", "check"},
  };
  for (const std::vector<std::string>& line : lines) {
    const auto result = cli::record::parse_record<Pack>(line);
    if (!result || !print(cli::record::record_json(*result))) return 1;
  }
  // Each change makes a record the parser never gives, which the schema must refuse.
  const std::vector<std::function<void(Build&)>> changes = {
      [](Build& build) { build.level = 5; },
      [](Build& build) { build.shift = 2; },
      [](Build& build) { build.ratio = 1.0; },
      [](Build& build) {
        build.block = {4096, 100};
      },
  };
  for (const auto& change : changes) {
    auto result = cli::record::parse_record<Pack>(std::vector<std::string>{"pack", "build", "a"});
    if (!result) return 1;
    change(std::get<Build>(result->command));
    if (!print("refuse " + cli::record::record_json(*result))) return 1;
  }
  return std::fflush(stdout) == 0 ? 0 : 1;
}
