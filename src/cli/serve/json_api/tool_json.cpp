#include "cli/serve/json_api/tool_json.hpp"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <iterator>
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
#include "cli/base/text/shortest_decimal.hpp"
#include "cli/base/text/similar_name.hpp"
#include "cli/base/text/utf8.hpp"
#include "cli/declare/built_in_entries.hpp"
#include "cli/describe/help/arg_name.hpp"
#include "cli/parse/values/parse_value.hpp"
#include "cli/serve/json_api/tool_schema.hpp"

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

void write_tool(JsonWriter& out, const Command& root, const Tool& tool, const ToolDescriptions& descriptions) {
  std::string description(tool.command->about());
  if (!descriptions.lead.empty()) description.insert(0, std::string(descriptions.lead) + " ");
  out.begin_object().key("name").string(tool.name).key("description").string(description);
  out.key("command").begin_array();
  for (std::string_view word : tool.path) out.string(word);
  out.end_array();
  out.key("parameters");
  detail::write_parameters_schema(out, root, tool, descriptions);
  out.end_object();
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
  return CallError{Error(ErrorKind::InvalidValue, std::move(message)), std::nullopt, {}, true};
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

// A JSON number as the double nearest its literal, as JavaScript's and
// Python's readers take it, and with them the schema validators: a literal
// too near zero for any double reads as zero; none past the largest double.
std::optional<double> double_of(std::string_view literal) {
  if (below_every_double(literal)) return literal.starts_with('-') ? -0.0 : 0.0;
  const DecimalReading reading = read_decimal(literal);
  if (!reading.whole || reading.out_of_range) return std::nullopt;
  return reading.value;
}

// The whole number from `least` to `most` that a number parameter's value is,
// in decimal digits: any JSON number whose double is whole and in that range,
// however it is written ("5.0", "1e3").
Result<std::int64_t, CallError> whole_of(const CallSite& site, const Arg& arg, const JsonValue& value,
                                         std::int64_t least, std::int64_t most) {
  const std::string wanted = "a whole number from " + std::to_string(least) + " to " + std::to_string(most);
  if (value.type != JsonValue::Type::Number) return Unexpected(wrong_type(site, arg, value, wanted));
  const std::optional<double> number = double_of(value.text);
  if (!number || std::trunc(*number) != *number || *number < static_cast<double>(least) ||
      *number > static_cast<double>(most)) {
    return Unexpected(wrong_type(site, arg, value, wanted, value.text));
  }
  return static_cast<std::int64_t>(*number);
}

// The word of `arg`'s possible value that is the number `number` ("+7" for
// 7), since possible values are compared as typed; `word` when none is.
std::string choice_word(const Arg& arg, double number, std::string word) {
  for (const Choice& choice : arg.choices) {
    std::string_view text = choice.value;
    if (text.starts_with('+')) text.remove_prefix(1);
    const DecimalReading reading = read_decimal(text);
    if (reading.whole && !reading.out_of_range && reading.value == number) return std::string(choice.value);
  }
  return word;
}

// A whole kind's limits in a call: its own, cut to what every JSON reader holds exactly.
std::pair<std::int64_t, std::int64_t> call_limits(ValueKind kind) {
  switch (kind) {
    case ValueKind::U32: return {0, std::numeric_limits<std::uint32_t>::max()};
    case ValueKind::I32: return {std::numeric_limits<std::int32_t>::min(), std::numeric_limits<std::int32_t>::max()};
    case ValueKind::I64: return {-detail::largest_exact_integer, detail::largest_exact_integer};
    default: return {0, detail::largest_exact_integer};
  }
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
    case ValueKind::U32:
    case ValueKind::I32:
    case ValueKind::I64: {
      // The parse then holds the number to the declared range.
      const auto [least, most] = call_limits(arg.kind);
      Result<std::int64_t, CallError> number = whole_of(site, arg, value, least, most);
      if (!number) return Unexpected(std::move(number).error());
      return std::optional(choice_word(arg, static_cast<double>(*number), std::to_string(*number)));
    }
    case ValueKind::Flag:
      if (value.type != JsonValue::Type::Boolean) return Unexpected(wrong_type(site, arg, value, "a boolean"));
      return value.boolean ? std::optional(std::string()) : std::optional<std::string>{};
    case ValueKind::F64: {
      if (value.type != JsonValue::Type::Number) return Unexpected(wrong_type(site, arg, value, "a number"));
      // The double the literal reads as, written as the shortest word that reads back as it.
      const std::optional<double> number = double_of(value.text);
      if (!number) return Unexpected(wrong_type(site, arg, value, "a finite number", value.text));
      return std::optional(choice_word(arg, *number, shortest_decimal(*number)));
    }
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
    Result<std::int64_t, CallError> times = whole_of(site, arg, value, 0, detail::most_count);
    if (!times) return Unexpected(std::move(times).error());
    argv.insert(argv.end(), static_cast<std::size_t>(*times), name);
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

// A tool's parameters: its command's arguments, then the globals it inherits.
std::vector<const Arg*> parameters_of_tool(const Command& command, std::span<const Arg* const> globals) {
  std::vector<const Arg*> parameters;
  for (const Arg& arg : command.args()) parameters.push_back(&arg);
  parameters.insert(parameters.end(), globals.begin(), globals.end());
  return parameters;
}

// The arguments a call of `command` may give: its own, and the globals of
// the commands above it on the path `argv` (program name first) takes.
std::vector<const Arg*> parameters_of(const Command& root, const Command& command, std::span<const std::string> argv) {
  std::vector<const Arg*> parameters;
  for (const Arg& arg : command.args()) parameters.push_back(&arg);
  const Command* above = &root;
  for (std::size_t i = 1; i < argv.size() && above != &command && above != nullptr; ++i) {
    for (const Arg& arg : above->args()) {
      if (arg.global) parameters.push_back(&arg);
    }
    above = above->find_subcommand(argv[i]);
  }
  return parameters;
}

// The ids of the parameters whose command-line names ("<SELF_ID>", "--timeout
// <TIMEOUT>") `message` holds as whole names, in the message's order; a longer
// name wins over one it holds ("--id <ID>" over "<ID>"), and a parameter the
// message already names by id is left out.
std::vector<std::string> named_in(std::string_view message, std::span<const Arg* const> parameters) {
  struct Place {
    std::size_t at;
    std::size_t size;
    std::string_view id;
  };
  const auto part_of_name = [](char c) {
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') ||
           std::string_view("_-<>[].").find(c) != std::string_view::npos;
  };
  std::vector<Place> places;
  for (const Arg* arg : parameters) {
    if (message.find(cli::quoted(arg->id)) != std::string_view::npos) continue;
    const std::string name = display_name(*arg);
    for (std::size_t at = message.find(name); at != std::string_view::npos; at = message.find(name, at + 1)) {
      const std::size_t end = at + name.size();
      if ((at > 0 && part_of_name(message[at - 1])) || (end < message.size() && part_of_name(message[end]))) continue;
      places.push_back({at, name.size(), arg->id});
    }
  }
  std::ranges::sort(places, [](const Place& a, const Place& b) { return a.size > b.size; });
  std::vector<Place> kept;
  for (const Place& place : places) {
    const bool inside = std::ranges::any_of(
        kept, [&](const Place& other) { return place.at < other.at + other.size && other.at < place.at + place.size; });
    if (!inside) kept.push_back(place);
  }
  std::ranges::sort(kept, [](const Place& a, const Place& b) { return a.at < b.at; });
  std::vector<std::string> ids;
  for (const Place& place : kept) {
    if (std::ranges::find(ids, place.id) == ids.end()) ids.emplace_back(place.id);
  }
  return ids;
}

}  // namespace

std::vector<Tool> tools_of(const Command& root) {
  std::vector<Tool> tools;
  std::vector<std::string_view> path;
  collect_tools(root, path, tools);
  // A tool without subcommands is one tool itself, named as the program.
  if (tools.empty() && !root.has_subcommands()) tools.push_back({std::string(root.name()), {}, &root});
  return tools;
}

std::string tools_json(const Command& root, const ToolDescriptions& descriptions) {
  JsonWriter out;
  out.begin_object().key("tools").begin_array();
  for (const Tool& tool : tools_of(root)) write_tool(out, root, tool, descriptions);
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
  const std::vector<const Arg*> globals = detail::inherited_globals(root, *tool);
  const auto is_global = [&](std::string_view id) {
    return std::ranges::any_of(globals, [id](const Arg* global) { return global->id == id; });
  };
  if (*arguments) {
    for (const auto& [id, value] : (*arguments)->members) {
      if (command.find_arg(id) == nullptr && !is_global(id)) {
        return Unexpected(unknown_parameter(site, tool->name, id));
      }
    }
    // A parameter not given is left out; null is no value of any parameter
    // (a client that writes it for "not given" learns so, rather than have a
    // value it could not write taken quietly as the default).
    for (const Arg* parameter : parameters_of_tool(command, globals)) {
      const JsonValue* value = (*arguments)->find(parameter->id);
      if (value != nullptr && value->type == JsonValue::Type::Null) {
        return Unexpected(invalid(site, *parameter, *value,
                                  "the parameter " + cli::quoted(parameter->id) +
                                      " is null: a parameter not given is left out of the arguments"));
      }
    }
  }
  auto given = [&](const Arg& arg) -> const JsonValue& {
    const JsonValue* value = *arguments ? (*arguments)->find(arg.id) : nullptr;
    return value != nullptr ? *value : none;
  };

  std::vector<std::string> words;  // the tool's own command's options
  // Per command on the path above the tool: the words of its globals that
  // the reader at the tool's command would take for another argument.
  std::vector<std::vector<std::string>> above(tool->path.size());
  std::vector<std::string> positionals;
  const Arg* skipped = nullptr;  // an optional positional left out
  const auto add = [&](const Arg& arg) -> std::optional<CallError> {
    const JsonValue& value = given(arg);
    Result<bool, CallError> repeated = repeat_words(site, arg, value, words);
    if (!repeated) return std::move(repeated).error();
    if (*repeated) return std::nullopt;
    if (arg.trailing || arg.list) {
      Result<std::vector<std::string>, CallError> trailing = trailing_words(site, arg, value);
      if (!trailing) return std::move(trailing).error();
      if (skipped != nullptr && !trailing->empty()) return missing_before(site, arg, *skipped);
      positionals.insert(positionals.end(), trailing->begin(), trailing->end());
      return std::nullopt;
    }
    Result<std::optional<std::string>, CallError> word = value_word(site, arg, value);
    if (!word) return std::move(word).error();
    if (!arg.is_positional()) {
      if (!*word) return std::nullopt;
      const std::string name =
          arg.long_name.empty() ? "-" + std::string(1, arg.short_name) : "--" + std::string(arg.long_name);
      // "-c=VALUE" as "--name=VALUE": with the '=' the value is read whole,
      // an empty one or one that itself starts with '=' included.
      words.push_back(arg.is_flag() ? name : name + "=" + **word);
      return std::nullopt;
    }
    if (!*word) {
      if (skipped == nullptr) skipped = &arg;
      return std::nullopt;
    }
    if (skipped != nullptr) return missing_before(site, arg, *skipped);
    positionals.push_back(std::move(**word));
    return std::nullopt;
  };
  for (const Arg* parameter : parameters_of_tool(command, globals)) {
    const std::size_t first = words.size();
    if (std::optional<CallError> refused = add(*parameter)) return Unexpected(std::move(*refused));
    if (!parameter->global || first == words.size()) continue;
    // A global's word that a nearer argument also takes goes after the global's own command.
    const std::optional<std::size_t> depth = detail::declaring_depth(root, *tool, *parameter);
    if (!depth) continue;
    const auto nearer = std::stable_partition(
        words.begin() + static_cast<std::ptrdiff_t>(first), words.end(), [&](const std::string& word) {
          return !detail::taken_below(root, *tool, *parameter, detail::long_name_of(word));
        });
    std::move(nearer, words.end(), std::back_inserter(above[*depth]));
    words.erase(nearer, words.end());
  }
  std::vector<std::string> argv{std::string(program)};
  for (std::size_t depth = 0; depth < tool->path.size(); ++depth) {
    std::move(above[depth].begin(), above[depth].end(), std::back_inserter(argv));
    argv.emplace_back(tool->path[depth]);
  }
  std::move(words.begin(), words.end(), std::back_inserter(argv));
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
  std::vector<std::string> named = named_in(error.message(), parameters_of(root, *command, argv));
  // An argument no call can give ("'--dry-run' requires '<P2>'", a positional
  // of a command above): the error is about the one parameter it names.
  if (!parameter && named.size() == 1) parameter = named.front();
  return CallError{std::move(error), std::move(parameter), std::move(named)};
}

}  // namespace cli
