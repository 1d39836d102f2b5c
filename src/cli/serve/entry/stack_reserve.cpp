#include "cli/serve/entry/stack_reserve.hpp"

#include "cli/base/platform/main_stack.hpp"

namespace cli {

// Left untouched below the reserve: the frames of whatever runs later still need their own room.
constexpr std::size_t margin_bytes = std::size_t{32} * 1024;

void reserve_stack() { platform::map_main_stack(stack_reserve_bytes, margin_bytes); }

}  // namespace cli
