#include "cli/serve/json_api/tool_json.hpp"

#include <algorithm>
#include <charconv>
#include <cstdint>
#include <limits>
#include <optional>
#include <span>
#include <utility>
#include <variant>
#include <vector>

#include "cli/base/json/json_number.hpp"
#include "cli/base/json/json_writer.hpp"
#include "cli/base/text/escape.hpp"
#include "cli/base/text/read_decimal.hpp"
#include "cli/base/text/similar_name.hpp"
#include "cli/base/text/utf8.hpp"
#include "cli/declare/built_in_entries.hpp"
#include "cli/describe/help/arg_name.hpp"
#include "cli/parse/values/parse_value.hpp"
#include "cli/serve/json_api/value_json.hpp"

namespace cli {
namespace {

void collect_tools(const Command& command, std::vector<std::string_view>& path, std::vector<Tool>& tools) {
  for (const Command& sub : command.subcommands()) {
    if (sub.is_hidden() || sub.name() == built_in::help_subcommand) continue;
    path.push_back(sub.name());
    if (sub.has_subcommands()) {
      collect_tools(sub, path, tools);
    } else {
      std::string name;
      for (std::string_view word : path) {
        if (!name.empty()) name += '_';
        name += word;
      }
      tools.push_back({std::move(name), path, &sub});
    }
    path.pop_back();
  }
}

template <class T>
void integer_range(JsonWriter& out) {
  out.key("minimum").number(0).key("maximum").number(std::numeric_limits<T>::max());
}

void default_value(JsonWriter& out, const Arg& arg) {
  if (!arg.default_value) {
    if (arg.is_flag()) out.key("default").boolean(false);
    return;
  }
  if (detail::write_number_default(out, arg)) return;
  out.key("default");
  std::uint64_t number = 0;
  const std::string_view text = *arg.default_value;
  const bool integer = arg.kind == ValueKind::U64 || arg.kind == ValueKind::U32;
  if (integer && std::from_chars(text.data(), text.data() + text.size(), number).ptr == text.data() + text.size()) {
    out.number(number);
  } else {
    out.string(text);
  }
}

// "type": the parameter's JSON type, and for an optional one also null, which
// a call may give for "not given".
void type_of(JsonWriter& out, const Arg& arg, std::string_view type) {
  out.key("type");
  if (arg.required) {
    out.string(type);
  } else {
    out.begin_array().string(type).string("null").end_array();
  }
}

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

// The schema of one item of a list's array: the value schema of its kind,
// its range and its possible values, never null.
void item_schema(JsonWriter& out, const Arg& arg) {
  out.key("items").begin_object();
  if (detail::write_value_schema(out, arg, false)) {
    if (arg.kind == ValueKind::Custom && arg.choices.empty()) string_rules(out, arg);
  } else if (arg.kind == ValueKind::U64) {
    out.key("type").string("integer");
    integer_range<std::uint64_t>(out);
  } else if (arg.kind == ValueKind::U32) {
    out.key("type").string("integer");
    integer_range<std::uint32_t>(out);
  } else {
    out.key("type").string("string");
    string_rules(out, arg);
  }
  out.end_object();
}

// A collected option, a positional list or a trailing positional: an array
// of items, at least one when required.
void list_schema(JsonWriter& out, const Arg& arg) {
  type_of(out, arg, "array");
  item_schema(out, arg);
  if (arg.required) out.key("minItems").number(1);
}

// The most times a counted flag's parameter may ask for it.
constexpr std::uint64_t kMostCount = 1000;

// The schema of a collected option, a counted flag, a negatable flag or a
// positional list; false for any other argument.
bool repeat_schema(JsonWriter& out, const Arg& arg) {
  if (arg.repeat == Repeat::Count) {
    type_of(out, arg, "integer");
    out.key("minimum").number(0).key("maximum").number(kMostCount).key("default").number(0);
    return true;
  }
  if (!arg.negation.empty()) {
    type_of(out, arg, "boolean");
    out.key("default").boolean(arg.default_value == "true");
    return true;
  }
  if (arg.repeat != Repeat::Collect && !arg.list) return false;
  list_schema(out, arg);
  return true;
}

void parameter_schema(JsonWriter& out, const Arg& arg) {
  out.key(arg.id).begin_object();
  if (!arg.help.empty()) out.key("description").string(arg.help);
  if (repeat_schema(out, arg)) {
    out.end_object();
    return;
  }
  if (arg.trailing) {
    list_schema(out, arg);
  } else if (detail::write_value_schema(out, arg, !arg.required)) {
    // A tool's own type reads any word a command line can carry.
    if (arg.kind == ValueKind::Custom && arg.choices.empty()) string_rules(out, arg);
  } else {
    switch (arg.kind) {
      case ValueKind::Text:
      case ValueKind::Path:
        type_of(out, arg, "string");
        string_rules(out, arg);
        break;
      case ValueKind::U64:
        type_of(out, arg, "integer");
        integer_range<std::uint64_t>(out);
        break;
      case ValueKind::U32:
        type_of(out, arg, "integer");
        integer_range<std::uint32_t>(out);
        break;
      case ValueKind::Flag: type_of(out, arg, "boolean"); break;
      case ValueKind::I32:
      case ValueKind::I64:
      case ValueKind::F64:
      case ValueKind::Custom: break;  // written by write_value_schema
    }
  }
  default_value(out, arg);
  out.end_object();
}

// What a parameter holds when it counts as given: a flag true, a counted flag
// at least 1, a list at least one item, anything else (a negatable flag
// either way) not null. A false flag, a count of 0, an empty list and a null
// value put no word on the command line.
void given_schema(JsonWriter& out, const Arg& arg) {
  out.key(arg.id).begin_object();
  if (arg.is_flag() && arg.negation.empty()) {
    out.key("const").boolean(true);
  } else {
    out.key("not").begin_object().key("type").string("null").end_object();
    if (arg.repeat == Repeat::Count) out.key("minimum").number(1);
    if (arg.is_repeatable()) out.key("minItems").number(1);
  }
  out.end_object();
}

// `arg` given: present and holding a value that counts (given_schema).
void given_rule(JsonWriter& out, const Arg& arg) {
  out.begin_object().key("required").begin_array().string(arg.id).end_array();
  out.key("properties").begin_object();
  given_schema(out, arg);
  out.end_object().end_object();
}

// Positionals fill their places in order: a later one given needs each
// earlier one given, so each pair of neighbours where the earlier is optional
// is a rule "if the later is given, so is the earlier".
void positional_order(JsonWriter& out, const Command& command) {
  const Arg* earlier = nullptr;
  for (const Arg& arg : command.args()) {
    if (!arg.is_positional()) continue;
    if (earlier != nullptr && !earlier->required) {
      out.begin_object().key("if");
      given_rule(out, arg);
      out.key("then");
      given_rule(out, *earlier);
      out.end_object();
    }
    earlier = &arg;
  }
}

bool has_order_rule(const Command& command) {
  const Arg* earlier = nullptr;
  for (const Arg& arg : command.args()) {
    if (!arg.is_positional()) continue;
    if (earlier != nullptr && !earlier->required) return true;
    earlier = &arg;
  }
  return false;
}

// The global arguments of every command above a tool's, which its command
// line accepts after the subcommands too: parameters of the tool, the root's
// first. An id names one parameter: the tool's own argument of that id, else
// the global of the nearest command above that declares one, hides the others.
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

// Each pair of the tool's parameters that may not be given together: the
// conflicts its command declares, and those between two globals of one
// command above (`globals`, as inherited_globals gives them).
std::vector<std::pair<const Arg*, const Arg*>> conflict_pairs(const Command& root, const Tool& tool,
                                                              std::span<const Arg* const> globals) {
  std::vector<std::pair<const Arg*, const Arg*>> pairs;
  const auto add_declared = [&](const Command& command, auto&& is_parameter) {
    for (const Arg& arg : command.args()) {
      if (!is_parameter(&arg)) continue;
      for (std::string_view other : arg.conflicts) {
        const Arg* other_arg = command.find_arg(other);
        if (other_arg != nullptr && is_parameter(other_arg)) pairs.emplace_back(&arg, other_arg);
      }
    }
  };
  const auto inherited = [&](const Arg* arg) { return std::ranges::find(globals, arg) != globals.end(); };
  const Command* at = &root;
  for (std::string_view word : tool.path) {
    add_declared(*at, inherited);
    at = at->find_subcommand(word);
    if (at == nullptr) break;
  }
  add_declared(*tool.command, [](const Arg*) { return true; });
  return pairs;
}

void write_tool(JsonWriter& out, const Command& root, const Tool& tool) {
  const std::vector<const Arg*> globals = inherited_globals(root, tool);
  const Command& command = *tool.command;
  out.begin_object().key("name").string(tool.name).key("description").string(command.about());
  out.key("command").begin_array();
  for (std::string_view word : tool.path) out.string(word);
  out.end_array();
  out.key("parameters").begin_object().key("type").string("object").key("additionalProperties").boolean(false);
  out.key("properties").begin_object();
  for (const Arg& arg : command.args()) parameter_schema(out, arg);
  for (const Arg* global : globals) parameter_schema(out, *global);
  out.end_object();
  out.key("required").begin_array();
  for (const Arg& arg : command.args()) {
    if (arg.required) out.string(arg.id);
  }
  for (const Arg* global : globals) {
    if (global->required) out.string(global->id);
  }
  out.end_array();
  const std::vector<std::pair<const Arg*, const Arg*>> conflicts = conflict_pairs(root, tool, globals);
  if (!conflicts.empty() || has_order_rule(command)) {
    out.key("allOf").begin_array();
    for (const auto& [arg, other] : conflicts) {
      out.begin_object().key("not").begin_object().key("required").begin_array().string(arg->id).string(other->id);
      out.end_array().key("properties").begin_object();
      given_schema(out, *arg);
      given_schema(out, *other);
      out.end_object().end_object().end_object();
    }
    positional_order(out, command);
    out.end_array();
  }
  out.end_object().end_object();
}

// Where a call's mistakes are placed: the tool's command, named as its
// command line would name it ("vorn live start").
struct CallSite {
  const Command& command;
  std::string path;
  std::string_view program;
};

CallError not_a_call(std::string message) {
  // The kind is never read: not_a_call makes it call_error_kind.
  return CallError{Error(ErrorKind::InvalidValue, std::move(message)), std::nullopt, true};
}

CallError mistake(const CallSite& site, Error error, std::optional<std::string> parameter) {
  error.at(site.command, site.path).with_program(site.program);
  return CallError{std::move(error), std::move(parameter)};
}

// The value as the word a message quotes: a string itself, a number, true or
// false as written; none for null, arrays and objects.
std::optional<std::string> word_of(const JsonValue& value) {
  switch (value.type) {
    case JsonValue::Type::String:
    case JsonValue::Type::Number: return value.text;
    case JsonValue::Type::Boolean: return std::string(value.boolean ? "true" : "false");
    default: return std::nullopt;
  }
}

CallError invalid(const CallSite& site, const Arg& arg, const JsonValue& value, std::string message) {
  Error error(ErrorKind::InvalidValue, std::move(message));
  error.with_subject(display_name(arg), word_of(value));
  return mistake(site, std::move(error), std::string(arg.id));
}

// "the parameter 'timeout' takes a boolean, not number"; `given` says what it got instead of its type.
CallError wrong_type(const CallSite& site, const Arg& arg, const JsonValue& value, std::string_view wanted,
                     std::string_view given = {}) {
  if (given.empty()) given = to_string(value.type);
  return invalid(
      site, arg, value,
      "the parameter " + cli::quoted(arg.id) + " takes " + std::string(wanted) + ", not " + std::string(given));
}

// A string that no command line can carry as a word: one with a NUL, or with a
// lone surrogate (which the call reader keeps as bytes that are not UTF-8).
std::optional<CallError> unwritable(const CallSite& site, const Arg& arg, const JsonValue& value) {
  if (value.text.find('\0') != std::string::npos) {
    return invalid(site, arg, value,
                   "the parameter " + cli::quoted(arg.id) +
                       " takes text without a NUL character, which no command line can carry");
  }
  if (!utf8::is_valid(value.text)) {
    return invalid(site, arg, value,
                   "the parameter " + cli::quoted(arg.id) +
                       " takes Unicode text, and a lone surrogate escape (such as \\ud800) is no character");
  }
  return std::nullopt;
}

// The whole number a u64 or u32 parameter takes, in decimal digits: any JSON
// number whose value is a whole number in range, however it is written ("5.0", "1e3").
Result<std::string, CallError> integer_word(const CallSite& site, const Arg& arg, const JsonValue& value) {
  const std::uint64_t largest = arg.kind == ValueKind::U32 ? std::numeric_limits<std::uint32_t>::max()
                                                           : std::numeric_limits<std::uint64_t>::max();
  const std::string wanted = "a whole number from 0 to " + std::to_string(largest);
  if (value.type != JsonValue::Type::Number) return Unexpected(wrong_type(site, arg, value, wanted));
  const JsonWholeNumber number = whole_number(value.text);
  if (number.status != WholeNumber::Fits || number.value > largest) {
    return Unexpected(wrong_type(site, arg, value, wanted, value.text));
  }
  return std::to_string(number.value);
}

// Whether the JSON number `text` is out of a double's reach on the side of
// zero (a nonzero value below the smallest double), not beyond its largest.
bool below_every_double(std::string_view text) {
  if (!read_decimal(text).out_of_range) return false;
  const std::size_t exponent_at = std::min(text.find_first_of("eE"), text.size());
  const std::string_view mantissa = text.substr(0, exponent_at);
  const std::size_t first_digit = mantissa.find_first_not_of("-0.");
  const std::size_t point = std::min(mantissa.find('.'), mantissa.size());
  // The power of ten of the first significant digit, before the exponent.
  const long long place = first_digit < point ? static_cast<long long>(point - first_digit) - 1
                                              : -static_cast<long long>(first_digit - point);
  long long exponent = 0;
  if (exponent_at < text.size()) {
    std::string_view digits = text.substr(exponent_at + 1);
    const bool negative = digits.starts_with('-');
    if (negative || digits.starts_with('+')) digits.remove_prefix(1);
    for (const char digit : digits) exponent = std::min(exponent * 10 + (digit - '0'), 1'000'000LL);
    if (negative) exponent = -exponent;
  }
  return place + exponent < 0;
}

// The word a parameter's value stands for, none when it is not given, or why
// it cannot stand for any, before possible values are looked at.
Result<std::optional<std::string>, CallError> plain_value_word(const CallSite& site, const Arg& arg,
                                                               const JsonValue& value) {
  if (value.type == JsonValue::Type::Null) return std::optional<std::string>{};
  switch (arg.kind) {
    case ValueKind::Text:
    case ValueKind::Path:
      if (value.type != JsonValue::Type::String) return Unexpected(wrong_type(site, arg, value, "a string"));
      if (auto refused = unwritable(site, arg, value)) return Unexpected(std::move(*refused));
      return std::optional(value.text);
    case ValueKind::U64:
    case ValueKind::U32: {
      Result<std::string, CallError> word = integer_word(site, arg, value);
      if (!word) return Unexpected(std::move(word).error());
      return std::optional(std::move(*word));
    }
    case ValueKind::Flag:
      if (value.type != JsonValue::Type::Boolean) return Unexpected(wrong_type(site, arg, value, "a boolean"));
      return value.boolean ? std::optional(std::string()) : std::optional<std::string>{};
    case ValueKind::I32:
    case ValueKind::I64: {
      // Any JSON number whose value is whole, as for the unsigned kinds; the
      // parse then holds it to the kind's range and the declared one.
      if (value.type != JsonValue::Type::Number) return Unexpected(wrong_type(site, arg, value, "a whole number"));
      const bool negative = value.text.starts_with('-');
      const JsonWholeNumber magnitude = whole_number(std::string_view(value.text).substr(negative ? 1 : 0));
      if (magnitude.status != WholeNumber::Fits) {
        return Unexpected(wrong_type(site, arg, value, "a whole number", value.text));
      }
      return std::optional((negative && magnitude.value != 0 ? "-" : "") + std::to_string(magnitude.value));
    }
    case ValueKind::F64:
      if (value.type != JsonValue::Type::Number) return Unexpected(wrong_type(site, arg, value, "a number"));
      // JSON readers, schema validators among them, read a number too small
      // for a double as zero; so does the call, where the command line would
      // refuse the word.
      if (below_every_double(value.text)) return std::optional(std::string(value.text.starts_with('-') ? "-0" : "0"));
      return std::optional(value.text);
    case ValueKind::Custom:
      if (value.type != JsonValue::Type::String) return Unexpected(wrong_type(site, arg, value, "a string"));
      if (auto refused = unwritable(site, arg, value)) return Unexpected(std::move(*refused));
      return std::optional(value.text);
  }
  return Unexpected(wrong_type(site, arg, value, "a value"));
}

// A number among an argument's possible values is written as its possible
// value is: the schema's "enum" holds each by value, as JSON compares numbers,
// so a call's 7 is the possible value "+7" and its 5e-1 the possible value
// "0.5", which the parse compares as written.
bool same_number(const Value& a, const Value& b) {
  if (a.index() != b.index()) return false;
  if (const auto* u64 = std::get_if<std::uint64_t>(&a)) return *u64 == std::get<std::uint64_t>(b);
  if (const auto* u32 = std::get_if<std::uint32_t>(&a)) return *u32 == std::get<std::uint32_t>(b);
  if (const auto* i32 = std::get_if<std::int32_t>(&a)) return *i32 == std::get<std::int32_t>(b);
  if (const auto* i64 = std::get_if<std::int64_t>(&a)) return *i64 == std::get<std::int64_t>(b);
  if (const auto* real = std::get_if<double>(&a)) return *real == std::get<double>(b);
  return false;
}

std::string as_written_choice(const Arg& arg, std::string word) {
  if (arg.choices.empty() || !is_number_kind(arg.kind)) return word;
  Arg plain = arg;
  plain.choices = {};
  const Result<Value, Error> value = parse_value(plain, word);
  if (!value) return word;
  for (const Choice& choice : arg.choices) {
    const Result<Value, Error> listed = parse_value(plain, choice.value);
    if (listed && same_number(*listed, *value)) return std::string(choice.value);
  }
  return word;
}

Result<std::optional<std::string>, CallError> value_word(const CallSite& site, const Arg& arg, const JsonValue& value) {
  Result<std::optional<std::string>, CallError> word = plain_value_word(site, arg, value);
  if (word && *word) **word = as_written_choice(arg, std::move(**word));
  return word;
}

// The words of a collected option, a counted flag or a negatable flag;
// false for any other argument.
Result<bool, CallError> repeat_words(const CallSite& site, const Arg& arg, const JsonValue& value,
                                     std::vector<std::string>& argv) {
  const bool collected = arg.repeat == Repeat::Collect && !arg.is_positional();
  if (arg.repeat != Repeat::Count && arg.negation.empty() && !collected) return false;
  if (value.type == JsonValue::Type::Null) return true;
  const std::string name =
      arg.long_name.empty() ? "-" + std::string(1, arg.short_name) : "--" + std::string(arg.long_name);
  if (arg.repeat == Repeat::Count) {
    const std::string wanted = "a whole number from 0 to " + std::to_string(kMostCount);
    if (value.type != JsonValue::Type::Number) return Unexpected(wrong_type(site, arg, value, wanted));
    const JsonWholeNumber times = whole_number(value.text);
    if (times.status != WholeNumber::Fits || times.value > kMostCount) {
      return Unexpected(wrong_type(site, arg, value, wanted, value.text));
    }
    argv.insert(argv.end(), times.value, name);
    return true;
  }
  if (!arg.negation.empty()) {
    if (value.type != JsonValue::Type::Boolean) return Unexpected(wrong_type(site, arg, value, "a boolean"));
    argv.push_back(value.boolean ? name : "--" + std::string(arg.negation));
    return true;
  }
  if (value.type != JsonValue::Type::Array) return Unexpected(wrong_type(site, arg, value, "an array"));
  for (const JsonValue& item : value.items) {
    if (item.type == JsonValue::Type::Null) {
      return Unexpected(wrong_type(site, arg, value, "an array without null", "an array holding null"));
    }
    Result<std::optional<std::string>, CallError> word = value_word(site, arg, item);
    if (!word) return Unexpected(std::move(word).error());
    if (arg.delimiter != '\0' && (*word)->find(arg.delimiter) != std::string::npos) {
      return Unexpected(invalid(site, arg, item,
                                "the parameter " + cli::quoted(arg.id) + " takes items without " +
                                    cli::quoted(std::string_view(&arg.delimiter, 1)) +
                                    ", which would split them into several values"));
    }
    argv.push_back(name + "=" + **word);
  }
  return true;
}

// The words of a trailing positional's array, none when not given.
Result<std::vector<std::string>, CallError> trailing_words(const CallSite& site, const Arg& arg,
                                                           const JsonValue& value) {
  std::vector<std::string> words;
  if (value.type == JsonValue::Type::Null) return words;
  if (value.type != JsonValue::Type::Array) return Unexpected(wrong_type(site, arg, value, "an array of strings"));
  for (const JsonValue& item : value.items) {
    if (arg.kind == ValueKind::Text && item.type != JsonValue::Type::String) {
      return Unexpected(invalid(site, arg, item,
                                "the parameter " + cli::quoted(arg.id) + " takes an array of strings, not of " +
                                    std::string(to_string(item.type))));
    }
    if (item.type == JsonValue::Type::Null)
      return Unexpected(wrong_type(site, arg, value, "an array without null", "an array holding null"));
    Result<std::optional<std::string>, CallError> word = value_word(site, arg, item);
    if (!word) return Unexpected(std::move(word).error());
    words.push_back(std::move(**word));
  }
  return words;
}

// The tool a call names, under "tool" or "name" (the member agent frameworks use).
Result<std::string_view, CallError> tool_name_of(const JsonValue& call) {
  const JsonValue* tool = call.find("tool");
  const JsonValue* name = call.find("name");
  if (tool != nullptr && name != nullptr) {
    return Unexpected(not_a_call("a call names its tool once, in \"tool\" or in \"name\""));
  }
  const JsonValue* named = tool != nullptr ? tool : name;
  if (named == nullptr || named->type != JsonValue::Type::String) {
    return Unexpected(not_a_call("a call names its tool in the string member \"tool\" (or \"name\")"));
  }
  return std::string_view(named->text);
}

// The arguments of a call: an object, or a string holding one (as a model's
// tool call often carries them); none when left out or null.
Result<std::optional<JsonValue>, CallError> arguments_of(const JsonValue& call) {
  const JsonValue* arguments = call.find("arguments");
  if (arguments == nullptr || arguments->type == JsonValue::Type::Null) return std::optional<JsonValue>{};
  if (arguments->type == JsonValue::Type::Object) return std::optional(*arguments);
  if (arguments->type == JsonValue::Type::String) {
    Result<JsonValue, std::string> read = read_json(arguments->text, default_json_depth, LoneSurrogates::Keep);
    if (!read) return Unexpected(not_a_call("the string member \"arguments\" of a call is not JSON: " + read.error()));
    if (read->type == JsonValue::Type::Object) return std::optional(std::move(*read));
  }
  return Unexpected(not_a_call("the member \"arguments\" of a call is an object, or a string that holds one"));
}

CallError unknown_tool(std::string_view name, const std::vector<Tool>& tools, std::string_view program) {
  Error error(ErrorKind::UnknownSubcommand, "there is no tool " + cli::quoted(name));
  error.with_subject(std::nullopt, std::string(name));
  std::vector<std::string_view> names;
  names.reserve(tools.size());
  for (const Tool& tool : tools) names.emplace_back(tool.name);
  if (const std::optional<std::string_view> close = closest_match(name, names)) {
    error.with_tip("a similar tool exists: " + cli::quoted(*close)).with_suggestion(std::string(*close));
  }
  error.with_program(program);  // no command to place it at: the tool is the unknown
  return CallError{std::move(error), std::nullopt};
}

CallError unknown_parameter(const CallSite& site, std::string_view tool, std::string_view id) {
  Error error(ErrorKind::UnknownArgument, "the tool " + cli::quoted(tool) + " has no parameter " + cli::quoted(id));
  error.with_subject(std::nullopt, std::string(id));
  std::vector<std::string_view> ids;
  for (const Arg& arg : site.command.args()) ids.push_back(arg.id);
  if (const std::optional<std::string_view> close = closest_match(id, ids)) {
    error.with_tip("a similar parameter exists: " + cli::quoted(*close)).with_suggestion(std::string(*close));
  }
  return mistake(site, std::move(error), std::string(id));
}

// A positional given after an optional one left out: the one left out is missing.
CallError missing_before(const CallSite& site, const Arg& given, const Arg& skipped) {
  Error error(ErrorKind::MissingRequiredArgument,
              "the parameter " + cli::quoted(given.id) + " cannot be given without " + cli::quoted(skipped.id));
  error.with_subject(display_name(skipped), std::nullopt);
  return mistake(site, std::move(error), std::string(skipped.id));
}

}  // namespace

std::vector<Tool> tools_of(const Command& root) {
  std::vector<Tool> tools;
  std::vector<std::string_view> path;
  collect_tools(root, path, tools);
  return tools;
}

std::string tools_json(const Command& root) {
  JsonWriter out;
  out.begin_object().key("tools").begin_array();
  for (const Tool& tool : tools_of(root)) write_tool(out, root, tool);
  out.end_array().end_object();
  return out.take();
}

Result<std::vector<std::string>, CallError> to_argv(const Command& root, std::string_view program,
                                                    const JsonValue& call) {
  if (call.type != JsonValue::Type::Object) return Unexpected(not_a_call("a call is a JSON object"));
  Result<std::string_view, CallError> tool_name = tool_name_of(call);
  if (!tool_name) return Unexpected(std::move(tool_name).error());
  Result<std::optional<JsonValue>, CallError> arguments = arguments_of(call);
  if (!arguments) return Unexpected(std::move(arguments).error());
  const std::vector<Tool> tools = tools_of(root);
  const Tool* tool = nullptr;
  for (const Tool& candidate : tools) {
    if (candidate.name == *tool_name) tool = &candidate;
  }
  if (tool == nullptr) return Unexpected(unknown_tool(*tool_name, tools, program));
  const Command& command = *tool->command;
  CallSite site{command, std::string(program), program};
  for (std::string_view word : tool->path) (site.path += ' ') += word;
  const JsonValue none;
  const std::vector<const Arg*> globals = inherited_globals(root, *tool);
  const auto is_global = [&](std::string_view id) {
    return std::ranges::any_of(globals, [id](const Arg* global) { return global->id == id; });
  };
  if (*arguments) {
    for (const auto& [id, value] : (*arguments)->members) {
      if (command.find_arg(id) == nullptr && !is_global(id)) {
        return Unexpected(unknown_parameter(site, tool->name, id));
      }
    }
  }
  auto given = [&](const Arg& arg) -> const JsonValue& {
    const JsonValue* value = *arguments ? (*arguments)->find(arg.id) : nullptr;
    return value != nullptr ? *value : none;
  };

  std::vector<std::string> argv{std::string(program)};
  argv.insert(argv.end(), tool->path.begin(), tool->path.end());
  std::vector<std::string> positionals;
  const Arg* skipped = nullptr;  // an optional positional left out
  std::vector<const Arg*> parameters;
  for (const Arg& arg : command.args()) parameters.push_back(&arg);
  parameters.insert(parameters.end(), globals.begin(), globals.end());
  for (const Arg* parameter : parameters) {
    const Arg& arg = *parameter;
    const JsonValue& value = given(arg);
    Result<bool, CallError> repeated = repeat_words(site, arg, value, argv);
    if (!repeated) return Unexpected(std::move(repeated).error());
    if (*repeated) continue;
    if (arg.trailing || arg.list) {
      Result<std::vector<std::string>, CallError> words = trailing_words(site, arg, value);
      if (!words) return Unexpected(std::move(words).error());
      if (skipped != nullptr && !words->empty()) return Unexpected(missing_before(site, arg, *skipped));
      positionals.insert(positionals.end(), words->begin(), words->end());
      continue;
    }
    Result<std::optional<std::string>, CallError> word = value_word(site, arg, value);
    if (!word) return Unexpected(std::move(word).error());
    if (!arg.is_positional()) {
      if (!*word) continue;
      const std::string name =
          arg.long_name.empty() ? "-" + std::string(1, arg.short_name) : "--" + std::string(arg.long_name);
      // "-c=VALUE" as "--name=VALUE": with the '=' the value is read whole,
      // an empty one or one that itself starts with '=' included.
      argv.push_back(arg.is_flag() ? name : name + "=" + **word);
      continue;
    }
    if (!*word) {
      if (skipped == nullptr) skipped = &arg;
      continue;
    }
    if (skipped != nullptr) return Unexpected(missing_before(site, arg, *skipped));
    positionals.push_back(std::move(**word));
  }
  if (!positionals.empty()) {
    argv.emplace_back("--");
    argv.insert(argv.end(), positionals.begin(), positionals.end());
  }
  return argv;
}

Result<std::vector<std::string>, CallError> read_call(const Command& root, std::string_view program,
                                                      std::string_view text) {
  const Result<JsonValue, std::string> call = read_json(text, default_json_depth, LoneSurrogates::Keep);
  if (!call) return Unexpected(not_a_call("the tool call is not JSON: " + call.error()));
  return to_argv(root, program, *call);
}

CallError call_error(const Command& root, std::span<const std::string> argv, Error error) {
  // The tool's command: the path words that follow the program name.
  const Command* command = &root;
  for (std::size_t i = 1; i < argv.size(); ++i) {
    const Command* sub = command->find_subcommand(argv[i]);
    if (sub == nullptr) break;
    command = sub;
  }
  std::optional<std::string> parameter;
  if (error.argument()) {
    for (const Arg& arg : command->args()) {
      if (display_name(arg) == *error.argument()) parameter = std::string(arg.id);
    }
    // A global argument of a command above, which the call gave as the tool's own.
    const Command* above = &root;
    for (std::size_t i = 1; i < argv.size() && above != command && !parameter; ++i) {
      for (const Arg& arg : above->args()) {
        if (arg.global && display_name(arg) == *error.argument()) parameter = std::string(arg.id);
      }
      above = above->find_subcommand(argv[i]);
      if (above == nullptr) break;
    }
  }
  return CallError{std::move(error), std::move(parameter)};
}

}  // namespace cli
