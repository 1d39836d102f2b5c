// The hook alone, apart from the checker: every parse reads it, and a program
// that never sets it links none of the checker's code.
#include "cli/parse/check/definition_check.hpp"

namespace cli::detail {

void (*parse_definition_check)(const Command& root) = nullptr;

}  // namespace cli::detail
