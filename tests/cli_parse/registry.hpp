#pragma once
// The fixed list of cases that the program hands to the test harness.

#include <span>
#include <string_view>

#include "case.hpp"

namespace cli_parse {

struct CaseDescriptor {
  std::string_view name;  // unique; also the harness's test name
  const Case* body;       // the function and where it is written
};

// Every case, sorted by name in ascending byte order.
[[nodiscard]] std::span<const CaseDescriptor> registry();

}  // namespace cli_parse
