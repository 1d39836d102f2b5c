#include "cli/declare/command.hpp"

#include <algorithm>

namespace cli {

Command::Command(const Command& other, allocator_type alloc) : subcommands_(other.subcommands_, alloc) {
  copy_settings(other);
  copy_lists(other);
}

Command::Command(Command&& other, allocator_type alloc) : subcommands_(std::move(other.subcommands_), alloc) {
  copy_settings(other);
  // A list's storage can change hands only within one memory resource, because release_lists()
  // frees it with this command's allocator.
  if (alloc == other.get_allocator()) {
    take_lists(other);
  } else {
    copy_lists(other);
  }
}

Command& Command::operator=(const Command& other) {
  if (this == &other) return *this;
  subcommands_ = other.subcommands_;
  copy_settings(other);
  copy_lists(other);
  return *this;
}

Command& Command::operator=(Command&& other) noexcept {
  if (this == &other) return *this;
  // Assignment never changes a polymorphic allocator, so different memory means copying. The cast
  // to const selects the copy assignment; without it this operator would call itself.
  if (get_allocator() != other.get_allocator()) return *this = static_cast<const Command&>(other);
  copy_settings(other);
  take_lists(other);
  subcommands_ = std::move(other.subcommands_);
  return *this;
}

void Command::release_lists() {
  const allocator_type alloc = get_allocator();
  aliases_.release(alloc);
  args_.release(alloc);
  groups_.release(alloc);
}

void Command::copy_settings(const Command& other) {
  name_ = other.name_;
  about_ = other.about_;
  version_ = other.version_;
  hidden_ = other.hidden_;
  arg_required_else_help_ = other.arg_required_else_help_;
  subcommand_required_ = other.subcommand_required_;
  help_texts_ = other.help_texts_;
}

// Borrowed lists stay borrowed; owned ones are copied into this command's memory.
void Command::copy_lists(const Command& other) {
  const allocator_type alloc = get_allocator();
  aliases_.assign_copy(other.aliases_, alloc);
  args_.assign_copy(other.args_, alloc);
  groups_.assign_copy(other.groups_, alloc);
}

// Only between commands of the same memory.
void Command::take_lists(Command& other) {
  const allocator_type alloc = get_allocator();
  aliases_.assign_move(other.aliases_, alloc);
  args_.assign_move(other.args_, alloc);
  groups_.assign_move(other.groups_, alloc);
}

Command& Command::add_subcommand(Command sub) {
  // The vector hands its allocator to Command(Command&&, allocator_type), which takes or copies
  // the lists of `sub`.
  subcommands_.push_back(std::move(sub));
  return subcommands_.back();
}

Command& Command::reserve(std::size_t args, std::size_t subcommands) {
  if (args > 0) args_.reserve(args, get_allocator());
  subcommands_.reserve(subcommands);
  return *this;
}

namespace {

// Byte for byte, as ==, but most names that differ do at their first byte or
// in length, and are told apart without a call to compare the rest.
bool same_name(std::string_view name, std::string_view word) {
  // The empty test comes first because front() is undefined on an empty view. "add" and "run"
  // already differ at 'a' and 'r'.
  return name.size() == word.size() && (name.empty() || (name.front() == word.front() && name == word));
}

}  // namespace

const Command* Command::find_subcommand(std::string_view word) const {
  // Name and aliases are tried together per subcommand, so an earlier one's alias wins over a
  // later one's name.
  for (const Command& sub : subcommands_) {
    if (same_name(sub.name_, word)) return &sub;
    for (std::string_view alias : sub.aliases()) {
      if (same_name(alias, word)) return &sub;
    }
  }
  return nullptr;
}

const Arg* Command::find_arg(std::string_view id) const {
  // An id is mostly a literal, and a relation names it by the same literal,
  // which the compiler stores once: the same address needs no compare.
  for (const Arg& arg : args()) {
    if (arg.id.size() == id.size() && (arg.id.data() == id.data() || arg.id == id)) return &arg;
  }
  return nullptr;
}

const Arg* Command::find_long(std::string_view long_name) const {
  // Positionals have an empty long name, so an empty search would return the first of them.
  if (long_name.empty()) return nullptr;
  std::span<const Arg> all = args();
  auto it = std::ranges::find(all, long_name, &Arg::long_name);
  return it == all.end() ? nullptr : &*it;
}

const Arg* Command::find_short(char short_name) const {
  // '\0' marks an argument without a short name and would match the first such argument.
  if (short_name == '\0') return nullptr;
  std::span<const Arg> all = args();
  auto it = std::ranges::find(all, short_name, &Arg::short_name);
  return it == all.end() ? nullptr : &*it;
}

bool ConfigFiles::may_set(const Arg& arg) const {
  if (arg.is_positional() || arg.id == option) return false;
  if (settable.empty()) return true;
  for (std::string_view id : settable) {
    if (id == arg.id) return true;
  }
  return false;
}

}  // namespace cli
