// A command's own storage: lists it borrows stay views of the caller's
// arrays, lists it owns are copied into the memory of the copy, and every
// copy, move and assignment leaves both sides whole.

#include "cli/declare/command.hpp"

#include <gtest/gtest.h>

#include <array>
#include <cstddef>
#include <memory_resource>
#include <optional>
#include <string_view>
#include <vector>

namespace {

using cli::Arg;
using cli::Command;

constexpr std::array<Arg, 2> borrowed_args{Arg::flag("a"), Arg::flag("b")};

std::vector<std::string_view> ids_of(const Command& command) {
  std::vector<std::string_view> ids;
  for (const Arg& arg : command.args()) ids.push_back(arg.id);
  return ids;
}

constexpr std::array<std::string_view, 6> owned_ids = {"x1", "x2", "x3", "x4", "x5", "x6"};

// A command that owns its arguments (grown one by one, past the first block)
// and its aliases, with a subcommand that borrows.
Command owning(Command::allocator_type alloc) {
  Command command("own", alloc);
  for (std::string_view id : owned_ids) command.add_arg(Arg::flag(id));
  command.add_alias("o").add_alias("ow");
  command.add_subcommand("sub").borrow_args(borrowed_args);
  return command;
}

void expect_whole(const Command& command) {
  EXPECT_EQ(ids_of(command), std::vector<std::string_view>(owned_ids.begin(), owned_ids.end()));
  ASSERT_EQ(command.aliases().size(), 2U);
  EXPECT_EQ(command.aliases()[1], "ow");
  ASSERT_EQ(command.subcommands().size(), 1U);
  EXPECT_EQ(command.subcommands()[0].args().data(), borrowed_args.data()) << "a borrowed list stays a view";
}

TEST(CommandStorage, CopiesOwnWhatTheOriginalOwns) {
  std::pmr::monotonic_buffer_resource first;
  std::pmr::monotonic_buffer_resource second;
  Command original = owning(&first);
  const Command copy(original, &second);
  expect_whole(copy);
  EXPECT_NE(copy.args().data(), original.args().data());
  original.add_arg(Arg::flag("x7"));  // the original grows; the copy does not
  expect_whole(copy);
}

TEST(CommandStorage, MovesAndAssignmentsKeepEveryEntry) {
  std::pmr::monotonic_buffer_resource first;
  std::pmr::monotonic_buffer_resource second;
  Command moved(owning(&first));
  expect_whole(moved);
  const Command moved_across(std::move(moved), &second);  // another memory: a copy
  expect_whole(moved_across);

  Command assigned("other", &second);
  assigned.add_arg(Arg::flag("z"));
  assigned = moved_across;
  expect_whole(assigned);
  Command move_assigned("other", &second);
  move_assigned = std::move(assigned);  // the same memory: taken over
  expect_whole(move_assigned);
  Command across("other", &first);
  across = Command(move_assigned, &second);  // another memory: copied
  expect_whole(across);
}

// Adding to a borrowed list copies the borrowed entries first; the array itself is never written.
TEST(CommandStorage, AddingToABorrowedListCopiesItFirst) {
  Command command("c");
  command.borrow_args(borrowed_args).add_arg(Arg::flag("c"));
  EXPECT_EQ(ids_of(command), (std::vector<std::string_view>{"a", "b", "c"}));
  EXPECT_NE(command.args().data(), borrowed_args.data());
  EXPECT_EQ(borrowed_args[1].id, "b");
}

// A subcommand declared on its own joins the tree in the tree's memory, owned
// lists copied and borrowed ones still views, and is returned as added.
TEST(CommandStorage, ASubcommandDeclaredApartJoinsTheTreesMemory) {
  std::pmr::monotonic_buffer_resource apart;
  std::pmr::monotonic_buffer_resource tree;
  Command root("root", &tree);
  Command& added = root.add_subcommand(owning(&apart));
  ASSERT_EQ(root.subcommands().size(), 1U);
  EXPECT_EQ(&added, root.subcommands().data());
  EXPECT_EQ(added.get_allocator(), Command::allocator_type(&tree));
  expect_whole(added);
  added.add_subcommand(Command("nested")).add_alias("n");
  ASSERT_EQ(added.subcommands().size(), 2U);
  EXPECT_EQ(added.find_subcommand("n"), &added.subcommands()[1]);
}

// A declaration in one value gives the command that the calls one by one
// give: every setting, the lists borrowed in place, the tree's memory; and a
// later addition copies a borrowed list first, as for any borrowed list.
TEST(CommandStorage, ADeclarationInOneValueDeclaresWhatTheCallsDo) {
  static constexpr std::array<std::string_view, 1> aliases{"a"};
  static constexpr std::array<cli::ArgGroup, 1> groups{cli::ArgGroup::of("g")};
  cli::CommandDeclaration declaration;
  declaration.name = "sub";
  declaration.about = "About";
  declaration.version = "1.0";
  declaration.hidden = true;
  declaration.arg_required_else_help = true;
  declaration.subcommand_required = true;
  declaration.aliases = aliases;
  declaration.args = borrowed_args;
  declaration.groups = groups;

  std::pmr::monotonic_buffer_resource memory;
  Command root("root", &memory);
  const Command* added = &root.add_subcommand(declaration);
  EXPECT_EQ(added, root.subcommands().data());
  Command& stepwise = root.add_subcommand("sub");
  stepwise.with_about("About")
      .with_version("1.0")
      .with_hidden()
      .with_arg_required_else_help()
      .with_subcommand_required();
  stepwise.borrow_aliases(aliases).borrow_args(borrowed_args).borrow_groups(groups);

  for (const Command* command : std::array<const Command*, 2>{&root.subcommands()[0], &stepwise}) {
    EXPECT_EQ(command->name(), "sub");
    EXPECT_EQ(command->about(), "About");
    EXPECT_EQ(command->version(), std::optional<std::string_view>("1.0"));
    EXPECT_TRUE(command->is_hidden());
    EXPECT_TRUE(command->is_arg_required_else_help());
    EXPECT_TRUE(command->is_subcommand_required());
    EXPECT_EQ(command->aliases().data(), aliases.data());
    EXPECT_EQ(command->args().data(), borrowed_args.data());
    EXPECT_EQ(command->groups().data(), groups.data());
    EXPECT_EQ(command->get_allocator(), Command::allocator_type(&memory));
  }
}

}  // namespace
