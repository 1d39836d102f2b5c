// Apart from the checker, so that a program that never asks for the check
// (a release tool: parse_definition_check is left unset) links none of its code.
#include <cstdio>
#include <cstdlib>

#include "cli/parse/check/definition_check.hpp"

namespace cli {

void debug_check_definition(const Command& root) {
  const std::vector<std::string> problems = definition_problems(root);
  if (problems.empty()) return;
  for (const std::string& problem : problems) std::fprintf(stderr, "cli: faulty definition: %s\n", problem.c_str());
  std::abort();
}

}  // namespace cli
