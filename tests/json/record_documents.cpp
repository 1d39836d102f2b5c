// Prints, for every case of the parse test program that parses, one line:
//   {"case":NAME,"path":"live.start","document":<VORN_OUTPUT=json document>}
// for validate_records.py to check against schemas/record.schema.json.

#include <cstdio>
#include <string>

#include "cli/base/json/json_writer.hpp"
#include "record_path.hpp"
#include "registry.hpp"
#include "vorn/model/json_form.hpp"
#include "vorn/parse/try_parse_cli.hpp"

int main() {
  int parsed = 0;
  for (const cli_parse::CaseDescriptor& descriptor : cli_parse::registry()) {
    const cli_parse::Args& args = descriptor.body->args;
    const auto result = vorn::try_parse_cli(static_cast<int>(args.size()), args.begin());
    if (!result || !result->command) continue;
    std::string line = "{\"case\":";
    cli::append_json_string(line, descriptor.name);
    line += ",\"path\":";
    cli::append_json_string(line, json_tests::record_path(*result->command));
    line += ",\"document\":" + vorn::json_text(*result) + "}\n";
    if (std::fputs(line.c_str(), stdout) < 0) return 1;
    ++parsed;
  }
  // No document at all would let the validation pass on nothing.
  return parsed > 0 && std::fflush(stdout) == 0 ? 0 : 1;
}
