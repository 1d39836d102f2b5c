/*
 * Builds a tree of commands and answers name lookups in it. A node's lists take the allocator
 * given to its constructor, and a child added later gets its own from the parent's list, so the
 * tree shares one source of memory. The lookups return a pointer into those lists, or null when
 * nothing matches. Adding to a list may move its elements, so finish building before keeping such
 * pointers.
 */
#include "cli/command.hpp"

#include <algorithm>

namespace cli {

Command::Command(std::string_view name, allocator_type alloc)
    : name_(name), aliases_(alloc), args_(alloc), groups_(alloc), subcommands_(alloc) {}

Command::Command(const Command& other, allocator_type alloc)
    : name_(other.name_),
      about_(other.about_),
      version_(other.version_),
      hidden_(other.hidden_),
      arg_required_else_help_(other.arg_required_else_help_),
      subcommand_required_(other.subcommand_required_),
      aliases_(other.aliases_, alloc),
      args_(other.args_, alloc),
      groups_(other.groups_, alloc),
      subcommands_(other.subcommands_, alloc) {}

// With equal allocators the lists' storage is taken over; otherwise their elements are moved one
// by one into memory from `alloc`.
Command::Command(Command&& other, allocator_type alloc)
    : name_(other.name_),
      about_(other.about_),
      version_(other.version_),
      hidden_(other.hidden_),
      arg_required_else_help_(other.arg_required_else_help_),
      subcommand_required_(other.subcommand_required_),
      aliases_(std::move(other.aliases_), alloc),
      args_(std::move(other.args_), alloc),
      groups_(std::move(other.groups_), alloc),
      subcommands_(std::move(other.subcommands_), alloc) {}

// A later addition may reallocate the list and invalidate the returned reference, unless reserve()
// made room for it.
Command& Command::add_subcommand(std::string_view name) {
  return subcommands_.emplace_back(name);  // uses-allocator construction: shares this tree's memory
}

Command& Command::subcommand(Command sub) {
  subcommands_.push_back(std::move(sub));
  return *this;
}

Command& Command::reserve(std::size_t args, std::size_t subcommands) {
  if (args > 0) args_.reserve(args);
  subcommands_.reserve(subcommands);
  return *this;
}

const Command* Command::find_subcommand(std::string_view word) const {
  // Looks at direct children only, hidden ones included; the first match wins.
  for (const Command& sub : subcommands_) {
    if (sub.name_ == word || std::ranges::find(sub.aliases(), word) != sub.aliases().end()) return &sub;
  }
  return nullptr;
}

const Arg* Command::find_arg(std::string_view id) const {
  std::span<const Arg> all = args();
  auto it = std::ranges::find(all, id, &Arg::id);
  return it == all.end() ? nullptr : &*it;
}

const Arg* Command::find_long(std::string_view long_name) const {
  // An argument without a long name holds an empty one, which an empty query would match.
  if (long_name.empty()) return nullptr;
  std::span<const Arg> all = args();
  auto it = std::ranges::find(all, long_name, &Arg::long_name);
  return it == all.end() ? nullptr : &*it;
}

const Arg* Command::find_short(char short_name) const {
  if (short_name == '\0') return nullptr;
  std::span<const Arg> all = args();
  auto it = std::ranges::find(all, short_name, &Arg::short_name);
  return it == all.end() ? nullptr : &*it;
}

}  // namespace cli
