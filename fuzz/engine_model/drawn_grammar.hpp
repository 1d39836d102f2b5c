#pragma once
// A command-line grammar drawn from fuzz input, as plain data the model reads
// (engine_model.hpp), and the engine's declaration of the same grammar.
//
// The names come from small pools, so that long names, subcommand names,
// aliases and values often collide, and every grammar drawn is one the
// engine's definition checks accept: ids, long and short names unique per
// command, the generated -h/--help/-V/--version and `help` left free,
// required positionals before optional ones, a trailing or positional list
// last, no required flag, defaults, possible values and conditional defaults
// that their kind and range accept, conflicts, needs, required-unless and
// group members naming declared ids, no required member of an at-most-one
// group, negations that take no long name, globals whose names no command
// below takes.

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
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

enum class Kind : std::uint8_t { Text, Path, U64, U32, Flag, I32, I64, F64 };

// What a later occurrence of a named argument does.
enum class Repeat : std::uint8_t { Refuse, Count, Collect, LastWins };

// Where the values of an argument came from.
enum class Source : std::uint8_t { None, CommandLine, Environment, Default, ConfigFile };

// A range of numbers, both ends included; whole ends for whole kinds, real ones for f64.
struct DrawnRange {
  std::optional<std::int64_t> min_whole{};
  std::optional<std::int64_t> max_whole{};
  std::optional<double> min_real{};
  std::optional<double> max_real{};
  [[nodiscard]] bool limits() const { return min_whole || max_whole || min_real || max_real; }
};

struct DrawnCondition {
  std::string other;                  // an id
  std::optional<std::string> when{};  // its value as a word; none: given at all
  std::string value;                  // the word parsed as this argument's value
};

struct DrawnArg {
  std::string id{};
  std::string long_name{};  // empty: none
  char short_name = '\0';
  Kind kind = Kind::Text;
  bool required = false;
  bool trailing = false;
  std::optional<std::string> default_value{};
  std::vector<std::string> conflicts{};  // ids
  DrawnRange range{};
  std::vector<std::string> choices{};
  Repeat repeat = Repeat::Refuse;
  char delimiter = '\0';  // with Repeat::Collect
  bool list = false;      // a positional list that leaves options among its values
  bool global = false;
  std::string negation{};  // a flag's long name that sets it false
  std::string env{};       // the variable read when the command line gives no value
  std::vector<std::string> needs{};
  std::vector<std::string> required_unless{};
  std::vector<DrawnCondition> defaults_if{};
  // The declaration's views of the lists above, made by declare().
  mutable std::vector<std::string_view> conflict_views{};
  mutable std::vector<cli::Choice> choice_views{};
  mutable std::vector<std::string_view> needs_views{};
  mutable std::vector<std::string_view> unless_views{};
  mutable std::vector<cli::ConditionalDefault> condition_views{};

  [[nodiscard]] bool positional() const { return long_name.empty() && short_name == '\0'; }
  [[nodiscard]] bool takes_no_value() const { return kind == Kind::Flag || repeat == Repeat::Count; }
  [[nodiscard]] bool repeatable() const { return trailing || list || repeat == Repeat::Collect; }
  [[nodiscard]] bool extended() const {
    return global || !negation.empty() || !env.empty() || !needs.empty() || !required_unless.empty() ||
           !defaults_if.empty();
  }
};

struct DrawnGroup {
  std::string id{};
  std::vector<std::string> members{};
  bool required = false;
  bool multiple = true;
  // The declaration's views of `members`, made by declare().
  mutable std::vector<std::string_view> member_views{};
};

struct DrawnCommand {
  std::string name;
  std::vector<std::string> aliases;
  bool hidden = false;
  std::optional<std::string> version;  // the root's only
  bool subcommand_required = false;
  bool arg_required_else_help = false;
  std::vector<DrawnArg> args;
  std::vector<DrawnGroup> groups;
  std::vector<DrawnCommand> subcommands;

  [[nodiscard]] const DrawnArg* find_long(std::string_view long_name) const;
  [[nodiscard]] const DrawnArg* find_short(char short_name) const;
  [[nodiscard]] const DrawnArg* find_arg(std::string_view id) const;
  // By name or alias.
  [[nodiscard]] const DrawnCommand* find_subcommand(std::string_view word) const;
};

// The root of a drawn tree, at most three levels deep.
[[nodiscard]] DrawnCommand draw_grammar(Draw& draw);

// The environment variables a parse sees: a few of the names the tree
// declares, each set to a word of any kind or left unset.
using Environment = std::vector<std::pair<std::string, std::string>>;
[[nodiscard]] Environment draw_environment(Draw& draw, const DrawnCommand& root);

// A command line for `root`: the program name and up to a dozen words from
// the grammar's own names, values of every kind, and words that are easy to
// misread.
[[nodiscard]] std::vector<std::string> draw_words(Draw& draw, const DrawnCommand& root);

// The engine's declaration of `drawn`. Its texts are views into `drawn`, which
// must outlive it (and must not move).
[[nodiscard]] cli::Command declare(const DrawnCommand& drawn);

// The grammar in one line per command, to reproduce a failure.
[[nodiscard]] std::string describe(const DrawnCommand& drawn, std::size_t depth = 0);

}  // namespace engine_model
