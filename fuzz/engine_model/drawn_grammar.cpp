/*
 * Draws a random command tree, environment variables and a command line from one stream of
 * choices, and turns the same tree into a cli::Command and into readable text. draw_grammar comes
 * first, because draw_words mines the finished tree for names and values; draw_environment needs
 * only the shared variable names. Each command draws its arguments before its subcommands, since
 * the names of its global arguments are barred further down. All functions that draw advance the
 * same Draw, so adding, dropping or reordering a draw changes what every later one yields. declare
 * leaves helper views inside the drawn tree, which should therefore stay alive and unchanged while
 * the declared command is in use.
 */
#include "engine_model/drawn_grammar.hpp"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>

#include "engine_model/engine_model.hpp"

namespace engine_model {

namespace {

// Pools small enough that names collide with each other and with values.
constexpr std::array<std::string_view, 7> long_names = {"name", "all", "count", "path", "x", "dry-run", "no-all"};
constexpr std::array<char, 6> short_names = {'a', 'c', 'm', 'n', 'x', 'v'};
constexpr std::array<std::string_view, 6> subcommand_names = {"run", "rm", "list", "x", "all", "name"};
constexpr std::array<std::string_view, 3> alias_names = {"r", "ls", "del"};
// Used both for the arguments' env names and by draw_environment, so a variable that is set can
// reach an argument. With three names, several arguments may share one.
constexpr std::array<std::string_view, 3> variable_names = {"E1", "E2", "E3"};

// Words of each kind, valid or nearly so, for defaults, possible values,
// conditions and the environment; the model filters out those refused.
std::vector<std::string_view> words_of(Kind kind) {
  switch (kind) {
    case Kind::Text: return {"x", "", "a b", "\xc3\xa9", "GET", "a,b"};
    case Kind::Path: return {"out.txt", "-", "\xff", "a,b"};
    case Kind::U64:
    case Kind::U32: return {"0", "7", "+007", "4294967295", "1,2", "65536", "18446744073709551615"};
    case Kind::I32:
    case Kind::I64: return {"0", "-3", "+7", "-2147483648", "10", "-1,2", "-0", "2147483647"};
    case Kind::F64: return {"0.5", "-1e3", "2.5", "-0", ".5", "10", "1E1", "-2.5E-1"};
    case Kind::Flag: return {"true", "false"};
  }
  // Reached only by a value outside the enumeration. The callers index into the result, so each
  // kind above needs at least one word.
  return {};
}

template <class T>
bool used(const std::vector<T>& taken, const T& value) {
  return std::find(taken.begin(), taken.end(), value) != taken.end();
}

// A word of `kind` that `arg` accepts, if the draw finds one.
std::optional<std::string> draw_accepted(Draw& draw, const DrawnArg& arg) {
  // One word is drawn and there is no second try, so a refused word means no result. The rules of
  // the argument must be set beforehand, because accepts is asked about the argument as it stands
  // now.
  const std::vector<std::string_view> pool = words_of(arg.kind);
  std::string word(pool[draw.below(pool.size())]);
  std::string canonical;
  if (arg.kind != Kind::Flag && accepts(arg, word, canonical)) return word;
  // Both flag words, "true" and "false", are returned without asking accepts.
  if (arg.kind == Kind::Flag) return word;
  return std::nullopt;
}

void draw_range(Draw& draw, DrawnArg& arg) {
  if (arg.kind == Kind::F64) {
    // The lower end comes from the first two entries and the upper end from the last two, so the
    // range cannot be empty: the narrowest is 0.5 to 2.5. Either end may also stay open.
    constexpr std::array<double, 4> ends = {-1.5, 0.5, 2.5, 10};
    if (draw.chance(50)) arg.range.min_real = ends[draw.below(2)];
    if (draw.chance(50)) arg.range.max_real = ends[2 + draw.below(2)];
    return;
  }
  // Split like the real ends: the minimum is -5, 0 or 1 and the maximum 10 or 65535, so the
  // minimum stays below the maximum. The table must remain sorted with this split for that to
  // hold.
  constexpr std::array<std::int64_t, 5> ends = {-5, 0, 1, 10, 65535};
  if (draw.chance(50)) arg.range.min_whole = ends[draw.below(3)];
  if (draw.chance(50)) arg.range.max_whole = ends[3 + draw.below(2)];
}

// The kind and value rules of an argument that takes values.
void draw_value_rules(Draw& draw, DrawnArg& arg) {
  const bool number = arg.kind != Kind::Text && arg.kind != Kind::Path;
  // The range is drawn before the choices, so that accepts sees it when it judges each possible
  // choice below.
  if (number && draw.chance(30)) draw_range(draw, arg);
  if (draw.chance(20)) {
    const std::vector<std::string_view> pool = words_of(arg.kind);
    for (std::string_view word : pool) {
      std::string canonical;
      if (!word.empty() && !used(arg.choices, std::string(word)) && draw.chance(50) &&
          accepts(arg, std::string(word), canonical)) {
        arg.choices.emplace_back(word);
      }
    }
  }
}

constexpr std::array<Kind, 8> all_kinds = {Kind::Text, Kind::Path, Kind::U64, Kind::U32,
                                           Kind::Flag, Kind::I32,  Kind::I64, Kind::F64};

// Adds at most one named argument. A name clash can end the function early, so the command may get
// fewer arguments than were asked for. longs and shorts collect the names of this command, while
// the taken lists hold those of global arguments above it.
void draw_named(Draw& draw, DrawnCommand& command, const std::vector<std::string>& taken_longs,
                const std::vector<char>& taken_shorts, std::size_t n, std::vector<std::string>& longs,
                std::vector<char>& shorts) {
  DrawnArg arg;
  // The number is that of the attempt, not the position in args: if the second attempt is given
  // up, the ids run o0, o2.
  arg.id = "o" + std::to_string(n);
  const std::size_t names = draw.below(3);  // long, short, both
  // 0 draws a long name only, 1 a short name only and 2 both, so each argument that is kept has at
  // least one of them.
  if (names != 1) {
    const std::string name(long_names[draw.below(long_names.size())]);
    if (used(longs, name) || used(taken_longs, name)) return;
    arg.long_name = name;
    longs.push_back(name);
  }
  if (names != 0) {
    const char name = short_names[draw.below(short_names.size())];
    // The root's -V is the version's only when the root has one; no pool name is V or h.
    if (used(shorts, name) || used(taken_shorts, name)) {
      // A clash of the short name drops the argument only when it has no long name; otherwise it
      // goes on under the long name alone.
      if (arg.long_name.empty()) return;
    } else {
      arg.short_name = name;
      shorts.push_back(name);
    }
  }
  arg.kind = all_kinds[draw.below(all_kinds.size())];
  // Ten outcomes are shared out by kind. For a flag, 0 and 1 give a negation, 2 last-wins, 3 and 4
  // a counter; for other kinds 0 to 2 collect and 3 is last-wins. The rest keep the default repeat
  // rule.
  const std::size_t action = draw.below(10);
  if (arg.kind == Kind::Flag) {
    if (action < 2) {
      // The long name "all" gives "no-all", which is itself in the pool of long names, so a clash
      // can arise; draw_args settles it once all names are known. With a short name only, the id
      // is used, as in "no-o1".
      arg.negation = "no-" + (arg.long_name.empty() ? arg.id : arg.long_name);
      arg.repeat = Repeat::LastWins;
      if (draw.chance(50)) arg.default_value = draw.chance(50) ? "true" : "false";
    } else if (action < 3) {
      arg.repeat = Repeat::LastWins;
    } else if (action < 5) {
      // A counter stops being a flag here: its value is a number that starts at zero, and the
      // branch for value rules is skipped.
      arg.kind = Kind::U64;
      arg.repeat = Repeat::Count;
      arg.default_value = "0";
    }
  } else {
    if (action < 3) {
      arg.repeat = Repeat::Collect;
      if (draw.chance(50)) arg.delimiter = ',';
    } else if (action < 4) {
      arg.repeat = Repeat::LastWins;
    }
    // This has to precede the default, which draw_accepted checks against the range and choices
    // set here.
    draw_value_rules(draw, arg);
    // Required and default exclude each other: a default is tried only when the argument is not
    // required, and may still come out empty.
    if (draw.chance(20)) {
      arg.required = true;
    } else if (draw.chance(30)) {
      arg.default_value = draw_accepted(draw, arg);
    }
  }
  arg.global = draw.chance(25);
  command.args.push_back(std::move(arg));
}

void draw_args(Draw& draw, DrawnCommand& command, const std::vector<std::string>& taken_longs,
               const std::vector<char>& taken_shorts) {
  const std::size_t named = draw.below(5);
  std::vector<std::string> longs;
  std::vector<char> shorts;
  // The loop must finish before negations are checked, because a later argument may take the long
  // name that an earlier negation uses.
  for (std::size_t n = 0; n < named; ++n) draw_named(draw, command, taken_longs, taken_shorts, n, longs, shorts);
  // A negation may take no long name of this command, nor another negation.
  for (DrawnArg& arg : command.args) {
    if (arg.negation.empty()) continue;
    // With "--all" negated as "no-all" and another argument named "no-all", the negation gives
    // way. The count includes the argument itself, hence more than one.
    const bool clash = used(longs, arg.negation) ||
                       std::count_if(command.args.begin(), command.args.end(),
                                     [&](const DrawnArg& other) { return other.negation == arg.negation; }) > 1;
    if (clash) {
      // Without its negation the argument falls back to a plain flag, so the repeat rule and the
      // default that came with the negation go too.
      arg.negation.clear();
      arg.repeat = Repeat::Refuse;
      arg.default_value.reset();
    }
  }
  const std::size_t positionals = draw.below(4);
  bool optional_seen = false;
  for (std::size_t n = 0; n < positionals; ++n) {
    DrawnArg arg;
    arg.id = "p" + std::to_string(n);
    // Only the last positional may take several words, as trailing or as a list; one placed
    // earlier would leave the words of those after it undecided.
    const bool last = n + 1 == positionals;
    if (last && draw.chance(40)) {
      if (draw.chance(50)) {
        arg.trailing = true;
      } else {
        arg.list = true;
      }
    }
    arg.kind = all_kinds[draw.below(all_kinds.size())];
    // A positional is not a flag, so that kind becomes text. The next line makes text more
    // frequent still.
    if (arg.kind == Kind::Flag) arg.kind = Kind::Text;
    if (draw.chance(60)) arg.kind = Kind::Text;
    draw_value_rules(draw, arg);
    // Once a positional is optional, all later ones are too: if p0 is optional, p1 and p2 cannot
    // be required. The test short-circuits, so no choice is used up after that point.
    arg.required = !optional_seen && draw.chance(50);
    if (!arg.required) {
      optional_seen = true;
      // A trailing positional gets no default, while a list may have one.
      if (!arg.trailing && draw.chance(30)) arg.default_value = draw_accepted(draw, arg);
    }
    command.args.push_back(std::move(arg));
  }
  // Environment variables, conflicts, needs, required-unless and conditional defaults among the arguments.
  for (DrawnArg& arg : command.args) {
    if (draw.chance(20)) arg.env = std::string(variable_names[draw.below(variable_names.size())]);
    if (command.args.size() < 2) continue;
    // Values 4 and 5 leave the argument without a relation, as does drawing the argument itself
    // below. Relations are stored by id and may point forwards or backwards in args.
    const std::size_t relation = draw.below(6);
    const DrawnArg& other = command.args[draw.below(command.args.size())];
    if (other.id == arg.id) continue;
    if (relation == 0) {
      arg.conflicts.push_back(other.id);
    } else if (relation == 1) {
      arg.needs.push_back(other.id);
    } else if (relation == 2 && !arg.required) {
      arg.required_unless.push_back(other.id);
    } else if (relation == 3 && !arg.required) {
      // Now and then a condition on a flag, whose words are "true" and "false".
      const DrawnArg* looked_at = &other;
      if (draw.chance(50)) {
        // There is no break, so the last flag other than arg wins; if there is none, the argument
        // first drawn stays.
        for (const DrawnArg& flag : command.args) {
          if (flag.kind == Kind::Flag && flag.id != arg.id) looked_at = &flag;
        }
      }
      DrawnCondition rule{looked_at->id, std::nullopt, {}};
      if (draw.chance(70)) {
        // The condition's word must suit the argument looked at, while the value below must suit
        // the one receiving the default. If either draw fails, the whole rule is dropped.
        rule.when = draw_accepted(draw, *looked_at);
        if (!rule.when) continue;
      }
      const std::optional<std::string> value = draw_accepted(draw, arg);
      if (!value) continue;
      rule.value = *value;
      arg.defaults_if.push_back(std::move(rule));
    }
  }
  // At most one group, of two or three members.
  if (command.args.size() >= 2 && draw.chance(25)) {
    DrawnGroup group;
    group.id = "g";
    group.multiple = draw.chance(50);
    group.required = draw.chance(40);
    // Each argument is offered once and the group is full at three. The draw may also pick one
    // member or none, and an empty group is not added.
    for (const DrawnArg& arg : command.args) {
      if (group.members.size() < 3 && draw.chance(50)) group.members.push_back(arg.id);
    }
    const bool required_member = std::any_of(group.members.begin(), group.members.end(),
                                             [&](const std::string& id) { return command.find_arg(id)->required; });
    // A required member is present in each valid command line, so an at-most-one group would make
    // its other members impossible to give. Such a group is allowed several members instead.
    if (!group.multiple && required_member && group.members.size() > 1) group.multiple = true;
    if (!group.members.empty()) command.groups.push_back(std::move(group));
  }
}

// The taken lists are passed by value on purpose: each command extends its own copy, so names
// barred below one subcommand do not leak to its siblings or its parent.
void draw_command(Draw& draw, DrawnCommand& command, std::size_t depth, std::vector<std::string> taken_longs,
                  std::vector<char> taken_shorts) {
  draw_args(draw, command, taken_longs, taken_shorts);
  // The names of this command's globals are taken below it.
  for (const DrawnArg& arg : command.args) {
    if (!arg.global) continue;
    if (!arg.long_name.empty()) taken_longs.push_back(arg.long_name);
    if (arg.short_name != '\0') taken_shorts.push_back(arg.short_name);
  }
  // The root gets up to three subcommands, each of those up to two, and the third level none,
  // which ends the recursion.
  const std::size_t subcommands = depth < 2 ? draw.below(depth == 0 ? 4 : 3) : 0;
  std::vector<std::string> words;
  for (std::size_t n = 0; n < subcommands; ++n) {
    DrawnCommand sub;
    sub.name = std::string(subcommand_names[draw.below(subcommand_names.size())]);
    // A repeated word is skipped rather than drawn again. Names and aliases of siblings share this
    // list, so each word selects one subcommand at most.
    if (used(words, sub.name)) continue;
    words.push_back(sub.name);
    if (draw.chance(25)) {
      const std::string alias(alias_names[draw.below(alias_names.size())]);
      if (!used(words, alias)) {
        sub.aliases.push_back(alias);
        words.push_back(alias);
      }
    }
    sub.hidden = draw.chance(10);
    draw_command(draw, sub, depth + 1, taken_longs, taken_shorts);
    command.subcommands.push_back(std::move(sub));
  }
  // Requiring a subcommand makes sense only where one exists, so this waits until the loop has
  // shown how many were kept.
  if (!command.subcommands.empty()) command.subcommand_required = draw.chance(50);
  command.arg_required_else_help = draw.chance(20);
}

}  // namespace

const DrawnArg* DrawnCommand::find_long(std::string_view long_name) const {
  for (const DrawnArg& arg : args) {
    // An empty name marks an argument without a long form, so a search for an empty name finds
    // nothing. The pointer returned is valid only while args is unchanged.
    if (!arg.long_name.empty() && arg.long_name == long_name) return &arg;
  }
  return nullptr;
}

const DrawnArg* DrawnCommand::find_short(char short_name) const {
  for (const DrawnArg& arg : args) {
    if (arg.short_name != '\0' && arg.short_name == short_name) return &arg;
  }
  return nullptr;
}

const DrawnArg* DrawnCommand::find_arg(std::string_view id) const {
  for (const DrawnArg& arg : args) {
    if (arg.id == id) return &arg;
  }
  return nullptr;
}

const DrawnCommand* DrawnCommand::find_subcommand(std::string_view word) const {
  for (const DrawnCommand& sub : subcommands) {
    // Aliases count as much as the name. Only direct children are searched, so a nested path takes
    // one call per level.
    if (sub.name == word || std::find(sub.aliases.begin(), sub.aliases.end(), word) != sub.aliases.end()) return &sub;
  }
  return nullptr;
}

DrawnCommand draw_grammar(Draw& draw) {
  DrawnCommand root;
  // The same word opens each command line from draw_words.
  root.name = "tool";
  if (draw.chance(50)) root.version = "1.0";
  draw_command(draw, root, 0, {}, {});
  return root;
}

Environment draw_environment(Draw& draw, const DrawnCommand& root) {
  constexpr std::array<std::string_view, 14> values = {"",  "1",   "0", "true", "off", "7",     "-3",
                                                       "x", "a,b", "ÿ", "2.5",  "yes", "1e400", "+007"};
  Environment out;
  for (std::string_view name : variable_names) {
    // A variable that is not drawn is left out altogether, which differs from one that is set to
    // the empty text.
    if (draw.chance(40)) out.emplace_back(std::string(name), std::string(values[draw.below(values.size())]));
  }
  (void)root;
  return out;
}

std::vector<std::string> draw_words(Draw& draw, const DrawnCommand& root) {
  // Every name of the tree, then words of every shape.
  std::vector<std::string> pool = {
      "--", "-", "help", "--help", "-h", "-V", "--version", "7", "x", "", "-3", "+5", "--zz", "-z", "zz", "\xff",
      "4294967296", "18446744073709551616", "-1.5", "-1e3", ".5", "2.5", "1e400", "-0", "nan", "-2147483649",
      "2147483648", "-9223372036854775808", "9223372036854775808", "a,b", "1,2", ",", "-3,x", "10", "11", "-5", "-6",
      "65536", "0",
      // Number forms users type: both exponent cases and signs, leading
      // zeros, signed zeros, each kind's limits and their neighbours, and
      // words that look like numbers but are none.
      "1E3", "1e3", "1E+3", "2.5E-1", "-1E3", "+1.5", "-.5", "5.", "1.0", "007", "-007", "+0", "00", "+-5", "--5", "5-",
      " 5", "5 ", "0x10", "1_000", "1e", "e3", "inf", "-Infinity", "NaN",
      "\xd9\xa3",      // an Arabic-Indic digit three
      "\xef\xbc\x95",  // a full-width digit five
      "2147483647", "-2147483648", "4294967295", "9223372036854775807", "-9223372036854775809", "18446744073709551615",
      "1.7976931348623157e308", "1.7976931348623159e308", "-1.7976931348623157E+308", "4.9e-324", "1e-400"};
  // An explicit stack walks the whole tree, the root's own arguments included. Its pointers stay
  // valid because the tree is const here.
  std::vector<const DrawnCommand*> stack = {&root};
  while (!stack.empty()) {
    const DrawnCommand* command = stack.back();
    stack.pop_back();
    for (const DrawnCommand& sub : command->subcommands) {
      pool.push_back(sub.name);
      for (const std::string& alias : sub.aliases) pool.push_back(alias);
      stack.push_back(&sub);
    }
    for (const DrawnArg& arg : command->args) {
      if (!arg.long_name.empty()) {
        pool.push_back("--" + arg.long_name);
        pool.push_back("--" + arg.long_name + "=7");
        pool.push_back("--" + arg.long_name + "=");
        pool.push_back("--" + arg.long_name + "=x=y");
      }
      if (!arg.negation.empty()) {
        pool.push_back("--" + arg.negation);
        pool.push_back("--" + arg.negation + "=1");
      }
      for (const std::string& choice : arg.choices) pool.push_back(choice);
      // Values of its own kind, and for a delimiter two of them joined.
      const std::vector<std::string_view> own = words_of(arg.kind);
      // The size of the pool picks the word instead of a draw, so building the pool uses up no
      // choices and depends on the tree alone. With 101 words pooled and a flag's two words, the
      // indexes are 1 and 0.
      const std::string first(own[pool.size() % own.size()]);
      const std::string second(own[(pool.size() / 2) % own.size()]);
      pool.push_back(first);
      // The ends of its range and the numbers just past them.
      for (const std::optional<std::int64_t>& end : {arg.range.min_whole, arg.range.max_whole}) {
        if (!end) continue;
        pool.push_back(std::to_string(*end));
        // The maximum steps up and the minimum down: a range of 0 to 10 adds 0, -1, 10 and 11. The
        // comparison tells the ends apart because draw_range cannot make them equal.
        pool.push_back(std::to_string(*end + (end == arg.range.max_whole ? 1 : -1)));
      }
      // A real end, the doubles just inside and outside it, and the end in an exponent form.
      for (const std::optional<double>& end : {arg.range.min_real, arg.range.max_real}) {
        if (!end) continue;
        for (const double near : {*end, std::nextafter(*end, -1e300), std::nextafter(*end, 1e300)}) {
          char text[40];
          // Seventeen significant digits keep neighbouring doubles distinct: around 0.5 they give
          // 0.49999999999999994, 0.5 and 0.50000000000000011.
          std::snprintf(text, sizeof text, "%.17g", near);
          pool.emplace_back(text);
        }
        char exponent[40];
        // Here 2.5 becomes "2.500E+00" and 10 becomes "1.000E+01".
        std::snprintf(exponent, sizeof exponent, "%.3E", *end);
        pool.emplace_back(exponent);
      }
      if (arg.delimiter != '\0') {
        const std::string pair = first + arg.delimiter + second;
        pool.push_back(pair);
        if (!arg.long_name.empty()) pool.push_back("--" + arg.long_name + "=" + pair);
      }
      if (arg.short_name != '\0') {
        pool.push_back(std::string("-") + arg.short_name);
        // For the short name a, these forms give "-a-3", "-a7", "-a=x" and "-aa": values attached
        // to the name, one of them negative, and a repeated name.
        pool.push_back(std::string("-") + arg.short_name + "-3");
        pool.push_back(std::string("-") + arg.short_name + "7");
        pool.push_back(std::string("-") + arg.short_name + "=x");
        pool.push_back(std::string("-") + arg.short_name + arg.short_name);
      }
    }
  }
  std::vector<std::string> words = {"tool"};
  const std::size_t count = draw.below(15);
  // At most 14 words follow the program name, and fewer when the draw runs out of choices.
  for (std::size_t n = 0; n < count && !draw.exhausted(); ++n) {
    std::string word = pool[draw.below(pool.size())];
    // Now and then two pool words glued into a short cluster: "-a" "-c" gives "-ac".
    if (word.size() == 2 && word[0] == '-' && word[1] != '-' && draw.chance(20)) {
      const std::string& other = pool[draw.below(pool.size())];
      // The second word may be longer than two characters, so "-c" and "-a7" give "-ca7". A lone
      // "-" and words starting with "--" are left out.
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
    case Kind::I32: return cli::ValueKind::I32;
    case Kind::I64: return cli::ValueKind::I64;
    case Kind::F64: return cli::ValueKind::F64;
  }
  return cli::ValueKind::Text;
}

// Help and about texts, chosen by the name they describe rather than drawn,
// so that the parse draws the same grammar as without them: texts a writer of
// roff, terminals or JSON must escape, and plain ones.
constexpr std::array<std::string_view, 12> texts = {"",
                                                    "Plain words",
                                                    ".SH EVIL",
                                                    "'quote at the start",
                                                    "back\\slash \\fB bold",
                                                    "two lines\n.TP\nand a request",
                                                    "-x or --y",
                                                    "caf\xc3\xa9 \xe2\x80\x94 \xe2\x86\x92 \xe6\x97\xa5",
                                                    "\xff not UTF-8",
                                                    "\"quoted\" text",
                                                    ". a dot first",
                                                    "tab\tand \x1b[31mred"};

std::string_view text_for(std::string_view name, std::size_t salt) {
  std::size_t sum = salt;
  // The cast makes bytes above 127 count the same whether char is signed or not. For "x" with salt
  // 3 the sum is 3 * 31 + 120 = 213, and 213 % 12 = 9 picks the quoted text.
  for (const char c : name) sum = sum * 31 + static_cast<unsigned char>(c);
  return texts[sum % texts.size()];
}

cli::Arg declared_arg(const DrawnArg& arg) {
  // Flags go through Arg::option as well and become flags through their kind below; only counters
  // have a constructor of their own.
  cli::Arg declared = arg.positional()              ? cli::Arg::positional(arg.id)
                      : arg.repeat == Repeat::Count ? cli::Arg::counter(arg.id).with_long(arg.long_name)
                                                    : cli::Arg::option(arg.id).with_long(arg.long_name);
  declared.with_kind(to_engine(arg.kind)).with_required(arg.required).with_trailing(arg.trailing);
  // The last character of the id is the salt, so arguments without a long name can still differ:
  // for o1 the salt is 49, and 49 % 12 = 1 gives the plain words.
  declared.with_help(text_for(arg.long_name, static_cast<std::size_t>(arg.id.back())));
  if (arg.short_name != '\0') declared.with_short(arg.short_name);
  if (arg.default_value) declared.with_default(*arg.default_value);
  // The views are kept in the drawn argument, not in a local, so they outlast this call. Each call
  // refills them, which disturbs views handed out by an earlier declaration of the same argument.
  arg.conflict_views.assign(arg.conflicts.begin(), arg.conflicts.end());
  declared.with_conflicts(arg.conflict_views);
  if (arg.range.min_whole) declared.with_min(*arg.range.min_whole);
  if (arg.range.max_whole) declared.with_max(*arg.range.max_whole);
  if (arg.range.min_real) declared.with_min(*arg.range.min_real);
  if (arg.range.max_real) declared.with_max(*arg.range.max_real);
  arg.choice_views.clear();
  for (const std::string& choice : arg.choices) arg.choice_views.push_back(cli::Choice{choice, text_for(choice, 2)});
  declared.with_choices(arg.choice_views);
  if (arg.repeat == Repeat::Collect) {
    // The delimiter is '\0' when none was drawn, so the values are then collected without
    // splitting.
    declared.with_collect(arg.delimiter);
  } else if (arg.repeat == Repeat::LastWins && arg.negation.empty()) {
    declared.with_repeat(cli::Repeat::LastWins);
  }
  // A negatable flag is last-wins in the drawn grammar too, but only its negation is declared,
  // which is why the branch above leaves it out.
  if (!arg.negation.empty()) declared.with_negation(arg.negation);
  if (arg.list) declared.with_list();
  if (arg.global) declared.with_global();
  if (!arg.env.empty()) declared.with_env(arg.env);
  arg.needs_views.assign(arg.needs.begin(), arg.needs.end());
  if (!arg.needs.empty()) declared.with_needs(arg.needs_views);
  arg.unless_views.assign(arg.required_unless.begin(), arg.required_unless.end());
  if (!arg.required_unless.empty()) declared.with_required_unless(arg.unless_views);
  arg.condition_views.clear();
  for (const DrawnCondition& rule : arg.defaults_if) {
    std::optional<std::string_view> when;
    // The view refers to the text stored in the rule itself, not to a temporary copy.
    if (rule.when) when = *rule.when;
    arg.condition_views.push_back(cli::ConditionalDefault{rule.other, when, rule.value});
  }
  if (!arg.defaults_if.empty()) declared.with_defaults_if(arg.condition_views);
  return declared;
}

void declare_into(const DrawnCommand& drawn, cli::Command& command) {
  command.with_about(text_for(drawn.name, 3))
      .with_hidden(drawn.hidden)
      .with_subcommand_required(drawn.subcommand_required)
      .with_arg_required_else_help(drawn.arg_required_else_help);
  if (drawn.version) command.with_version(*drawn.version);
  for (const std::string& alias : drawn.aliases) command.add_alias(alias);
  for (const DrawnArg& arg : drawn.args) command.add_arg(declared_arg(arg));
  for (const DrawnGroup& group : drawn.groups) {
    group.member_views.assign(group.members.begin(), group.members.end());
    command.add_group(
        cli::ArgGroup::of(group.id, group.member_views).with_multiple(group.multiple).with_required(group.required));
  }
  // add_subcommand returns the new child, which the recursion fills in place, so the declared tree
  // keeps the order of the drawn one.
  for (const DrawnCommand& sub : drawn.subcommands) declare_into(sub, command.add_subcommand(sub.name));
}

}  // namespace

cli::Command declare(const DrawnCommand& drawn) {
  cli::Command root(drawn.name);
  declare_into(drawn, root);
  return root;
}

std::string describe(const DrawnCommand& drawn, std::size_t depth) {
  // This table and the next are indexed by the numeric value of Kind and Repeat, so their order
  // must follow the enumerations; a new enumerator needs an entry here.
  static constexpr std::array<std::string_view, 8> kinds = {"text", "path", "u64", "u32", "flag", "i32", "i64", "f64"};
  static constexpr std::array<std::string_view, 4> repeats = {"", " counted", " collected", " last-wins"};
  std::string out(2 * depth, ' ');
  out += drawn.name;
  for (const std::string& alias : drawn.aliases) out += " (alias " + alias + ")";
  if (drawn.hidden) out += " hidden";
  if (drawn.version) out += " version";
  if (drawn.subcommand_required) out += " subcommand-required";
  if (drawn.arg_required_else_help) out += " empty-shows-help";
  out += ":";
  for (const DrawnArg& arg : drawn.args) {
    out += " [" + arg.id;
    if (!arg.long_name.empty()) out += " --" + arg.long_name;
    if (arg.short_name != '\0') out += std::string(" -") + arg.short_name;
    out += " " + std::string(kinds[static_cast<std::size_t>(arg.kind)]);
    if (arg.required) out += " required";
    if (arg.trailing) out += " trailing";
    if (arg.default_value) out += " default='" + *arg.default_value + "'";
    for (const std::string& other : arg.conflicts) out += " conflicts:" + other;
    out += repeats[static_cast<std::size_t>(arg.repeat)];
    if (arg.delimiter != '\0') out += std::string(" delimiter:") + arg.delimiter;
    if (arg.list) out += " list";
    if (arg.global) out += " global";
    if (!arg.negation.empty()) out += " negation:--" + arg.negation;
    if (!arg.env.empty()) out += " env:" + arg.env;
    if (arg.range.min_whole) out += " min:" + std::to_string(*arg.range.min_whole);
    if (arg.range.max_whole) out += " max:" + std::to_string(*arg.range.max_whole);
    // std::to_string writes six decimals, so a real end of 0.5 reads "0.500000", unlike the exact
    // forms in the word pool.
    if (arg.range.min_real) out += " min:" + std::to_string(*arg.range.min_real);
    if (arg.range.max_real) out += " max:" + std::to_string(*arg.range.max_real);
    for (const std::string& choice : arg.choices) out += " choice:'" + choice + "'";
    for (const std::string& other : arg.needs) out += " needs:" + other;
    for (const std::string& other : arg.required_unless) out += " required-unless:" + other;
    for (const DrawnCondition& rule : arg.defaults_if) {
      out += " default-if:" + rule.other + (rule.when ? "='" + *rule.when + "'" : std::string()) + "->'" + rule.value +
             "'";
    }
    out += "]";
  }
  for (const DrawnGroup& group : drawn.groups) {
    out += " {group";
    for (const std::string& member : group.members) out += " " + member;
    if (group.required) out += " required";
    if (!group.multiple) out += " at-most-one";
    out += "}";
  }
  out += "\n";
  // Each level indents by two more spaces, and each command ends its own line before its children
  // are added.
  for (const DrawnCommand& sub : drawn.subcommands) out += describe(sub, depth + 1);
  return out;
}

}  // namespace engine_model
