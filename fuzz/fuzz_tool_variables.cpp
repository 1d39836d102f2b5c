// Fuzz target: which of a tool's own environment variables the entry reads
// (cli/serve/entry/tool_variables.hpp), against a model of getenv, and
// which of them it refuses together.
//
// The input draws a tool name and an environment of entries near the tool's
// variables: its stem or one a letter off, in the wrong case or without its
// '_', each variable's suffix or one that only starts like it, with or
// without '=', empty or not, twice or once. The model: the stem is the name
// with ASCII letters in upper case and '-' as '_', then '_'; a variable's
// value is that of the first entry that starts with its name and '=', as
// getenv finds it; an empty value counts as unset. Every variable, any() and
// json() must agree with the model, and every value must point into its
// entry. The refusal (refused_variables()) too, by a model of what each
// variable asks for: OUTPUT set to anything but "json" is refused first;
// COMPLETE, MCP, MAN, DESCRIBE and CALL each ask for an answer of their own,
// and OUTPUT=json shapes the answer of DESCRIBE and CALL only, so that any
// other two set are refused, the first of them in the order COMPLETE, MCP,
// MAN, DESCRIBE, CALL named first, and beside it the first of OUTPUT,
// DESCRIBE, CALL, MCP, MAN it cannot go with; every refusal is of the kind
// invalid_environment. A broken property prints the name and the
// environment and aborts.

#include <array>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "cli/serve/entry/tool_variables.hpp"

namespace {

class Bytes {
 public:
  Bytes(const std::uint8_t* data, std::size_t size) : data_(data), size_(size) {}
  std::size_t below(std::size_t n) { return at_ < size_ ? data_[at_++] % n : 0; }
  [[nodiscard]] bool exhausted() const { return at_ >= size_; }

 private:
  const std::uint8_t* data_;
  std::size_t size_;
  std::size_t at_ = 0;
};

constexpr std::array<std::string_view, 7> tool_names = {"vorn", "my-tool", "a", "Fetch2", "x-y-z", "", "tool.v2"};
constexpr std::array<std::string_view, 6> variable_suffixes = {"COMPLETE", "OUTPUT", "DESCRIBE", "CALL", "MCP", "MAN"};
constexpr std::array<std::string_view, 9> other_variable_suffixes = {"",     "COMPLET", "COMPLETEX", "output", "CALL_",
                                                                     "MCPS", "_CALL",   "DESCRIBE=", "MA"};
constexpr std::array<std::string_view, 10> variable_values = {"",  "json", "bash", "stdio", "tools",
                                                              "=", "a=b",  " ",    "JSON",  "1"};

// The stem as the entry's documentation states it.
std::string model_stem(std::string_view name) {
  std::string stem;
  for (const char c : name) {
    if (c >= 'a' && c <= 'z') {
      stem += static_cast<char>(c - 32);
    } else {
      stem += c == '-' ? '_' : c;
    }
  }
  return stem + '_';
}

// A stem near `stem`: itself, lower case, without its '_', one letter longer or shorter, or another tool's.
std::string near_stem(Bytes& bytes, const std::string& stem) {
  switch (bytes.below(8)) {
    case 0: {
      std::string lower = stem;
      for (char& c : lower) c = (c >= 'A' && c <= 'Z') ? static_cast<char>(c + 32) : c;
      return lower;
    }
    case 1: return stem.substr(0, stem.size() - 1);
    case 2: return stem.substr(0, stem.size() - 1) + "S_";
    case 3: return "X" + stem;
    case 4: return stem.size() > 2 ? stem.substr(1) : "_";
    case 5: return model_stem(tool_names[bytes.below(tool_names.size())]);
    default: return stem;
  }
}

std::string draw_entry(Bytes& bytes, const std::string& stem) {
  std::string entry = near_stem(bytes, stem);
  entry += bytes.below(4) == 0 ? other_variable_suffixes[bytes.below(other_variable_suffixes.size())]
                               : variable_suffixes[bytes.below(variable_suffixes.size())];
  if (bytes.below(8) != 0) entry += '=';
  entry += variable_values[bytes.below(variable_values.size())];
  return entry;
}

std::optional<std::string_view> model_value(const std::vector<std::string>& entries, const std::string& variable) {
  for (const std::string& entry : entries) {
    if (entry.size() > variable.size() && entry.compare(0, variable.size(), variable) == 0 &&
        entry[variable.size()] == '=') {
      std::string_view value(entry);
      value.remove_prefix(variable.size() + 1);
      if (value.empty()) return std::nullopt;
      return value;
    }
  }
  return std::nullopt;
}

// What the model refuses, given the value of each of variable_suffixes (unset or set).
struct ModelRefusal {
  std::string first;
  std::string second;  // empty: OUTPUT names no output form
};
std::optional<ModelRefusal> model_refusal(const std::array<std::optional<std::string_view>, 6>& values) {
  const auto set = [&](std::string_view suffix) {
    for (std::size_t i = 0; i < variable_suffixes.size(); ++i) {
      if (variable_suffixes[i] == suffix) return values[i].has_value();
    }
    return false;
  };
  if (set("OUTPUT") && values[1] != "json") return ModelRefusal{"OUTPUT", {}};
  // OUTPUT shapes the answers of DESCRIBE and CALL; every other two ask for different answers.
  const auto together = [](std::string_view a, std::string_view b) {
    const auto shaped = [](std::string_view answer) { return answer == "DESCRIBE" || answer == "CALL"; };
    return (a == "OUTPUT" && shaped(b)) || (b == "OUTPUT" && shaped(a));
  };
  for (const std::string_view first : {"COMPLETE", "MCP", "MAN", "DESCRIBE", "CALL"}) {
    if (!set(first)) continue;
    for (const std::string_view second : {"OUTPUT", "DESCRIBE", "CALL", "MCP", "MAN"}) {
      if (second != first && set(second) && !together(first, second))
        return ModelRefusal{std::string(first), std::string(second)};
    }
  }
  return std::nullopt;
}

[[noreturn]] void broken(const std::string& what, std::string_view name, const std::vector<std::string>& entries) {
  std::fprintf(stderr, "property broken: %s\nname: '%.*s'\nenvironment:\n", what.c_str(), static_cast<int>(name.size()),
               name.data());
  for (const std::string& entry : entries) std::fprintf(stderr, "  '%s'\n", entry.c_str());
  std::abort();
}

bool points_into(std::string_view value, const std::vector<std::string>& entries) {
  for (const std::string& entry : entries) {
    if (value.data() >= entry.data() && value.data() + value.size() == entry.data() + entry.size()) return true;
  }
  return false;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  Bytes bytes(data, size);
  const std::string_view name = tool_names[bytes.below(tool_names.size())];
  const std::string stem = model_stem(name);
  std::vector<std::string> entries;
  const std::size_t count = bytes.below(12);
  for (std::size_t i = 0; i < count && !bytes.exhausted(); ++i) {
    // Now and then an entry from the input's own bytes, to reach what the pools do not.
    if (bytes.below(16) == 0) {
      std::string raw;
      for (std::size_t n = bytes.below(16); n > 0; --n) raw += static_cast<char>(bytes.below(256));
      entries.push_back(raw.substr(0, raw.find('\0')));
    } else {
      entries.push_back(draw_entry(bytes, stem));
    }
  }
  std::vector<const char*> environment;
  environment.reserve(entries.size() + 1);
  for (const std::string& entry : entries) environment.push_back(entry.c_str());
  environment.push_back(nullptr);

  if (cli::variable_prefix(name) != stem)
    broken("variable_prefix() is '" + cli::variable_prefix(name) + "'", name, entries);
  const cli::ToolVariables read = cli::read_tool_variables(name, environment.data());
  const std::array<const std::optional<std::string_view>*, 6> fields = {&read.complete, &read.output, &read.describe,
                                                                        &read.call,     &read.mcp,    &read.man};
  std::array<std::optional<std::string_view>, 6> model_values{};
  bool any = false;
  for (std::size_t i = 0; i < variable_suffixes.size(); ++i) {
    const std::string variable = stem + std::string(variable_suffixes[i]);
    // A tool without a name has no variables.
    const std::optional<std::string_view> expected = name.empty() ? std::nullopt : model_value(entries, variable);
    const std::optional<std::string_view>& actual = *fields[i];
    if (actual != expected) {
      broken(variable + ": the model expects " + (expected ? "'" + std::string(*expected) + "'" : "unset") +
                 ", the entry reads " + (actual ? "'" + std::string(*actual) + "'" : "unset"),
             name, entries);
    }
    if (actual && !points_into(*actual, entries))
      broken(variable + ": the value is not the end of an entry", name, entries);
    any = any || expected.has_value();
    model_values[i] = expected;
  }
  if (read.any() != any) broken("any() disagrees with the variables", name, entries);
  if (read.json() != (read.output == "json")) broken("json() disagrees with the output variable", name, entries);

  const std::optional<ModelRefusal> expected = model_refusal(model_values);
  const std::optional<cli::RefusedVariables> refused = cli::refused_variables(read);
  const auto said = [](const std::optional<cli::RefusedVariables>& r) {
    return r ? std::string(r->first) + (r->second.empty() ? "" : " and " + std::string(r->second)) : "nothing";
  };
  if (expected.has_value() != refused.has_value() ||
      (expected && (expected->first != refused->first || expected->second != refused->second))) {
    broken("the entry refuses " + said(refused) + ", the model " +
               (expected ? expected->first + (expected->second.empty() ? "" : " and " + expected->second)
                         : std::string("nothing")),
           name, entries);
  }
  if (refused) {
    const bool output_refused = refused->why == cli::RefusedVariables::Why::UnknownOutput;
    if (output_refused != expected->second.empty())
      broken("the refusal of " + said(refused) + " gives the wrong reason", name, entries);
    if (refused->kind != "invalid_environment")
      broken("the refusal of " + said(refused) + " is of the kind '" + std::string(refused->kind) + "'", name, entries);
  }
  return 0;
}
