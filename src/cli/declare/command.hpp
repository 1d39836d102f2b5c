#pragma once
/// @file
/// Declaration of a command: its own arguments and its subcommands.
///
/// A command tree is plain data. Its vectors draw from a memory resource that
/// the caller chooses, so a tree that is built afresh for every parse can live
/// in a stack buffer; every text is a view (see arg.hpp).

#include <memory_resource>
#include <optional>
#include <span>
#include <string_view>
#include <vector>

#include "cli/base/types/borrowed_list.hpp"
#include "cli/declare/arg.hpp"
#include "cli/declare/command_layers.hpp"
#include "cli/declare/config_files.hpp"
#include "cli/declare/deprecation.hpp"

namespace cli {

/// The help texts and deprecations that only some commands declare, kept
/// apart so that a command without them carries one null pointer (and a
/// parse looks for deprecations only where that pointer is set).
struct HelpTexts {
  std::string_view long_about = {};  ///< shown by --help in place of the about text (-h keeps the short one)
  std::string_view after_help = {};  ///< shown at the end of its help page, such as examples
  /// Its arguments, values and aliases still accepted but on their way out (borrowed).
  std::span<const Deprecation> deprecations = {};
  /// A root's config files (borrowed); null: it reads none.
  const ConfigFiles* config_files = nullptr;
  /// A root's response files (borrowed); null: `@path` is a word like any other.
  const ResponseFiles* response_files = nullptr;
  /// A root's external subcommands (borrowed); null: it runs none.
  const ExternalSubcommands* external_subcommands = nullptr;
};

/// Everything a command declares but its subcommands, as one value, for a
/// grammar that works its declarations out at compile time: the lists are
/// borrowed (they must outlive the command, as every text does).
struct CommandDeclaration {
  std::string_view name;                           ///< the word that selects it
  std::string_view about;                          ///< its about text
  std::optional<std::string_view> version;         ///< its version, if any
  bool hidden = false;                             ///< left out of help and completion
  bool arg_required_else_help = false;             ///< nothing after its name shows its help
  bool subcommand_required = false;                ///< a parse that stops at it fails
  std::span<const std::string_view> aliases = {};  ///< other names: accepted, never shown
  std::span<const Arg> args = {};                  ///< its arguments
  std::span<const ArgGroup> groups = {};           ///< its argument groups
  const HelpTexts* help_texts = nullptr;           ///< its long about and after-help, if any (borrowed)
};

/// A command of a command tree: its name, texts and settings, its arguments,
/// argument groups and aliases, and its subcommands.
///
/// A subcommand declared in place, from `examples/crate.cpp`:
/// @snippet examples/crate.cpp crate-install
class Command {
 public:
  /// The memory the subcommands and owned lists draw from.
  using allocator_type = std::pmr::polymorphic_allocator<>;

  /// A command named `name`, declared by the calls below.
  explicit Command(std::string_view name, allocator_type alloc = {}) : name_(name), subcommands_(alloc) {}
  /// A command declared by `declaration` in one step, its lists borrowed.
  explicit Command(const CommandDeclaration& declaration, allocator_type alloc = {})
      : name_(declaration.name),
        about_(declaration.about),
        version_(declaration.version),
        hidden_(declaration.hidden),
        arg_required_else_help_(declaration.arg_required_else_help),
        subcommand_required_(declaration.subcommand_required),
        aliases_(declaration.aliases),
        args_(declaration.args),
        groups_(declaration.groups),
        help_texts_(declaration.help_texts),
        subcommands_(alloc) {}
  /// A copy of `other` in the memory of `alloc`; borrowed lists stay borrowed.
  Command(const Command& other, allocator_type alloc);
  /// Moves `other` into the memory of `alloc`, copying its lists when that is
  /// not `other`'s memory.
  Command(Command&& other, allocator_type alloc);
  /// A copy of `other` in the default memory resource.
  Command(const Command& other) : Command(other, allocator_type{}) {}
  /// Moves, keeping `other`'s memory.
  Command(Command&& other) noexcept = default;
  /// Copies `other` into this command's memory.
  Command& operator=(const Command& other);
  /// Moves `other` in, or copies it when its memory is not this command's.
  Command& operator=(Command&& other) noexcept;
  /// Frees the lists this command owns.
  ~Command() {
    if (aliases_.owns() || args_.owns() || groups_.owns()) release_lists();
  }

  /// @name Declaration
  /// In builder style: with_* sets a property, add_* appends to a list,
  /// borrow_* uses a list in place; each call returns this command.
  /// @{

  /// Its about text: first on its help page, and its line in its parent's.
  Command& with_about(std::string_view text) {
    about_ = text;
    return *this;
  }
  /// Its long about and after-help texts; like every text, they must outlive the command.
  Command& with_help_texts(const HelpTexts& texts) {
    help_texts_ = &texts;
    return *this;
  }
  /// Its version; a root with one offers -V/--version.
  Command& with_version(std::string_view text) {
    version_ = text;
    return *this;
  }
  /// Left out of help and completion, or with `on` false not.
  Command& with_hidden(bool on = true) {
    hidden_ = on;
    return *this;
  }
  /// With nothing after this command's name, show its help (as an error).
  Command& with_arg_required_else_help(bool on = true) {
    arg_required_else_help_ = on;
    return *this;
  }
  /// A parse that stops at this command without choosing a subcommand fails.
  Command& with_subcommand_required(bool on = true) {
    subcommand_required_ = on;
    return *this;
  }
  /// Another name for it: accepted, never shown.
  Command& add_alias(std::string_view name) {
    aliases_.push_back(name, get_allocator());
    return *this;
  }
  /// Appends `arg` to its arguments.
  Command& add_arg(const Arg& arg) {
    args_.push_back(arg, get_allocator());
    return *this;
  }
  /// Appends `args` to its arguments.
  Command& add_arg_list(std::span<const Arg> args) {
    args_.append(args, get_allocator());
    return *this;
  }
  /// Appends `group` to its argument groups.
  Command& add_group(const ArgGroup& group) {
    groups_.push_back(group, get_allocator());
    return *this;
  }
  /// Uses `args` (or `groups`, `aliases`) in place instead of copying them;
  /// like every text, they must outlive the command. A later add_arg() or
  /// add_group() copies them first.
  Command& borrow_args(std::span<const Arg> args) {
    args_.borrow(args, get_allocator());
    return *this;
  }
  /// Uses `groups` in place, as borrow_args() does.
  Command& borrow_groups(std::span<const ArgGroup> groups) {
    groups_.borrow(groups, get_allocator());
    return *this;
  }
  /// Uses `aliases` in place, as borrow_args() does.
  Command& borrow_aliases(std::span<const std::string_view> aliases) {
    aliases_.borrow(aliases, get_allocator());
    return *this;
  }
  /// Adds an empty subcommand that shares this tree's memory and returns it
  /// for declaration. The reference is valid until the next subcommand is added.
  Command& add_subcommand(std::string_view name) {
    return subcommands_.emplace_back(name);  // uses-allocator construction: shares this tree's memory
  }
  /// Adds a subcommand declared on its own, moved into this tree's memory (or
  /// copied, when it uses other memory), and returns it as added, like the
  /// overload above.
  Command& add_subcommand(Command sub);
  /// Adds a subcommand declared by `declaration` in one step (see
  /// CommandDeclaration), sharing this tree's memory, and returns it.
  Command& add_subcommand(const CommandDeclaration& declaration) {
    return subcommands_.emplace_back(declaration);  // uses-allocator construction: shares this tree's memory
  }
  /// Reserve room, when the number of entries is known up front.
  Command& reserve(std::size_t args, std::size_t subcommands);
  /// @}

  /// Its name, the word that selects it.
  [[nodiscard]] std::string_view name() const { return name_; }
  /// Its about text.
  [[nodiscard]] std::string_view about() const { return about_; }
  /// Its long about text; empty when none is declared.
  [[nodiscard]] std::string_view long_about() const {
    return help_texts_ != nullptr ? help_texts_->long_about : std::string_view{};
  }
  /// The text at the end of its help page; empty when none is declared.
  [[nodiscard]] std::string_view after_help() const {
    return help_texts_ != nullptr ? help_texts_->after_help : std::string_view{};
  }
  /// The config files a root reads; null when it reads none.
  [[nodiscard]] const ConfigFiles* config_files() const {
    return help_texts_ != nullptr ? help_texts_->config_files : nullptr;
  }
  /// What it marks as deprecated; empty when it marks nothing.
  [[nodiscard]] std::span<const Deprecation> deprecations() const {
    return help_texts_ != nullptr ? help_texts_->deprecations : std::span<const Deprecation>{};
  }
  /// Its version, if one is declared.
  [[nodiscard]] std::optional<std::string_view> version() const { return version_; }
  /// Whether it is left out of help and completion.
  [[nodiscard]] bool is_hidden() const { return hidden_; }
  /// Whether nothing after its name shows its help.
  [[nodiscard]] bool is_arg_required_else_help() const { return arg_required_else_help_; }
  /// Whether a parse that stops at it fails.
  [[nodiscard]] bool is_subcommand_required() const { return subcommand_required_; }
  /// The response files a root reads; null when it reads none.
  [[nodiscard]] const ResponseFiles* response_files() const {
    return help_texts_ != nullptr ? help_texts_->response_files : nullptr;
  }
  /// The external subcommands a root runs; null when it runs none.
  [[nodiscard]] const ExternalSubcommands* external_subcommands() const {
    return help_texts_ != nullptr ? help_texts_->external_subcommands : nullptr;
  }
  /// Its aliases, in declaration order.
  [[nodiscard]] std::span<const std::string_view> aliases() const { return aliases_.view(); }
  /// Its arguments, in declaration order.
  [[nodiscard]] std::span<const Arg> args() const { return args_.view(); }
  /// Its argument groups, in declaration order.
  [[nodiscard]] std::span<const ArgGroup> groups() const { return groups_.view(); }
  /// Its subcommands, in declaration order, hidden ones included.
  [[nodiscard]] std::span<const Command> subcommands() const { return subcommands_; }
  /// Whether it declares any subcommand.
  [[nodiscard]] bool has_subcommands() const { return !subcommands_.empty(); }
  /// The memory its subcommands and owned lists draw from.
  [[nodiscard]] allocator_type get_allocator() const { return subcommands_.get_allocator(); }

  /// @name Lookups
  /// Each gives null when nothing matches.
  /// @{

  /// The subcommand `word` names. A subcommand is found by its name or any
  /// alias, byte for byte; hidden ones included.
  [[nodiscard]] const Command* find_subcommand(std::string_view word) const;
  /// The argument with id `id`.
  [[nodiscard]] const Arg* find_arg(std::string_view id) const;
  /// The argument with long name `long_name` (without "--"; never an empty one).
  [[nodiscard]] const Arg* find_long(std::string_view long_name) const;
  /// The argument with short name `short_name` (never '\0').
  [[nodiscard]] const Arg* find_short(char short_name) const;
  /// @}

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
  const HelpTexts* help_texts_ = nullptr;
  std::pmr::vector<Command> subcommands_;  // also holds the allocator of the lists above
};

}  // namespace cli
