// Parses `vorn poll myid` through the installed library and prints some of the
// record's fields; then a line that fails, with the name its error carries.
// It includes the engine's one header and vorn's parse entry, nothing else of
// the package.

#include <cstdio>

#include "cli/cli.hpp"
#include "vorn/parse/try_parse_cli.hpp"

int main() {
  const char* const poll_line[] = {"vorn", "poll", "myid"};
  const cli::Result<vorn::Cli, cli::Error> result = vorn::try_parse_cli(3, poll_line);
  if (!result) {
    std::fputs(result.error().text().c_str(), stderr);
    return 1;
  }
  const auto* poll = result->command->get_if<vorn::Commands::Poll>();
  if (poll == nullptr) return 1;
  std::printf("poll id=%s mode=%s timeout=%llu once=%s\n", poll->id.c_str(), poll->mode.c_str(),
              static_cast<unsigned long long>(poll->timeout), poll->once ? "true" : "false");

  const char* const wrong_line[] = {"/usr/local/bin/vorn", "pol"};
  const cli::Result<vorn::Cli, cli::Error> failed = vorn::try_parse_cli(2, wrong_line);
  if (failed) return 1;
  std::printf("%s: %s\n", failed.error().program().c_str(), failed.error().message().c_str());
  return 0;
}
