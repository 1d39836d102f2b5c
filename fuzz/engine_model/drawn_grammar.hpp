#pragma once
// A command-line grammar drawn from fuzz input, as plain data the model reads
// (engine_model.hpp), and the engine's declaration of the same grammar.
//
// The names come from small pools, so that long names, subcommand names,
// aliases and values often collide, and every grammar drawn is one the
// engine's definition checks accept: ids, long and short names unique per
// command, the generated -h/--help/-V/--version and `help` left free,
// required positionals before optional ones, a trailing list last (of text),
// no required flag, defaults that their kind accepts, conflicts and group
// members naming declared ids, no required member of an at-most-one group.

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "cli/declare/command.hpp"

namespace engine_model {

// Reads fuzz bytes as choices; past the end every choice is 0.
class Draw {
 public:
  Draw(const std::uint8_t* data, std::size_t size) : data_(data), size_(size) {}
  // A number from 0 to n - 1 (n > 0).
  std::size_t below(std::size_t n) { return n == 0 ? 0 : byte() % n; }
  bool chance(unsigned percent) { return byte() % 100 < percent; }
  [[nodiscard]] bool exhausted() const { return at_ >= size_; }

 private:
  std::uint8_t byte() { return at_ < size_ ? data_[at_++] : 0; }
  const std::uint8_t* data_;
  std::size_t size_;
  std::size_t at_ = 0;
};

enum class Kind : std::uint8_t { Text, Path, U64, U32, Flag };

struct ArgSpec {
  std::string id{};
  std::string long_name{};  // empty: none
  char short_name = '\0';
  Kind kind = Kind::Text;
  bool required = false;
  bool trailing = false;
  std::optional<std::string> default_value{};
  std::vector<std::string> conflicts{};  // ids
  // The declaration's views of `conflicts`, made by declare().
  mutable std::vector<std::string_view> conflict_views{};

  [[nodiscard]] bool positional() const { return long_name.empty() && short_name == '\0'; }
};

struct GroupSpec {
  std::string id{};
  std::vector<std::string> members{};
  bool required = false;
  bool multiple = true;
  // The declaration's views of `members`, made by declare().
  mutable std::vector<std::string_view> member_views{};
};

struct CommandSpec {
  std::string name;
  std::vector<std::string> aliases;
  bool hidden = false;
  std::optional<std::string> version;  // the root's only
  bool subcommand_required = false;
  bool arg_required_else_help = false;
  std::vector<ArgSpec> args;
  std::vector<GroupSpec> groups;
  std::vector<CommandSpec> subcommands;

  [[nodiscard]] const ArgSpec* find_long(std::string_view long_name) const;
  [[nodiscard]] const ArgSpec* find_short(char short_name) const;
  [[nodiscard]] const ArgSpec* find_arg(std::string_view id) const;
  // By name or alias.
  [[nodiscard]] const CommandSpec* find_subcommand(std::string_view word) const;
};

// The root of a drawn tree, at most three levels deep.
[[nodiscard]] CommandSpec draw_grammar(Draw& draw);

// A command line for `root`: the program name and up to a dozen words from
// the grammar's own names, values of every kind, and words that are easy to
// misread.
[[nodiscard]] std::vector<std::string> draw_words(Draw& draw, const CommandSpec& root);

// The engine's declaration of `spec`. Its texts are views into `spec`, which
// must outlive it (and must not move).
[[nodiscard]] cli::Command declare(const CommandSpec& spec);

// The grammar in one line per command, to reproduce a failure.
[[nodiscard]] std::string describe(const CommandSpec& spec, std::size_t depth = 0);

}  // namespace engine_model
