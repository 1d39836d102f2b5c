#include "cli/parse/read/warnings.hpp"

#include <algorithm>
#include <utility>

namespace cli {
namespace {

std::vector<std::string>& left_warnings() {
  thread_local std::vector<std::string> warnings;
  return warnings;
}

}  // namespace

std::vector<std::string> take_warnings() { return std::exchange(left_warnings(), {}); }

void detail::leave_warning(std::string text) {
  std::vector<std::string>& warnings = left_warnings();
  if (std::ranges::find(warnings, text) == warnings.end()) warnings.push_back(std::move(text));
}

}  // namespace cli
