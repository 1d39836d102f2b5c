/*
 * Reads the values a parse stored under one drawn argument and spells them as strings. The
 * argument's kind selects the C++ type requested from the matches, and whether it is repeatable
 * selects between fetching one value and fetching a list. Both end up in one vector, so the
 * formatting code handles a single shape.
 */
#include "engine_model/parsed_values.hpp"

#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <optional>
#include <utility>

#include "cli/base/platform/path_text.hpp"

namespace engine_model {
namespace {

template <class T>
std::vector<T> taken(cli::Matches& matches, const DrawnArg& arg) {
  std::vector<T> out;
  // An absent value leaves the vector empty, so the result cannot tell a missing list from an
  // empty one.
  if (arg.repeatable()) {
    if (std::optional<std::vector<T>> all = matches.take_all<T>(arg.id)) out = std::move(*all);
  } else if (std::optional<T> one = matches.take_one<T>(arg.id)) {
    out.push_back(std::move(*one));
  }
  return out;
}

template <class T>
std::vector<std::string> numbers(cli::Matches& matches, const DrawnArg& arg) {
  std::vector<std::string> out;
  for (T value : taken<T>(matches, arg)) out.push_back(std::to_string(value));
  return out;
}

}  // namespace

std::string real_word(double value) {
  char buffer[40];
  // Seventeen significant digits tell any two finite doubles apart: 0.1 becomes
  // 0.10000000000000001. The longest finite result has 24 characters, which fits the buffer with
  // its terminator.
  std::snprintf(buffer, sizeof buffer, "%.17g", value);
  return buffer;
}

std::vector<std::string> parsed_values(cli::Matches& matches, const DrawnArg& arg) {
  std::vector<std::string> out;
  switch (arg.kind) {
    case Kind::Text: return taken<std::string>(matches, arg);
    case Kind::Path:
      for (const std::filesystem::path& path : taken<std::filesystem::path>(matches, arg))
        out.push_back(cli::path_text(path));
      break;
    case Kind::U64: return numbers<std::uint64_t>(matches, arg);
    case Kind::U32: return numbers<std::uint32_t>(matches, arg);
    case Kind::I32: return numbers<std::int32_t>(matches, arg);
    case Kind::I64: return numbers<std::int64_t>(matches, arg);
    case Kind::F64:
      for (double value : taken<double>(matches, arg)) out.push_back(real_word(value));
      break;
    case Kind::Flag:
      for (bool value : taken<bool>(matches, arg)) out.emplace_back(value ? "true" : "false");
      break;
  }
  return out;
}

Source source_of(cli::ValueSource source) {
  switch (source) {
    case cli::ValueSource::None: return Source::None;
    case cli::ValueSource::CommandLine: return Source::CommandLine;
    case cli::ValueSource::EnvironmentVariable: return Source::Environment;
    case cli::ValueSource::Default: return Source::Default;
    case cli::ValueSource::ConfigFile: return Source::ConfigFile;
  }
  // Reached only by a value outside the cases above; without it the function would end without
  // returning.
  return Source::None;
}

}  // namespace engine_model
