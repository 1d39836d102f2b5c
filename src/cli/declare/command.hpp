#pragma once
// Declaration of a command: its own arguments and its subcommands.
//
// A command tree is plain data. Its vectors draw from a memory resource that
// the caller chooses, so a tree that is built afresh for every parse can live
// in a stack buffer; every text is a view (see arg.hpp).

#include <memory_resource>
#include <optional>
#include <span>
#include <string_view>
#include <vector>

#include "cli/declare/arg.hpp"
#include "cli/util/borrowed_list.hpp"

namespace cli {

class Command {
 public:
  using allocator_type = std::pmr::polymorphic_allocator<>;

  explicit Command(std::string_view name, allocator_type alloc = {}) : name_(name), subcommands_(alloc) {}
  Command(const Command& other, allocator_type alloc);
  Command(Command&& other, allocator_type alloc);
  Command(const Command& other) : Command(other, allocator_type{}) {}
  Command(Command&& other) noexcept = default;
  Command& operator=(const Command& other);
  Command& operator=(Command&& other) noexcept;
  ~Command() {
    if (aliases_.owns() || args_.owns() || groups_.owns()) release_lists();
  }

  // Declaration, in builder style: with_* sets a property, add_* appends to a
  // list, borrow_* uses a list in place.
  Command& with_about(std::string_view text) {
    about_ = text;
    return *this;
  }
  Command& with_version(std::string_view text) {
    version_ = text;
    return *this;
  }
  Command& with_hidden(bool on = true) {
    hidden_ = on;
    return *this;
  }
  // With nothing after this command's name, show its help (as an error).
  Command& with_arg_required_else_help(bool on = true) {
    arg_required_else_help_ = on;
    return *this;
  }
  // A parse that stops at this command without choosing a subcommand fails.
  Command& with_subcommand_required(bool on = true) {
    subcommand_required_ = on;
    return *this;
  }
  // Accepted, never shown.
  Command& add_alias(std::string_view name) {
    aliases_.push_back(name, get_allocator());
    return *this;
  }
  Command& add_arg(const Arg& arg) {
    args_.push_back(arg, get_allocator());
    return *this;
  }
  Command& add_args(std::span<const Arg> args) {
    args_.append(args, get_allocator());
    return *this;
  }
  Command& add_group(const ArgGroup& group) {
    groups_.push_back(group, get_allocator());
    return *this;
  }
  // Uses `args` (or `groups`, `aliases`) in place instead of copying them;
  // like every text, they must outlive the command. A later add_arg() or
  // add_group() copies them first.
  Command& borrow_args(std::span<const Arg> args) {
    args_.borrow(args, get_allocator());
    return *this;
  }
  Command& borrow_groups(std::span<const ArgGroup> groups) {
    groups_.borrow(groups, get_allocator());
    return *this;
  }
  Command& borrow_aliases(std::span<const std::string_view> aliases) {
    aliases_.borrow(aliases, get_allocator());
    return *this;
  }
  // Adds an empty subcommand that shares this tree's memory and returns it
  // for declaration. The reference is valid until the next subcommand is added.
  Command& add_subcommand(std::string_view name) {
    return subcommands_.emplace_back(name);  // uses-allocator construction: shares this tree's memory
  }
  // Adds a subcommand declared on its own, moved into this tree's memory (or
  // copied, when it uses other memory), and returns it as added, like the
  // overload above.
  Command& add_subcommand(Command sub);
  // Reserve room, when the number of entries is known up front.
  Command& reserve(std::size_t args, std::size_t subcommands);

  [[nodiscard]] std::string_view name() const { return name_; }
  [[nodiscard]] std::string_view about() const { return about_; }
  [[nodiscard]] std::optional<std::string_view> version() const { return version_; }
  [[nodiscard]] bool is_hidden() const { return hidden_; }
  [[nodiscard]] bool is_arg_required_else_help() const { return arg_required_else_help_; }
  [[nodiscard]] bool is_subcommand_required() const { return subcommand_required_; }
  [[nodiscard]] std::span<const std::string_view> aliases() const { return aliases_.view(); }
  [[nodiscard]] std::span<const Arg> args() const { return args_.view(); }
  [[nodiscard]] std::span<const ArgGroup> groups() const { return groups_.view(); }
  [[nodiscard]] std::span<const Command> subcommands() const { return subcommands_; }
  [[nodiscard]] bool has_subcommands() const { return !subcommands_.empty(); }
  [[nodiscard]] allocator_type get_allocator() const { return subcommands_.get_allocator(); }

  // Lookups. A subcommand is found by its name or any alias, byte for byte;
  // hidden ones included.
  [[nodiscard]] const Command* find_subcommand(std::string_view word) const;
  [[nodiscard]] const Arg* find_arg(std::string_view id) const;
  [[nodiscard]] const Arg* find_long(std::string_view long_name) const;
  [[nodiscard]] const Arg* find_short(char short_name) const;

 private:
  void copy_settings(const Command& other);  // everything but the lists and the subcommands
  void copy_lists(const Command& other);
  void take_lists(Command& other);
  void release_lists();

  std::string_view name_;
  std::string_view about_;
  std::optional<std::string_view> version_;
  bool hidden_ = false;
  bool arg_required_else_help_ = false;
  bool subcommand_required_ = false;
  detail::BorrowedList<std::string_view> aliases_;
  detail::BorrowedList<Arg> args_;
  detail::BorrowedList<ArgGroup> groups_;
  std::pmr::vector<Command> subcommands_;  // also holds the allocator of the lists above
};

}  // namespace cli
