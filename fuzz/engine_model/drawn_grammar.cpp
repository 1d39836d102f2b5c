#include "engine_model/drawn_grammar.hpp"

#include <algorithm>
#include <array>

namespace engine_model {

namespace {

// Pools small enough that names collide with each other and with values.
constexpr std::array<std::string_view, 6> kLongNames = {"name", "all", "count", "path", "x", "dry-run"};
constexpr std::array<char, 6> kShortNames = {'a', 'c', 'm', 'n', 'x', 'v'};
constexpr std::array<std::string_view, 6> kSubcommandNames = {"run", "rm", "list", "x", "all", "name"};
constexpr std::array<std::string_view, 3> kAliases = {"r", "ls", "del"};

// Values each kind accepts, for defaults.
std::string draw_default(Draw& draw, Kind kind) {
  switch (kind) {
    case Kind::Text: {
      constexpr std::array<std::string_view, 4> texts = {"x", "", "a b", "\xc3\xa9"};
      return std::string(texts[draw.below(texts.size())]);
    }
    case Kind::Path: {
      constexpr std::array<std::string_view, 3> paths = {"out.txt", "-", "\xff"};
      return std::string(paths[draw.below(paths.size())]);
    }
    case Kind::U64:
    case Kind::U32: {
      constexpr std::array<std::string_view, 4> numbers = {"0", "7", "+007", "4294967295"};
      return std::string(numbers[draw.below(numbers.size())]);
    }
    case Kind::Flag: break;
  }
  return {};
}

template <class T>
bool used(const std::vector<T>& taken, const T& value) {
  return std::find(taken.begin(), taken.end(), value) != taken.end();
}

void draw_args(Draw& draw, CommandSpec& command) {
  const std::size_t named = draw.below(5);
  std::vector<std::string> longs;
  std::vector<char> shorts;
  for (std::size_t n = 0; n < named; ++n) {
    ArgSpec arg;
    arg.id = "o" + std::to_string(n);
    const std::size_t names = draw.below(3);  // long, short, both
    if (names != 1) {
      const std::string name(kLongNames[draw.below(kLongNames.size())]);
      if (used(longs, name)) continue;
      arg.long_name = name;
      longs.push_back(name);
    }
    if (names != 0) {
      const char name = kShortNames[draw.below(kShortNames.size())];
      // The root's -V is the version's only when the root has one; no pool name is V or h.
      if (used(shorts, name)) {
        if (arg.long_name.empty()) continue;
      } else {
        arg.short_name = name;
        shorts.push_back(name);
      }
    }
    arg.kind = static_cast<Kind>(draw.below(5));
    if (arg.kind != Kind::Flag) {
      if (draw.chance(20)) {
        arg.required = true;
      } else if (draw.chance(30)) {
        arg.default_value = draw_default(draw, arg.kind);
      }
    }
    command.args.push_back(std::move(arg));
  }
  const std::size_t positionals = draw.below(4);
  bool optional_seen = false;
  for (std::size_t n = 0; n < positionals; ++n) {
    ArgSpec arg;
    arg.id = "p" + std::to_string(n);
    const bool last = n + 1 == positionals;
    arg.trailing = last && draw.chance(30);
    arg.kind = arg.trailing ? Kind::Text : static_cast<Kind>(draw.below(4));
    arg.required = !optional_seen && draw.chance(50);
    if (!arg.required) {
      optional_seen = true;
      if (!arg.trailing && draw.chance(30)) arg.default_value = draw_default(draw, arg.kind);
    }
    command.args.push_back(std::move(arg));
  }
  // Conflicts among the arguments, one way.
  for (ArgSpec& arg : command.args) {
    if (command.args.size() < 2 || !draw.chance(15)) continue;
    const ArgSpec& other = command.args[draw.below(command.args.size())];
    if (other.id != arg.id) arg.conflicts.push_back(other.id);
  }
  // At most one group, of two or three members.
  if (command.args.size() >= 2 && draw.chance(25)) {
    GroupSpec group;
    group.id = "g";
    group.multiple = draw.chance(50);
    group.required = draw.chance(40);
    for (const ArgSpec& arg : command.args) {
      if (group.members.size() < 3 && draw.chance(50)) group.members.push_back(arg.id);
    }
    const bool required_member = std::any_of(group.members.begin(), group.members.end(),
                                             [&](const std::string& id) { return command.find_arg(id)->required; });
    if (!group.multiple && required_member && group.members.size() > 1) group.multiple = true;
    if (!group.members.empty()) command.groups.push_back(std::move(group));
  }
}

void draw_command(Draw& draw, CommandSpec& command, std::size_t depth) {
  draw_args(draw, command);
  const std::size_t subcommands = depth < 2 ? draw.below(depth == 0 ? 4 : 3) : 0;
  std::vector<std::string> words;
  for (std::size_t n = 0; n < subcommands; ++n) {
    CommandSpec sub;
    sub.name = std::string(kSubcommandNames[draw.below(kSubcommandNames.size())]);
    if (used(words, sub.name)) continue;
    words.push_back(sub.name);
    if (draw.chance(25)) {
      const std::string alias(kAliases[draw.below(kAliases.size())]);
      if (!used(words, alias)) {
        sub.aliases.push_back(alias);
        words.push_back(alias);
      }
    }
    sub.hidden = draw.chance(10);
    draw_command(draw, sub, depth + 1);
    command.subcommands.push_back(std::move(sub));
  }
  if (!command.subcommands.empty()) command.subcommand_required = draw.chance(50);
  command.arg_required_else_help = draw.chance(20);
}

}  // namespace

const ArgSpec* CommandSpec::find_long(std::string_view long_name) const {
  for (const ArgSpec& arg : args) {
    if (!arg.long_name.empty() && arg.long_name == long_name) return &arg;
  }
  return nullptr;
}

const ArgSpec* CommandSpec::find_short(char short_name) const {
  for (const ArgSpec& arg : args) {
    if (arg.short_name != '\0' && arg.short_name == short_name) return &arg;
  }
  return nullptr;
}

const ArgSpec* CommandSpec::find_arg(std::string_view id) const {
  for (const ArgSpec& arg : args) {
    if (arg.id == id) return &arg;
  }
  return nullptr;
}

const CommandSpec* CommandSpec::find_subcommand(std::string_view word) const {
  for (const CommandSpec& sub : subcommands) {
    if (sub.name == word || std::find(sub.aliases.begin(), sub.aliases.end(), word) != sub.aliases.end()) return &sub;
  }
  return nullptr;
}

CommandSpec draw_grammar(Draw& draw) {
  CommandSpec root;
  root.name = "tool";
  if (draw.chance(50)) root.version = "1.0";
  draw_command(draw, root, 0);
  return root;
}

std::vector<std::string> draw_words(Draw& draw, const CommandSpec& root) {
  // Every name of the tree, then words of every shape.
  std::vector<std::string> pool = {"--",        "-",  "help", "--help", "-h",         "-V",
                                   "--version", "7",  "x",    "",       "-3",         "+5",
                                   "--zz",      "-z", "zz",   "\xff",   "4294967296", "18446744073709551616"};
  std::vector<const CommandSpec*> stack = {&root};
  while (!stack.empty()) {
    const CommandSpec* command = stack.back();
    stack.pop_back();
    for (const CommandSpec& sub : command->subcommands) {
      pool.push_back(sub.name);
      for (const std::string& alias : sub.aliases) pool.push_back(alias);
      stack.push_back(&sub);
    }
    for (const ArgSpec& arg : command->args) {
      if (!arg.long_name.empty()) {
        pool.push_back("--" + arg.long_name);
        pool.push_back("--" + arg.long_name + "=7");
        pool.push_back("--" + arg.long_name + "=");
        pool.push_back("--" + arg.long_name + "=x=y");
      }
      if (arg.short_name != '\0') {
        pool.push_back(std::string("-") + arg.short_name);
        pool.push_back(std::string("-") + arg.short_name + "7");
        pool.push_back(std::string("-") + arg.short_name + "=x");
        pool.push_back(std::string("-") + arg.short_name + arg.short_name);
      }
    }
  }
  std::vector<std::string> words = {"tool"};
  const std::size_t count = draw.below(13);
  for (std::size_t n = 0; n < count && !draw.exhausted(); ++n) {
    std::string word = pool[draw.below(pool.size())];
    // Now and then two pool words glued into a short cluster: "-a" "-c" gives "-ac".
    if (word.size() == 2 && word[0] == '-' && word[1] != '-' && draw.chance(20)) {
      const std::string& other = pool[draw.below(pool.size())];
      if (other.size() >= 2 && other[0] == '-' && other[1] != '-') word += other.substr(1);
    }
    words.push_back(std::move(word));
  }
  return words;
}

namespace {

cli::ValueKind to_engine(Kind kind) {
  switch (kind) {
    case Kind::Text: return cli::ValueKind::Text;
    case Kind::Path: return cli::ValueKind::Path;
    case Kind::U64: return cli::ValueKind::U64;
    case Kind::U32: return cli::ValueKind::U32;
    case Kind::Flag: return cli::ValueKind::Flag;
  }
  return cli::ValueKind::Text;
}

void declare_into(const CommandSpec& spec, cli::Command& command) {
  command.with_hidden(spec.hidden)
      .with_subcommand_required(spec.subcommand_required)
      .with_arg_required_else_help(spec.arg_required_else_help);
  if (spec.version) command.with_version(*spec.version);
  for (const std::string& alias : spec.aliases) command.add_alias(alias);
  for (const ArgSpec& arg : spec.args) {
    cli::Arg declared =
        arg.positional() ? cli::Arg::positional(arg.id, {}) : cli::Arg::option(arg.id, arg.long_name, {});
    declared.with_kind(to_engine(arg.kind)).with_required(arg.required).with_trailing(arg.trailing);
    if (arg.short_name != '\0') declared.with_short(arg.short_name);
    if (arg.default_value) declared.with_default(*arg.default_value);
    arg.conflict_views.assign(arg.conflicts.begin(), arg.conflicts.end());
    declared.with_conflicts(arg.conflict_views);
    command.add_arg(declared);
  }
  for (const GroupSpec& group : spec.groups) {
    group.member_views.assign(group.members.begin(), group.members.end());
    command.add_group(
        cli::ArgGroup::of(group.id, group.member_views).with_multiple(group.multiple).with_required(group.required));
  }
  for (const CommandSpec& sub : spec.subcommands) declare_into(sub, command.add_subcommand(sub.name));
}

}  // namespace

cli::Command declare(const CommandSpec& spec) {
  cli::Command root(spec.name);
  declare_into(spec, root);
  return root;
}

std::string describe(const CommandSpec& spec, std::size_t depth) {
  static constexpr std::array<std::string_view, 5> kinds = {"text", "path", "u64", "u32", "flag"};
  std::string out(2 * depth, ' ');
  out += spec.name;
  for (const std::string& alias : spec.aliases) out += " (alias " + alias + ")";
  if (spec.hidden) out += " hidden";
  if (spec.version) out += " version";
  if (spec.subcommand_required) out += " subcommand-required";
  if (spec.arg_required_else_help) out += " empty-shows-help";
  out += ":";
  for (const ArgSpec& arg : spec.args) {
    out += " [" + arg.id;
    if (!arg.long_name.empty()) out += " --" + arg.long_name;
    if (arg.short_name != '\0') out += std::string(" -") + arg.short_name;
    out += " " + std::string(kinds[static_cast<std::size_t>(arg.kind)]);
    if (arg.required) out += " required";
    if (arg.trailing) out += " trailing";
    if (arg.default_value) out += " default='" + *arg.default_value + "'";
    for (const std::string& other : arg.conflicts) out += " conflicts:" + other;
    out += "]";
  }
  for (const GroupSpec& group : spec.groups) {
    out += " {group";
    for (const std::string& member : group.members) out += " " + member;
    if (group.required) out += " required";
    if (!group.multiple) out += " at-most-one";
    out += "}";
  }
  out += "\n";
  for (const CommandSpec& sub : spec.subcommands) out += describe(sub, depth + 1);
  return out;
}

}  // namespace engine_model
