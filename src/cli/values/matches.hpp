#pragma once
/// @file
/// What a parse found at one command level: values by argument id, and the
/// chosen subcommand with its own matches.

#include <memory_resource>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "cli/declare/value_kind.hpp"

namespace cli {

class Matches;

struct SubcommandMatch;

class Matches {
 public:
  using allocator_type = std::pmr::polymorphic_allocator<>;

  explicit Matches(allocator_type alloc = {});
  Matches(const Matches& other, allocator_type alloc);
  Matches(Matches&& other, allocator_type alloc);
  Matches(Matches&&) noexcept = default;
  Matches& operator=(Matches&&) noexcept = default;
  Matches(const Matches&) = delete;
  Matches& operator=(const Matches&) = delete;
  ~Matches() = default;

  // Reading. A typed read of an id under another kind than it was declared
  // with, or of an id the command does not declare, is a programming error:
  // it names the id on stderr and aborts.
  [[nodiscard]] std::optional<std::string_view> subcommand_name() const;
  [[nodiscard]] std::optional<SubcommandMatch> take_subcommand();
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
  // Every value under a Text id, in command-line order.
  [[nodiscard]] std::optional<std::vector<std::string>> take_all(std::string_view id);
  // Whether the id holds an entry (a value given, a default, or a flag's false).
  [[nodiscard]] bool holds(std::string_view id) const;

  // Filling, for the parser and for tests that hand-make matches.
  void declare(std::string_view id, ValueKind kind);  // ids are unique per command
  void reserve(std::size_t ids) { entries_.reserve(ids); }
  void add_value(std::string_view id, Value value);  // the id must be declared
  void set_subcommand(std::string_view name, Matches sub);

 private:
  struct Entry {
    std::string_view id;
    ValueKind kind;
    std::pmr::vector<Value> values;
  };
  Entry* find(std::string_view id);
  [[nodiscard]] const Entry* find(std::string_view id) const;
  Entry& expect(std::string_view id, ValueKind kind);
  // A read that the definition does not allow: grammar and access disagree.
  [[noreturn]] static void definition_mismatch(std::string_view id, std::string_view what);

  std::pmr::vector<Entry> entries_;
  std::string_view subcommand_name_;
  std::pmr::vector<Matches> subcommand_;  // empty or one element
};

struct SubcommandMatch {
  std::string_view name;
  Matches matches;
};

}  // namespace cli
