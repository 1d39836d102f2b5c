#include "cli/base/platform/main_stack.hpp"

namespace cli::platform {

// Windows reserves the main thread's stack at start and sets no limit on the
// address space that the heap could take from it first.
void map_main_stack(std::size_t /*bytes*/, std::size_t /*margin*/) {}

}  // namespace cli::platform
