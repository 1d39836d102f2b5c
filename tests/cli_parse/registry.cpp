#include "registry.hpp"

#include <algorithm>
#include <array>
#include <cstddef>
#include <functional>

#include "cases_live.hpp"
#include "cases_top.hpp"

namespace cli_parse {
namespace {

// Every case of the given lists, sorted by name, worked out at compile time.
template <std::size_t... Sizes>
constexpr auto sorted_by_name(const Case (&... lists)[Sizes]) {
  std::array<CaseDescriptor, (Sizes + ...)> all{};
  std::size_t next = 0;
  const auto append = [&](const auto& list) {
    for (const Case& body : list) all.at(next++) = {body.label.name, &body};
  };
  (append(lists), ...);
  std::ranges::sort(all, {}, &CaseDescriptor::name);
  return all;
}

constexpr auto sorted_registry = sorted_by_name(cases::top_cases, cases::live_cases);

// After sorting, strictly ascending names are unique names.
static_assert(std::ranges::adjacent_find(sorted_registry, std::ranges::greater_equal{}, &CaseDescriptor::name) ==
                  sorted_registry.end(),
              "case names must be unique and sorted in ascending byte order");

}  // namespace

std::span<const CaseDescriptor> registry() { return sorted_registry; }

}  // namespace cli_parse
