#pragma once
/// @file
/// A record's default is written twice where the word must stay a word (help
/// and the grammar show it as typed): in the member's initialiser and in
/// `with_default("500")`. definition_problems<R>() finds where the two read
/// back differently, for a tool's unit tests, beside the tree's own problems.

#include <optional>
#include <string>
#include <string_view>
#include <tuple>
#include <type_traits>
#include <utility>
#include <vector>

#include "cli/declare/arg.hpp"
#include "cli/declare/value_kind.hpp"
#include "cli/parse/check/definition_check.hpp"
#include "cli/parse/values/matches.hpp"
#include "cli/record/declaration.hpp"
#include "cli/record/field_kind.hpp"
#include "cli/record/grammar.hpp"
#include "cli/record/record.hpp"

namespace cli::record {

namespace detail {
/// Matches holding the default word of `arg` parsed as its kind, as a parse
/// that applied it would; none when the word is not a value of the argument.
std::optional<Matches> default_matches(const Arg& arg);

/// Whether the default of field I of record R reads back as the member's initialiser.
template <class R, std::size_t I>
void check_field_default(std::vector<std::string>& problems, std::string_view record) {
  constexpr auto field = std::get<I>(fields_of<R>);
  if constexpr (field.default_value.has_value()) {
    using T = field_type_t<R, I>;
    constexpr Arg arg = to_arg(field);
    const std::string where = std::string(record) + ": field '" + std::string(field.id) + "' ";
    std::optional<Matches> matches = default_matches(arg);
    if (!matches) {
      problems.push_back(where + "has a default that is none of its values");
      return;
    }
    T read{};
    FieldKind<T>::fill(read, *matches, field.id);
    if (!(detail::value_of(read) == detail::value_of(R{}.*field.member))) {
      problems.push_back(where + "has the default \"" + std::string(*field.default_value) +
                         "\", which its member's initialiser does not hold");
    }
  }
}

template <class R>
void check_record_defaults(std::vector<std::string>& problems, std::string_view record);

template <Group G>
void check_group_defaults(std::vector<std::string>& problems) {
  visit_records<group_variant_t<G>>(
      [&]<class Sub>(std::type_identity<Sub>) { check_record_defaults<Sub>(problems, Sub::info.variant); });
}

template <class R>
void check_record_defaults(std::vector<std::string>& problems, std::string_view record) {
  [&]<std::size_t... I>(std::index_sequence<I...> /*indices*/) { (check_field_default<R, I>(problems, record), ...); }
  (std::make_index_sequence<arg_count<R>>{});
  if constexpr (has_group_v<R>) check_group_defaults<group_of_t<R>>(problems);
}
}  // namespace detail

/// What is wrong with the tool of root record R: the problems of its command
/// tree (cli::definition_problems), then every field whose default word and
/// member initialiser disagree (`std::uint64_t timeout = 0;` beside
/// `.with_default("500")`), one line each. Empty for a sound tool.
template <Root R>
[[nodiscard]] std::vector<std::string> definition_problems() {
  std::vector<std::string> problems = cli::definition_problems(build_command<R>());
  detail::check_record_defaults<R>(problems, R::tool.record);
  return problems;
}

}  // namespace cli::record
