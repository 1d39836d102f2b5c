#include "cli/base/platform/main_stack.hpp"

#include <sys/resource.h>

#include <cstdint>

// The top of the main thread's stack, as the C library found it at start (glibc).
extern "C" void* __libc_stack_end;  // NOLINT(bugprone-reserved-identifier,readability-identifier-naming)

namespace cli::platform {
namespace {

constexpr std::size_t page_bytes = 4096;
constexpr std::size_t most_bytes = std::size_t{64} * 1024;

// Touches one byte a page of a frame of `bytes`: the kernel maps each page as it is touched.
[[gnu::noinline]] void touch(std::size_t bytes) {
  volatile char pages[most_bytes];
  for (std::size_t at = 0; at < bytes && at < sizeof pages; at += page_bytes) pages[sizeof pages - 1 - at] = 0;
}

}  // namespace

void map_main_stack(std::size_t bytes, std::size_t margin) {
  rlimit limit{};
  if (getrlimit(RLIMIT_STACK, &limit) != 0) return;
  const auto top = reinterpret_cast<std::uintptr_t>(__libc_stack_end);
  const auto here = reinterpret_cast<std::uintptr_t>(__builtin_frame_address(0));
  if (top <= here) return;  // not the main thread's stack as the C library saw it: nothing known of its room
  const std::size_t used = top - here;
  if (limit.rlim_cur != RLIM_INFINITY && limit.rlim_cur < used + bytes + margin) return;
  touch(bytes);
}

}  // namespace cli::platform
