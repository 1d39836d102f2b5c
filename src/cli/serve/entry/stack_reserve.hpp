#pragma once
/// @file
/// Stack for the way out of a failed allocation. Under a limit on the address
/// space (`prlimit --as`), a heap that grows until an allocation fails can
/// take the room the stack would have grown into; the unwinder that carries
/// std::bad_alloc to its handler then needs stack that cannot be had, and the
/// process dies of SIGSEGV instead of reporting. Touching the stack once at
/// start makes the kernel map it while there is room, and it stays mapped.

#include <cstddef>

namespace cli {

/// How much stack reserve_stack() maps below its caller, at most.
inline constexpr std::size_t stack_reserve_bytes = std::size_t{64} * 1024;

/// Maps up to stack_reserve_bytes of stack below the caller, fewer when the
/// stack's own limit (`ulimit -s`) leaves less room above a margin, so a
/// program started with a small stack loses nothing it would have had.
void reserve_stack();

}  // namespace cli
