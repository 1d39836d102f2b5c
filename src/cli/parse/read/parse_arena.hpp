#pragma once
/// @file
/// Memory for one parse on the stack: the grammar a tool declares for a run
/// and the matches of its command line fit in a few KiB, and drawing them
/// from a buffer in the caller's frame costs no heap allocation at all.
///
///   cli::ParseArena<> arena;                       // the engine's size
///   const cli::Command root = declare(arena);      // Command(name, arena)
///   auto matches = cli::parse(root, argc, argv, {}, arena);
///
/// What does not fit draws from the heap, so a large grammar or a long
/// command line still parses; memory that runs out there throws
/// std::bad_alloc as any allocation does (cli::run_tool turns it into exit
/// status 71). Everything drawn from an arena lives until the arena ends:
/// the grammar and the matches must not outlive it.

#include <array>
#include <cstddef>
#include <memory_resource>

#include "cli/parse/read/arena_resource.hpp"

namespace cli {

/// The stack a parse takes unless told otherwise: room for the grammar of a
/// tool of a few dozen arguments and the matches of a short command line,
/// and a small part of even a thread's small stack.
inline constexpr std::size_t parse_arena_bytes = std::size_t{8} * 1024;

/// A buffer of `Bytes` in the frame that holds it, handed out front to back
/// and given back whole when the arena ends; past it, the heap.
template <std::size_t Bytes = parse_arena_bytes>
class ParseArena {
 public:
  ParseArena() = default;
  ParseArena(const ParseArena&) = delete;
  ParseArena& operator=(const ParseArena&) = delete;
  ParseArena(ParseArena&&) = delete;
  ParseArena& operator=(ParseArena&&) = delete;
  ~ParseArena() = default;

  /// The allocator the engine's containers take (Command, Matches).
  [[nodiscard]] std::pmr::polymorphic_allocator<> allocator() noexcept { return &resource_; }
  /// So that an arena is passed where an allocator is asked for.
  operator std::pmr::polymorphic_allocator<>() noexcept { return allocator(); }  // NOLINT(google-explicit-constructor)

 private:
  alignas(std::max_align_t) std::array<std::byte, Bytes> buffer_;  // left uninitialised: handed out before it is read
  detail::ArenaResource resource_{buffer_.data(), buffer_.size()};
};

}  // namespace cli
