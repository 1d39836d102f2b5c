#pragma once
// What the reader found at one command level of the vector; the validator
// checks it once the whole vector is read, and completion answers from the
// level the words before the cursor stand in. Internal to the engine.

#include <cstddef>
#include <memory_resource>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "cli/declare/command.hpp"
#include "cli/describe/help/program_name.hpp"
#include "cli/parse/read/parse.hpp"
#include "cli/parse/values/matches.hpp"

namespace cli::detail {

struct Level {
  Level(const Command& cmd, Matches::allocator_type alloc)
      : command(&cmd), matches(alloc), given_at(cmd.args().size(), 0, alloc) {
    matches.reserve(cmd.args().size());
    const std::span<const Arg> args = cmd.args();
    for (std::size_t a = 0; a < args.size(); ++a) {
      const Arg& arg = args[a];
      matches.declare(arg.id, arg.kind);
      if (arg.extended != nullptr) {
        if (extended == nullptr) related_begin = a;
        related_end = a + 1;
        extended = arg.extended;
        relations |= arg.relations;
      }
    }
  }

  // The arguments from the first to the last that declares a relation: the
  // only ones the relation checks look at.
  [[nodiscard]] std::span<const Arg> related_args() const {
    return command->args().subspan(related_begin, related_end - related_begin);
  }

  // The positional that the next plain word fills, if one is left.
  [[nodiscard]] const Arg* next_positional() const {
    std::size_t rank = 0;
    for (const Arg& arg : command->args()) {
      if (!arg.is_positional()) continue;
      if (rank++ == positionals_filled) return &arg;
    }
    return nullptr;
  }

  const Command* command;
  Matches matches;
  std::pmr::vector<std::size_t> given_at;  // per argument: index of the word that gave it, 0 if none
  std::size_t positionals_filled = 0;
  const Arg* open_trailing = nullptr;  // set once a trailing list has its first value
  bool options_ended = false;          // after "--"
  bool has_words = false;              // anything at all after the command's name
  // Set when an argument declares env, needs, required_unless, defaults_if, global or a negation.
  const RelationChecks* extended = nullptr;
  unsigned relations = 0;         // the relation bits its arguments declare (Arg::relations)
  std::size_t related_begin = 0;  // related_args(): its first argument's index
  std::size_t related_end = 0;    // and one past its last
};

// The program name as messages show it, worked out only when a message
// needs it: most parses show nothing.
class ProgramName {
 public:
  ProgramName(std::span<const std::string> args, std::string_view fallback) : args_(args), fallback_(fallback) {}
  const std::string& shown() const {
    if (!shown_) shown_ = shown_program_name(args_, fallback_);
    return *shown_;
  }

 private:
  std::span<const std::string> args_;
  std::string_view fallback_;
  mutable std::optional<std::string> shown_;
};

// The global arguments of the levels above `depth`, for its help page; none
// where no level above declares any.
inline std::vector<const Arg*> globals_above(std::span<const Level> levels, std::size_t depth) {
  std::vector<const Arg*> globals;
  for (std::size_t d = 0; d < depth && d < levels.size(); ++d) {
    if (levels[d].extended == nullptr) continue;
    for (const Arg& arg : levels[d].command->args()) {
      if (arg.global) globals.push_back(&arg);
    }
  }
  return globals;
}

// "vorn live start": the program name and the names of the levels down to `depth`.
inline std::string command_path(const ProgramName& program, std::span<const Level> levels, std::size_t depth) {
  std::string path(program.shown());
  for (std::size_t d = 1; d <= depth; ++d) {
    path += ' ';
    path += levels[d].command->name();
  }
  return path;
}

}  // namespace cli::detail
