#pragma once
/// @file
/// The parse entry of a records-declared tool: an argument vector in, its
/// root record or an error out.

#include <array>
#include <cstddef>
#include <new>
#include <span>
#include <string>
#include <utility>
#include <vector>

#include "cli/base/types/result.hpp"
#include "cli/declare/command.hpp"
#include "cli/describe/error/catalogue.hpp"
#include "cli/describe/error/error.hpp"
#include "cli/describe/help/render_options.hpp"
#include "cli/parse/read/parse.hpp"
#include "cli/parse/read/parse_arena.hpp"
#include "cli/parse/values/matches.hpp"
#include "cli/record/conversion.hpp"
#include "cli/record/grammar.hpp"
#include "cli/record/record.hpp"

namespace cli::record {

namespace detail {
// Whether a root's optional group was left empty: `tool --` gets past the
// parser with no subcommand.
template <Root R>
bool lacks_subcommand(const R& root) {
  if constexpr (has_group_v<R> && !requires_group<R>) {
    return !(root.*member_v<R, field_count<R> - 1>).has_value();
  } else {
    static_cast<void>(root);
    return false;
  }
}
}  // namespace detail

/// Matches `args` (the first is the program name) against the grammar of R
/// and converts the matches into an R. Errors come back rendered for a user;
/// a conversion's error is placed at the root, with its usage line, as the
/// parser places its own. A root whose optional group was left empty is
/// never handed out: the error is a missing subcommand. `options` lays the
/// errors out and names where environment fallbacks are read (by default the
/// process environment, and only for variables the grammar declares). The
/// grammar and the matches live in a ParseArena of `ArenaBytes` on the stack
/// for the call: a parse that fits allocates nothing but the record's values.
template <Root R, std::size_t ArenaBytes = parse_arena_bytes>
[[nodiscard]] Result<R, Error> parse_record(std::span<const std::string> args, const ParseOptions& options = {}) {
  ParseArena<ArenaBytes> arena;
  // Made in the arena and never destroyed: a records grammar owns nothing
  // but arena memory (its texts and lists are constants), which the arena
  // gives back at once, so no walk of the tree's destructors is needed.
  alignas(Command) std::array<std::byte, sizeof(Command)> grammar;
  const Command& root = *new (grammar.data()) Command(build_command<R>(arena));
  Result<Matches, Error> matches = parse(root, args, options, arena);
  if (!matches) return Unexpected(std::move(matches.error()));
  Result<R, Error> record = from_matches<R>(*matches);
  if (record && !detail::lacks_subcommand(*record)) return record;
  if (record) record = Unexpected(errors::missing_subcommand());
  place_at_root(record.error(), root, args, options.render);
  return record;
}

/// The same for the arguments of main().
template <Root R, std::size_t ArenaBytes = parse_arena_bytes>
[[nodiscard]] Result<R, Error> parse_record(int argc, const char* const* argv, const ParseOptions& options = {}) {
  const std::size_t count = argc > 0 && argv != nullptr ? static_cast<std::size_t>(argc) : 0;
  const std::vector<std::string> args = command_line_words(std::span<const char* const>(argv, count));
  return parse_record<R, ArenaBytes>(args, options);
}

}  // namespace cli::record
