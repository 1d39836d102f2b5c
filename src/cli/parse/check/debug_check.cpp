// Apart from the checker, so that a release program, where the check does
// nothing, links none of the checker's code.
#include <cstdio>
#include <cstdlib>

#include "cli/parse/check/definition_check.hpp"

namespace cli {

void debug_check_definition([[maybe_unused]] const Command& root) {
#ifndef NDEBUG
  const std::vector<std::string> problems = definition_problems(root);
  if (problems.empty()) return;
  for (const std::string& problem : problems) std::fprintf(stderr, "cli: faulty definition: %s\n", problem.c_str());
  std::abort();
#endif
}

}  // namespace cli
