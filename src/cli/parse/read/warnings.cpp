#include "cli/parse/read/warnings.hpp"

#include <algorithm>
#include <memory>
#include <utility>

namespace cli {
namespace {

// A plain pointer, made on the first warning: a thread that leaves none
// touches no object that needs constructing or destroying. take_warnings()
// frees it.
thread_local std::vector<std::string>* left_warnings = nullptr;

}  // namespace

std::vector<std::string> take_warnings() {
  if (left_warnings == nullptr) return {};
  const std::unique_ptr<std::vector<std::string>> taken(std::exchange(left_warnings, nullptr));
  return std::move(*taken);
}

void detail::leave_warning(std::string text) {
  if (left_warnings == nullptr)
    left_warnings = new std::vector<std::string>();  // NOLINT(cppcoreguidelines-owning-memory)
  if (std::ranges::find(*left_warnings, text) == left_warnings->end()) left_warnings->push_back(std::move(text));
}

}  // namespace cli
