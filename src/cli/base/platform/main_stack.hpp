#pragma once
// The main thread's stack, mapped before it is needed (cli/serve/entry/stack_reserve.hpp
// says why). Internal to the engine.

#include <cstddef>

namespace cli::platform {

// Maps up to `bytes` of stack below the caller, fewer or none where the
// system's stack limit leaves less room above `margin` bytes. Where the system
// sets no limit on the address space that the heap could exhaust first
// (Windows), nothing needs doing.
void map_main_stack(std::size_t bytes, std::size_t margin);

}  // namespace cli::platform
