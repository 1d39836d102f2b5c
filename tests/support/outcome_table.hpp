#pragma once
// The one shape of a table test: command lines, each with the outcome it must
// lead to, written as text: what the parse gives (a record's or the matches'
// text, as the test writes it) or the error as "Kind: message", with
// " (tip: ...)" when the error carries a tip; or the error's kind alone, for
// a table that pins which kind each line ends in and leaves the wording to
// tables and goldens of its own.

#include <gtest/gtest.h>

#include <functional>
#include <initializer_list>
#include <map>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

#include "cli/describe/error/error.hpp"

namespace test_support {

// One row: the argument vector (program name first), its outcome, and the
// environment variables the parse sees, for the tests that give some.
struct Row {
  std::vector<std::string> argv;
  std::string outcome;
  std::map<std::string, std::string, std::less<>> environment = {};
};

// "Kind: message", and " (tip: ...)" when the error has one.
inline std::string error_outcome(const cli::Error& error) {
  std::string out = std::string(cli::to_string(error.kind())) + ": " + error.message();
  if (error.tip()) out += " (tip: " + *error.tip() + ")";
  return out;
}

// The kind alone ("InvalidValue").
inline std::string kind_outcome(const cli::Error& error) { return std::string(cli::to_string(error.kind())); }

// The words of a row, shown as typed, to say which row failed.
inline std::string shown(const std::vector<std::string>& argv) {
  std::string line;
  for (const std::string& word : argv) line += (line.empty() ? "" : " ") + word;
  return line;
}

// Checks every row: `outcome(argv)`, or `outcome(row)` for a test that also
// reads the row's environment, must be the row's outcome.
template <class Outcome>
void expect_outcomes(const std::vector<Row>& rows, Outcome&& outcome) {
  for (const Row& row : rows) {
    SCOPED_TRACE(shown(row.argv));
    if constexpr (std::is_invocable_v<Outcome&, const std::vector<std::string>&>) {
      EXPECT_EQ(outcome(row.argv), row.outcome);
    } else {
      EXPECT_EQ(outcome(row), row.outcome);
    }
  }
}

// `text` with each `from` replaced by its `to`, for rows that differ from a
// common outcome in a field or two; a `from` not in the text is named in the
// result, so the row fails and says why.
inline std::string replaced(std::string text,
                            std::initializer_list<std::pair<std::string_view, std::string_view>> replacements) {
  for (auto [from, to] : replacements) {
    const std::size_t at = text.find(from);
    if (at == std::string::npos) return "bad replacement " + std::string(from);
    text.replace(at, from.size(), to);
  }
  return text;
}

}  // namespace test_support
