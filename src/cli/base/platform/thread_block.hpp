#pragma once
// A block of memory of each thread's own, made at the thread's first use and
// given back when the thread ends. Internal.
//
// Elsewhere a thread_local pointer to a block from the heap: only the
// pointer takes room in the thread-local storage that glibc carves out of
// every thread's stack, parsing or not. MinGW-w64's GCC emulates
// thread-local storage, each thread's copy allocated at its first use, and
// runs a thread_local's destructor after that copy has been freed, which
// corrupts the heap when threads end: there the block itself is the
// thread_local, with nothing to destroy.

#include <memory>
#include <type_traits>

namespace cli::platform {

#ifdef __MINGW32__
/// The calling thread's block of type `Block` (trivially destructible).
template <class Block>
Block& this_threads_block() {
  static_assert(std::is_trivially_destructible_v<Block>);
  thread_local Block block;
  return block;
}
#else
namespace detail {
template <class Block>
thread_local std::unique_ptr<Block> thread_block;
}  // namespace detail

/// The calling thread's block of type `Block` (trivially destructible).
template <class Block>
Block& this_threads_block() {
  static_assert(std::is_trivially_destructible_v<Block>);
  std::unique_ptr<Block>& block = detail::thread_block<Block>;
  if (!block) block = std::make_unique_for_overwrite<Block>();
  return *block;
}
#endif

}  // namespace cli::platform
