#include "cli/serve/json_api/tool_schema.hpp"

#include <algorithm>
#include <bit>
#include <limits>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <utility>
#include <variant>

#include "cli/base/text/escape.hpp"
#include "cli/base/text/utf8.hpp"
#include "cli/declare/bound_json.hpp"
#include "cli/parse/values/parse_value.hpp"

namespace cli::detail {
namespace {

// What a string must hold to be a word of a command line: no NUL (no argument
// vector can carry one) and no lone surrogate (valid JSON, but no Unicode
// text); an item of a collected option also no delimiter, which would split
// it into values the call did not ask for. The pattern is read the same as
// code points (Python, ECMA-262's "u") and as UTF-16 units (ECMA-262 without
// "u"). A path is never empty.
void string_rules(JsonWriter& out, const Arg& arg) {
  std::string excluded = R"(\u0000\ud800-\udfff)";
  if (arg.delimiter != '\0') {
    if (std::string_view(R"(\]^-[)").find(arg.delimiter) != std::string_view::npos) excluded += '\\';
    excluded += arg.delimiter;
  }
  out.key("pattern").string("^(?:[^" + excluded + R"(]|[\ud800-\udbff][\udc00-\udfff])*$)");
  if (arg.kind == ValueKind::Path) out.key("minLength").number(1);
}

double real_of(const Bound& bound) {
  if (bound.floating) return std::bit_cast<double>(bound.bits);
  const auto magnitude = static_cast<double>(bound.bits);
  return bound.negative ? -magnitude : magnitude;
}

// A whole kind's own limits, cut to what every JSON reader holds exactly.
NumberRange whole_limits(ValueKind kind) {
  switch (kind) {
    case ValueKind::U32: return limits_of<std::uint32_t>();
    case ValueKind::I32: return limits_of<std::int32_t>();
    case ValueKind::I64: return {Bound::of(-largest_exact_integer), Bound::of(largest_exact_integer)};
    default: return {Bound::of(0), Bound::of(largest_exact_integer)};  // U64
  }
}

bool whole_kind(ValueKind kind) {
  return kind == ValueKind::U64 || kind == ValueKind::U32 || kind == ValueKind::I32 || kind == ValueKind::I64;
}

// A word of a number kind (a possible value, a default) as its JSON number;
// false, having written nothing, when the word does not parse.
bool write_number_choice(JsonWriter& out, const Arg& arg, std::string_view word) {
  Result<Value, Error> value = parse_value(arg, word);
  if (!value) return false;
  if (const auto* u64 = std::get_if<std::uint64_t>(&*value)) {
    out.number(*u64);
  } else if (const auto* u32 = std::get_if<std::uint32_t>(&*value)) {
    out.number(*u32);
  } else if (const auto* i32 = std::get_if<std::int32_t>(&*value)) {
    out.signed_number(*i32);
  } else if (const auto* i64 = std::get_if<std::int64_t>(&*value)) {
    out.signed_number(*i64);
  } else if (const auto* real = std::get_if<double>(&*value)) {
    out.real_number(*real);
  } else {
    return false;
  }
  return true;
}

// The possible values a call can give: a JSON string is Unicode text, so a
// possible value that is not UTF-8 (a path's bytes) is left out, and so is one
// that holds its list's delimiter, at which the command line would split it;
// with none left, no value is possible.
void choices_enum(JsonWriter& out, const Arg& arg) {
  if (arg.choices.empty()) return;
  const auto givable = [&arg](const Choice& choice) {
    return utf8::is_valid(choice.value) &&
           (arg.delimiter == '\0' || choice.value.find(arg.delimiter) == std::string_view::npos);
  };
  if (!std::ranges::any_of(arg.choices, givable)) {
    out.key("not").begin_object().end_object();
    return;
  }
  out.key("enum").begin_array();
  for (const Choice& choice : arg.choices) {
    if (!givable(choice)) continue;
    if (!is_number_kind(arg.kind) || !write_number_choice(out, arg, choice.value)) out.string(choice.value);
  }
  out.end_array();
}

// The schema's members for one value of `arg` (a single parameter, or one
// item of a list): its type and what the parse holds it to.
void value_members(JsonWriter& out, const Arg& arg) {
  if (arg.value_schema != nullptr) {  // a tool's own type, with its record schema's form
    arg.value_schema(out, false, arg);
    return;
  }
  if (whole_kind(arg.kind)) {
    const NumberRange reach = whole_reach(arg.range, whole_limits(arg.kind));
    out.key("type").string("integer");
    write_bound(out.key("minimum"), reach.min);
    write_bound(out.key("maximum"), reach.max);
  } else if (arg.kind == ValueKind::F64) {
    // Past these a number is infinite, which no command line's word reads as.
    const double largest = std::numeric_limits<double>::max();
    out.key("type").string("number");
    out.key("minimum").real_number(arg.range.min.present ? std::max(real_of(arg.range.min), -largest) : -largest);
    out.key("maximum").real_number(arg.range.max.present ? std::min(real_of(arg.range.max), largest) : largest);
  } else if (arg.kind == ValueKind::Flag) {
    out.key("type").string("boolean");
  } else {
    out.key("type").string("string");
    if (arg.choices.empty()) string_rules(out, arg);
  }
  choices_enum(out, arg);
}

// The word a default or a condition names, as a description quotes it.
std::string quoted_word(std::string_view word) { return cli::quoted(word); }

// Whether a call's limits for `arg` are narrower than the parse's: a u64's
// or an i64's own limits (or a declared bound) past what JSON readers hold exactly.
bool cut_to_exact(const Arg& arg) {
  if (arg.repeat == Repeat::Count || (arg.kind != ValueKind::U64 && arg.kind != ValueKind::I64)) return false;
  const auto largest = static_cast<std::uint64_t>(largest_exact_integer);
  const auto past = [&](const Bound& bound) { return !bound.present || bound.floating || bound.bits > largest; };
  return past(arg.range.max) || (arg.kind == ValueKind::I64 && past(arg.range.min));
}

// The argument's help, or the tool's description of it where it has none
// (`note`), and after it the rules the schema cannot say.
std::string description_of(const Arg& arg, const std::optional<std::string>& note) {
  std::string text = arg.help.empty() && note ? *note : std::string(arg.help);
  const auto add = [&](const std::string& sentence) {
    if (!text.empty()) text += text.ends_with('.') ? " " : ". ";
    text += sentence;
  };
  if (!arg.defaults_if.empty()) {
    std::string sentence = "When not given";
    for (std::size_t i = 0; i < arg.defaults_if.size(); ++i) {
      const ConditionalDefault& condition = arg.defaults_if[i];
      sentence += i == 0 ? ": " : "; else ";
      sentence += quoted_word(condition.value) + " if " + quoted_word(condition.other) +
                  (condition.when ? " is " + quoted_word(*condition.when) : std::string(" is given"));
    }
    if (arg.default_value) sentence += "; else " + quoted_word(*arg.default_value);
    add(sentence + ".");
  }
  if (!arg.env.empty()) {
    add("When not given, the value of the environment variable " + std::string(arg.env) +
        " is read (an empty value counts as unset).");
  }
  if (arg.kind == ValueKind::Custom && arg.value_schema == nullptr && arg.choices.empty()) {
    add("The tool's own parser reads the value: the schema checks only that it is a word.");
  }
  if (cut_to_exact(arg)) {
    add("At most 9007199254740991 (2^53 - 1) in a call, the largest whole number every JSON reader holds exactly.");
  }
  return text;
}

void default_member(JsonWriter& out, const Arg& arg) {
  if (arg.required || !arg.defaults_if.empty()) return;
  if (arg.repeat == Repeat::Count) {
    out.key("default").number(0);
    return;
  }
  if (!arg.negation.empty()) {
    out.key("default").boolean(arg.default_value == "true");
    return;
  }
  if (arg.is_flag() && !arg.default_value) {
    out.key("default").boolean(false);
    return;
  }
  if (!arg.default_value || arg.is_repeatable()) return;
  out.key("default");
  if (!is_number_kind(arg.kind) || !write_number_choice(out, arg, *arg.default_value)) {
    out.string(*arg.default_value);
  }
}

// `note`: the tool's description of the parameter (ToolDescriptions);
// `deprecations`: those of the command that declares it, which may mark it.
void parameter_schema(JsonWriter& out, const Arg& arg, const std::optional<std::string>& note,
                      std::span<const Deprecation> deprecations = {}) {
  out.key(arg.id).begin_object();
  if (const std::string description = description_of(arg, note); !description.empty()) {
    out.key("description").string(description);
  }
  if (!deprecations.empty() && find_deprecation(deprecations, DeprecatedKind::Argument, arg.id) != nullptr) {
    out.key("deprecated").boolean(true);
  }
  if (arg.repeat == Repeat::Count) {
    out.key("type").string("integer").key("minimum").number(0).key("maximum").number(most_count);
  } else if (!arg.negation.empty()) {
    out.key("type").string("boolean");
  } else if (arg.is_repeatable()) {
    out.key("type").string("array").key("items").begin_object();
    value_members(out, arg);
    out.end_object();
    if (arg.required) out.key("minItems").number(1);
  } else {
    value_members(out, arg);
  }
  default_member(out, arg);
  out.end_object();
}

// `arg` given: present and holding a value that puts a word on the command
// line (a flag true, a count at least 1, a list not empty).
void given_rule(JsonWriter& out, const Arg& arg) {
  out.begin_object().key("required").begin_array().string(arg.id).end_array();
  const bool plain_flag = arg.is_flag() && arg.negation.empty() && arg.repeat != Repeat::Count;
  if (plain_flag || arg.repeat == Repeat::Count || arg.is_repeatable()) {
    out.key("properties").begin_object().key(arg.id).begin_object();
    if (plain_flag) {
      out.key("const").boolean(true);
    } else if (arg.repeat == Repeat::Count) {
      out.key("minimum").number(1);
    } else {
      out.key("minItems").number(1);
    }
    out.end_object().end_object();
  }
  out.end_object();
}

// A rule no call meets: the tool's command line cannot be completed by a call.
void never(JsonWriter& out) { out.begin_object().key("not").begin_object().end_object().end_object(); }

// One of `args` given; never when there is none.
void any_given(JsonWriter& out, std::span<const Arg* const> args) {
  if (args.empty()) {
    never(out);
  } else if (args.size() == 1) {
    given_rule(out, *args.front());
  } else {
    out.begin_object().key("anyOf").begin_array();
    for (const Arg* arg : args) given_rule(out, *arg);
    out.end_array().end_object();
  }
}

void not_both(JsonWriter& out, const Arg& a, const Arg& b) {
  out.begin_object().key("not").begin_object().key("allOf").begin_array();
  given_rule(out, a);
  given_rule(out, b);
  out.end_array().end_object().end_object();
}

void if_then(JsonWriter& out, const Arg& given, const Arg& needed) {
  out.begin_object().key("if");
  given_rule(out, given);
  out.key("then");
  given_rule(out, needed);
  out.end_object();
}

// One command on the tool's path and the arguments of it that a call can give.
struct CommandLevel {
  const Command* command;
  std::vector<const Arg*> parameters;  // the tool's own arguments, or the globals it inherits from here
  [[nodiscard]] const Arg* parameter(std::string_view id) const {
    const auto found = std::ranges::find_if(parameters, [id](const Arg* arg) { return arg->id == id; });
    return found != parameters.end() ? *found : nullptr;
  }
};

std::vector<CommandLevel> levels_of(const Command& root, const Tool& tool, std::span<const Arg* const> globals) {
  std::vector<CommandLevel> levels;
  const Command* at = &root;
  for (std::string_view word : tool.path) {
    CommandLevel level{at, {}};
    for (const Arg& arg : at->args()) {
      if (std::ranges::find(globals, &arg) != globals.end()) level.parameters.push_back(&arg);
    }
    levels.push_back(std::move(level));
    at = at->find_subcommand(word);
    if (at == nullptr) return levels;
  }
  CommandLevel own{tool.command, {}};
  for (const Arg& arg : tool.command->args()) own.parameters.push_back(&arg);
  levels.push_back(std::move(own));
  return levels;
}

// One of `parameters` given so that a word stands on the tool's own command
// line, where a command that wants words looks for one. A global's word that
// a nearer argument also takes is written after the global's own command
// (taken_below()): a negatable global whose one name is taken puts a word
// here for the other value only; a global whose every name is, never.
void any_word_here(JsonWriter& out, const Command& root, const Tool& tool, std::span<const Arg* const> parameters) {
  std::vector<const Arg*> any_value;
  std::vector<std::pair<const Arg*, bool>> one_value;  // the boolean that gives the word here
  for (const Arg* arg : parameters) {
    const bool long_taken = taken_below(root, tool, *arg, arg->long_name);
    const bool negation_taken = taken_below(root, tool, *arg, arg->negation);
    if (!long_taken && !negation_taken) {
      any_value.push_back(arg);
    } else if (!arg->negation.empty() && long_taken != negation_taken) {
      one_value.emplace_back(arg, negation_taken);
    }
  }
  if (one_value.empty()) {
    any_given(out, any_value);
    return;
  }
  const auto given_as = [&](const Arg& arg, bool value) {
    out.begin_object().key("required").begin_array().string(arg.id).end_array();
    out.key("properties").begin_object().key(arg.id).begin_object().key("const").boolean(value);
    out.end_object().end_object().end_object();
  };
  const bool alone = any_value.empty() && one_value.size() == 1;
  if (!alone) out.begin_object().key("anyOf").begin_array();
  for (const Arg* arg : any_value) given_rule(out, *arg);
  for (const auto& [arg, value] : one_value) given_as(*arg, value);
  if (!alone) out.end_array().end_object();
}

// The rules of one level, as its parse checks them after the words: a
// command that wants words shows its help without any; conflicts and groups
// of at most one; required-unless and needs; required arguments and groups.
void level_rules(JsonWriter& out, const CommandLevel& level, bool own, std::span<const Arg* const> every_parameter,
                 const Command& root, const Tool& tool) {
  const Command& command = *level.command;
  if (own && command.is_arg_required_else_help()) any_word_here(out, root, tool, every_parameter);
  for (const Arg* arg : level.parameters) {
    for (std::string_view other : arg->conflicts) {
      if (const Arg* other_arg = level.parameter(other)) not_both(out, *arg, *other_arg);
    }
  }
  for (const ArgGroup& group : command.groups()) {
    std::vector<const Arg*> members;
    for (std::string_view id : group.members) {
      if (const Arg* member = level.parameter(id)) members.push_back(member);
    }
    if (!group.multiple) {
      for (std::size_t i = 0; i < members.size(); ++i) {
        for (std::size_t j = i + 1; j < members.size(); ++j) not_both(out, *members[i], *members[j]);
      }
    }
    if (group.required) any_given(out, members);
  }
  for (const Arg& arg : command.args()) {
    const Arg* parameter = level.parameter(arg.id);
    if (!arg.required_unless.empty() && !arg.required) {
      std::vector<const Arg*> either;
      if (parameter != nullptr) either.push_back(parameter);
      for (std::string_view id : arg.required_unless) {
        if (const Arg* other = level.parameter(id)) either.push_back(other);
      }
      any_given(out, either);
    }
    if (arg.required && parameter == nullptr) never(out);  // a required argument no call can give
    if (parameter == nullptr) continue;
    for (std::string_view id : arg.needs) {
      if (const Arg* needed = level.parameter(id)) {
        if_then(out, arg, *needed);
      } else {
        out.begin_object().key("not");
        given_rule(out, arg);
        out.end_object();
      }
    }
  }
}

// Positionals fill their places in order: a later one given needs each
// earlier one given, so each pair of neighbours where the earlier is optional
// is a rule "if the later is given, so is the earlier".
void positional_order(JsonWriter& out, const Command& command) {
  const Arg* earlier = nullptr;
  for (const Arg& arg : command.args()) {
    if (!arg.is_positional()) continue;
    if (earlier != nullptr && !earlier->required) if_then(out, arg, *earlier);
    earlier = &arg;
  }
}

}  // namespace

std::vector<const Arg*> inherited_globals(const Command& root, const Tool& tool) {
  std::vector<const Arg*> globals;
  const Command* at = &root;
  for (std::string_view word : tool.path) {
    for (const Arg& arg : at->args()) {
      if (!arg.global || tool.command->find_arg(arg.id) != nullptr) continue;
      std::erase_if(globals, [&](const Arg* farther) { return farther->id == arg.id; });
      globals.push_back(&arg);
    }
    at = at->find_subcommand(word);
    if (at == nullptr) break;
  }
  return globals;
}

std::optional<std::size_t> declaring_depth(const Command& root, const Tool& tool, const Arg& global) {
  const Command* at = &root;
  for (std::size_t depth = 0; at != nullptr && depth < tool.path.size(); ++depth) {
    const std::span<const Arg> args = at->args();
    if (!args.empty() && &global >= args.data() && &global < args.data() + args.size()) return depth;
    at = at->find_subcommand(tool.path[depth]);
  }
  return std::nullopt;
}

bool taken_below(const Command& root, const Tool& tool, const Arg& global, std::string_view name) {
  if (name.empty()) return false;
  const std::optional<std::size_t> declared = declaring_depth(root, tool, global);
  if (!declared) return false;
  const auto takes = [name](const Arg& arg) { return arg.long_name == name || arg.negation == name; };
  if (std::ranges::any_of(tool.command->args(), takes)) return true;
  const Command* at = &root;
  for (std::size_t depth = 0; at != nullptr && depth < tool.path.size(); ++depth) {
    const auto nearer_takes = [&](const Arg& arg) { return arg.global && takes(arg); };
    if (depth > *declared && std::ranges::any_of(at->args(), nearer_takes)) return true;
    at = at->find_subcommand(tool.path[depth]);
  }
  return false;
}

void write_parameters_schema(JsonWriter& out, const Command& root, const Tool& tool,
                             const ToolDescriptions& descriptions) {
  const std::vector<const Arg*> globals = inherited_globals(root, tool);
  std::vector<const Arg*> parameters;
  for (const Arg& arg : tool.command->args()) parameters.push_back(&arg);
  parameters.insert(parameters.end(), globals.begin(), globals.end());

  out.begin_object().key("type").string("object").key("additionalProperties").boolean(false);
  out.key("properties").begin_object();
  const auto note = [&](const Arg& arg) -> std::optional<std::string> {
    if (!arg.help.empty() || descriptions.parameter == nullptr) return std::nullopt;
    return descriptions.parameter(tool, arg.id);
  };
  for (const Arg& arg : tool.command->args()) parameter_schema(out, arg, note(arg), tool.command->deprecations());
  for (const Arg* global : globals) parameter_schema(out, *global, note(*global));
  out.end_object();
  out.key("required").begin_array();
  for (const Arg* arg : parameters) {
    if (arg->required) out.string(arg->id);
  }
  out.end_array();

  // The rules between parameters, written into a buffer first: "allOf" only when there is one.
  JsonWriter rules;
  rules.begin_array();
  const std::vector<CommandLevel> levels = levels_of(root, tool, globals);
  for (std::size_t i = 0; i < levels.size(); ++i)
    level_rules(rules, levels[i], i + 1 == levels.size(), parameters, root, tool);
  positional_order(rules, *tool.command);
  rules.end_array();
  if (rules.str() != "[]") out.key("allOf").raw(rules.str());
  out.end_object();
}

}  // namespace cli::detail
