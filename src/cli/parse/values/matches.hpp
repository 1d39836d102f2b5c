#pragma once
/// @file
/// What a parse found at one command level: values by argument id, and the
/// chosen subcommand with its own matches.

#include <cstdint>
#include <memory_resource>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "cli/declare/value_kind.hpp"

namespace cli {

class Matches;

struct SubcommandMatch;

/// Where the values of an argument came from.
enum class ValueSource : std::uint8_t {
  None,                 ///< it holds no value
  CommandLine,          ///< typed on the command line
  EnvironmentVariable,  ///< read from its environment variable
  Default,              ///< its default (conditional or not), or a flag's false, a count's 0
  ConfigFile,           ///< read from a config file; Matches::origin says where
};

/// "none", "command line", "environment", "default", "config file".
[[nodiscard]] std::string_view to_string(ValueSource source);

/// The matches of one command level: every declared id with its values, and
/// the chosen subcommand's own matches. Reads take the values out.
///
/// Each value read by its id, under the kind it was declared with, from
/// `examples/crate.cpp`:
/// @snippet examples/crate.cpp crate-read
class Matches {
 public:
  /// The memory the entries, values lists and subcommand matches draw from.
  using allocator_type = std::pmr::polymorphic_allocator<>;

  /// No entries and no subcommand.
  explicit Matches(allocator_type alloc = {});
  /// A deep copy of `other` in `alloc`.
  Matches(const Matches& other, allocator_type alloc);
  /// Moves `other`'s contents into memory from `alloc`.
  Matches(Matches&& other, allocator_type alloc);
  /// Moves, keeping `other`'s allocator.
  Matches(Matches&&) noexcept = default;
  /// Moves, keeping `other`'s allocator.
  Matches& operator=(Matches&&) noexcept = default;
  Matches(const Matches&) = delete;
  Matches& operator=(const Matches&) = delete;
  ~Matches() = default;

  /// @name Reading
  /// A typed read of an id under another kind than it was declared
  /// with, or of an id the command does not declare, is a programming error:
  /// it names the id on stderr and aborts.
  /// @{

  /// The chosen subcommand's name, if one was chosen (and not yet taken).
  [[nodiscard]] std::optional<std::string_view> subcommand_name() const;
  /// The chosen subcommand and its matches, taken out; none if none was chosen.
  [[nodiscard]] std::optional<SubcommandMatch> take_subcommand();
  /// The one value under `id`, taken out; none if it holds none.
  template <class T>
  requires is_value_type_v<T>
  [[nodiscard]] std::optional<T> take_one(std::string_view id) {
    Entry& entry = expect(id, kind_of<T>());
    if (entry.values.empty()) return std::nullopt;
    if (entry.values.size() != 1) definition_mismatch(id, "holds several values, read as one");
    std::optional<T> value(std::move(std::get<T>(entry.values.front())));
    entry.values.clear();
    return value;
  }
  /// Every value under an id of T's kind (Text unless told), in command-line order.
  template <class T = std::string>
  requires is_value_type_v<T>
  [[nodiscard]] std::optional<std::vector<T>> take_all(std::string_view id) {
    Entry& entry = expect(id, kind_of<T>());
    if (entry.values.empty()) return std::nullopt;
    std::vector<T> values;
    values.reserve(entry.values.size());
    for (Value& value : entry.values) values.push_back(std::move(std::get<T>(value)));
    entry.values.clear();
    return values;
  }
  /// Whether one of the values under `id` equals `value`.
  [[nodiscard]] bool contains(std::string_view id, const Value& value) const;
  /// Where the values under `id` came from; None when it holds none.
  [[nodiscard]] ValueSource source(std::string_view id) const;
  /// The one value under an id of kind Custom, taken out as the tool's type
  /// `T` that its parse function makes; none if it holds none. A value of
  /// another type is a programming error, as above.
  template <class T>
  requires(!is_value_type_v<T>) [[nodiscard]] std::optional<T> take_one(std::string_view id) {
    Entry& entry = expect(id, ValueKind::Custom);
    if (entry.values.empty()) return std::nullopt;
    if (entry.values.size() != 1) definition_mismatch(id, "holds several values, read as one");
    CustomValue& held = std::get<CustomValue>(entry.values.front());
    if (!held.holds<T>()) definition_mismatch(id, "its parse function makes another type than the one read");
    std::optional<T> value(held.take<T>());
    entry.values.clear();
    return value;
  }
  /// Every value under an id of kind Custom, in command-line order, taken
  /// out as the tool's type `T`; none if it holds none.
  template <class T>
  requires(!is_value_type_v<T>) [[nodiscard]] std::optional<std::vector<T>> take_all(std::string_view id) {
    Entry& entry = expect(id, ValueKind::Custom);
    if (entry.values.empty()) return std::nullopt;
    std::vector<T> values;
    values.reserve(entry.values.size());
    for (Value& value : entry.values) {
      CustomValue& held = std::get<CustomValue>(value);
      if (!held.holds<T>()) definition_mismatch(id, "its parse function makes another type than the one read");
      values.push_back(held.take<T>());
    }
    entry.values.clear();
    return values;
  }
  /// Where in a config file the values under `id` were read ("fetch.toml:3:11");
  /// none for values from anywhere else.
  [[nodiscard]] std::optional<std::string_view> origin(std::string_view id) const;
  /// The values under `id`, left in place; empty when it holds none.
  [[nodiscard]] std::span<const Value> values(std::string_view id) const;
  /// Whether the id holds an entry (a value given, a default, or a flag's false).
  [[nodiscard]] bool holds(std::string_view id) const;
  /// @}

  /// @name Filling
  /// For the parser and for tests that hand-make matches.
  /// @{

  /// An entry for `id`, holding no value yet; ids are unique per command.
  void declare(std::string_view id, ValueKind kind);
  /// Room for `ids` entries.
  void reserve(std::size_t ids) { entries_.reserve(ids); }
  /// Appends a value under `id`, which must be declared with the value's kind;
  /// it came from the command line.
  void add_value(std::string_view id, Value value);
  /// Appends a value under `id` that came from `from`.
  void add_value(std::string_view id, Value value, ValueSource from);
  /// Appends a value that came from `from` to the entry declared `position`-th
  /// (0 the first), which must be of the value's kind: for the parser, which
  /// declares an entry per argument in the command's order and so knows where
  /// each stands without looking its id up.
  void add_value_at(std::size_t position, Value&& value, ValueSource from);
  /// Drops the values under `id` (and their origin), so that a later occurrence replaces them.
  void clear_values(std::string_view id);
  /// Records where in a config file the values under `id` were read.
  void set_origin(std::string_view id, std::string place);
  /// Adds one to the count under a U64 `id` (a counted flag), from 0.
  void count_up(std::string_view id);
  /// `sub` becomes the matches of the chosen subcommand `name`.
  void set_subcommand(std::string_view name, Matches sub);
  /// @}

 private:
  struct Entry {
    std::string_view id;
    ValueKind kind;
    ValueSource source = ValueSource::CommandLine;  // of its values, when it holds any
    std::pmr::vector<Value> values;
  };
  Entry* find(std::string_view id);
  [[nodiscard]] const Entry* find(std::string_view id) const;
  Entry& expect(std::string_view id, ValueKind kind);
  // A read that the definition does not allow: grammar and access disagree.
  [[noreturn]] static void definition_mismatch(std::string_view id, std::string_view what);

  // Where values from config files were read; empty for every other parse.
  struct Origin {
    std::string_view id;
    std::string place;
  };
  std::pmr::vector<Entry> entries_;
  std::pmr::vector<Origin> origins_;
  std::string_view subcommand_name_;
  std::pmr::vector<Matches> subcommand_;  // empty or one element
};

/// A chosen subcommand, taken out of its parent's matches.
struct SubcommandMatch {
  std::string_view name;  ///< the subcommand's name as declared
  Matches matches;        ///< its own level's matches
};

}  // namespace cli
