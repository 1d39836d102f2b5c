// Parses `vorn poll myid` through the installed library and prints the record's text form.

#include <cstdio>
#include <string>

#include "vorn/model/text_form.hpp"
#include "vorn/parse/parse.hpp"

int main() {
  const char* const argv[] = {"vorn", "poll", "myid"};
  const cli::Result<vorn::Cli, cli::Error> result = vorn::try_parse_cli(3, argv);
  if (!result) {
    std::fputs(result.error().text().c_str(), stderr);
    return 1;
  }
  std::puts(vorn::debug_text(*result->command, /*pretty=*/false).c_str());
  return 0;
}
