// A tool with a faulty declaration: --overwrite needs an argument "targett"
// the command does not have (a misspelt "target"). No command line shows the
// fault; the definition check does, in a tool built without NDEBUG.
#include <cstdio>
#include <string_view>

#include "cli/cli.hpp"

namespace {

constexpr std::string_view overwrite_needs[] = {"targett"};

cli::Command declare_copy() {
  using cli::Arg;
  cli::Command root("copy");
  root.add_arg(Arg::option("target", "PATH").with_help("Where to copy to"))
      .add_arg(Arg::flag("overwrite").with_needs(overwrite_needs).with_help("Replace what is there"));
  return root;
}

}  // namespace

int main(int argc, char** argv) {
  const cli::Command root = declare_copy();
  const cli::Result<cli::Matches, cli::Error> matches = cli::parse(root, argc, argv);
  if (!matches) return 2;
  std::puts("parsed");
  return 0;
}
