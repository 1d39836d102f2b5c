// The JSON forms of the records layer on the toy tool of tests/engine:
//   toy_record_documents schema   prints the schema of its JSON record;
//   toy_record_documents          prints the JSON record of each line below, one a line,
// for validate_toy_records.py to check the one against the other.

#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "../engine/toy_records.hpp"
#include "cli/record/json_record.hpp"
#include "cli/record/parse_record.hpp"
#include "cli/record/schema.hpp"

int main(int argc, char** argv) {
  if (argc > 1 && std::strcmp(argv[1], "schema") == 0) {
    const std::string schema = cli::record::record_schema<toy_records::Notes>({
        .id = "https://notes.invalid/record.schema.json",
        .title = "notes record",
        .description = "What notes parsed",
    });
    return std::puts(schema.c_str()) < 0 ? 1 : 0;
  }
  const std::vector<std::vector<std::string>> lines = {
      {"notes", "add", "a", "b"},
      {"notes", "add"},
      {"notes", "-v", "add", "-p", "9", "--file", "r\xff", "--tag", "t", "\xce\xb1"},
      {"notes", "list", "--limit", "18446744073709551615", "--all"},
      {"notes", "remote", "push", "o", "https://x"},
      {"notes", "remote", "pull", "o"},
  };
  for (const std::vector<std::string>& line : lines) {
    const auto result = cli::record::parse_record<toy_records::Notes>(line);
    if (!result) return 1;
    if (std::puts(cli::record::record_json(*result).c_str()) < 0) return 1;
  }
  return std::fflush(stdout) == 0 ? 0 : 1;
}
