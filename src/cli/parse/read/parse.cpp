/*
 * Turns an argument vector into matches through read_command_line and puts the program name on any
 * error. The argc entry forwards to the C-string span entry, which copies the words into strings
 * for the string-span entry, where response files are expanded first if the root declares them.
 * place_at_root and place_at do the placing for errors found outside that reading.
 */
#include "cli/parse/read/parse.hpp"

#include <vector>

#include "cli/base/platform/command_line.hpp"
#include "cli/describe/help/program_name.hpp"
#include "cli/parse/read/read_command_line.hpp"
#include "cli/parse/read/response_files.hpp"

namespace cli {

namespace {

// The parse of `args` with their response files read first.
[[gnu::cold]] Result<Matches, Error> parse_expanded(const ResponseFiles& files, const Command& root,
                                                    std::span<const std::string> args, const ParseOptions& options,
                                                    Matches::allocator_type alloc) {
  // A failed expansion comes before any subcommand is known, so its error can only be placed at
  // the root.
  Result<std::vector<std::string>, Error> expanded = files.reader->expand(args);
  if (!expanded) {
    place_at_root(expanded.error(), root, args, options.render);
    return Unexpected(std::move(expanded).error());
  }
  Result<Matches, Error> matches =
      detail::read_command_line(root, *expanded, options.render, alloc, options.environment);
  // Named from the words as given, before expansion, just as the plain parse does.
  if (!matches) matches.error().with_program(shown_program_name(args, root.name()));
  return matches;
}

}  // namespace

Result<Matches, Error> parse(const Command& root, std::span<const std::string> args, const ParseOptions& options,
                             Matches::allocator_type alloc) {
  if (const ResponseFiles* files = root.response_files()) return parse_expanded(*files, root, args, options, alloc);
  Result<Matches, Error> matches = detail::read_command_line(root, args, options.render, alloc, options.environment);
  if (!matches) matches.error().with_program(shown_program_name(args, root.name()));
  return matches;
}

Result<Matches, Error> parse(const Command& root, int argc, const char* const* argv, const ParseOptions& options,
                             Matches::allocator_type alloc) {
  // An argc of 0 or below, or a null argv, becomes an empty span; cast unchecked, -1 would become
  // a huge count.
  const std::size_t count = argc > 0 && argv != nullptr ? static_cast<std::size_t>(argc) : 0;
  return parse(root, std::span<const char* const>(argv, count), options, alloc);
}

std::vector<std::string> command_line_words(std::span<const char* const> argv) {
  return platform::command_line_words(argv);
}

Result<Matches, Error> parse(const Command& root, std::span<const char* const> argv, const ParseOptions& options,
                             Matches::allocator_type alloc) {
  const std::vector<std::string> args = command_line_words(argv);
  return parse(root, std::span<const std::string>(args), options, alloc);
}

void place_at_root(Error& error, const Command& root, std::span<const std::string> args, const RenderOptions& options) {
  const std::string program = shown_program_name(args, root.name());
  error.at(root, program, options).with_program(program);
}

void place_at(Error& error, const Command& root, std::span<const std::string> args,
              std::span<const std::string_view> path, const RenderOptions& options) {
  const std::string program = shown_program_name(args, root.name());
  std::string shown = program;
  const Command* command = &root;
  // Command and shown text advance together: under the program "vorn", {"remote", "add"} shows
  // "vorn remote add", or "vorn remote" if "add" is not found.
  for (std::string_view name : path) {
    const Command* sub = command->find_subcommand(name);
    if (sub == nullptr) break;
    command = sub;
    shown += ' ';
    shown += sub->name();
  }
  error.at(*command, shown, options).with_program(program);
}

}  // namespace cli
