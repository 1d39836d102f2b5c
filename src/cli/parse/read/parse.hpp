#pragma once
/// @file
/// Matching an argument vector against a command tree.

#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "cli/base/types/result.hpp"
#include "cli/declare/command.hpp"
#include "cli/describe/error/error.hpp"
#include "cli/describe/help/render_options.hpp"
#include "cli/parse/check/definition_check.hpp"  // a debug tool checks its tree at every parse
#include "cli/parse/read/environment.hpp"
#include "cli/parse/values/matches.hpp"

namespace cli {

/// What a parse is told besides the command line: how its errors are laid
/// out, and where the environment variables its arguments declare are read.
struct ParseOptions {
  /// Lays errors out plainly and reads the process environment.
  ParseOptions() = default;
  /// Lays errors out as `layout` says; reads the process environment.
  ParseOptions(const RenderOptions& layout) : render(layout) {}  // NOLINT(google-explicit-constructor)
  /// How errors and help are laid out.
  RenderOptions render;
  /// Reads the variables the grammar declares (Arg::env); null: environment_variable, the process environment.
  EnvironmentLookup environment = nullptr;
};

/// Matches `args` against the command tree under `root`.
///
/// The first element is the program name; its last path component is the
/// name shown in usage and help, and the name every error returned carries
/// (Error::program()); the root's name stands in when there is none. An empty
/// vector counts as a program name alone. Errors come back rendered against
/// the command where they arose. The matches draw from `alloc`; the values
/// they hold do not.
Result<Matches, Error> parse(const Command& root, std::span<const std::string> args, const ParseOptions& options = {},
                             Matches::allocator_type alloc = {});

/// The same for the vector as main() has it; a null entry reads as an empty word.
Result<Matches, Error> parse(const Command& root, int argc, const char* const* argv, const ParseOptions& options = {},
                             Matches::allocator_type alloc = {});
/// The same for a span of C strings, `argv` as main() has it.
Result<Matches, Error> parse(const Command& root, std::span<const char* const> argv, const ParseOptions& options = {},
                             Matches::allocator_type alloc = {});

/// The words of `argv` as the string-span entry takes them; a null entry reads
/// as an empty word. On Windows, when `argv` is main's own, the words are the
/// wide command line's as UTF-8 instead (see the README, Windows), which the
/// parse entries for `argv` read too.
[[nodiscard]] std::vector<std::string> command_line_words(std::span<const char* const> argv);

/// Places an error found in the matches after a parse (by a conversion into a
/// tool's own records, say) as the parse places its own: at the root, with its
/// usage line, under the program name `args` gives.
void place_at_root(Error& error, const Command& root, std::span<const std::string> args,
                   const RenderOptions& options = {});

/// Places an error found in the matches of a subcommand after a parse: at the
/// command that `path` names from the root (the subcommand names as declared,
/// as SubcommandMatch::name gives them: {"remote", "add"}; empty for the
/// root), with that command's usage line, under the program name `args`
/// gives. A name the tree does not hold ends the walk: the error is placed at
/// the last command found.
void place_at(Error& error, const Command& root, std::span<const std::string> args,
              std::span<const std::string_view> path, const RenderOptions& options = {});

}  // namespace cli
