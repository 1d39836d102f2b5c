#pragma once
/// @file
/// From the parser's matches to the records. Each record is filled field by
/// field in declaration order from the argument with the field's id (taken
/// from the declaration, never typed by the tool); the first required field
/// without a value ends the conversion with a missing-argument error naming
/// it. A group field is filled from the subcommand chosen below its command.
/// The walk is conversion.cpp's, over the tables of field_table.hpp.

#include <utility>

#include "cli/base/types/result.hpp"
#include "cli/describe/error/error.hpp"
#include "cli/parse/values/matches.hpp"
#include "cli/record/field_table.hpp"
#include "cli/record/record.hpp"

namespace cli::record {

namespace detail {
template <class T>
[[gnu::noinline]] Result<T, Error> failed(Status&& status) {
  return Unexpected(std::move(status).error());
}
}  // namespace detail

/// A group's record from the matches of the command that declares the group.
template <Group G>
Result<G, Error> group_from_matches(Matches& matches) {
  G group;
  Status status = detail::fill_group(group_node<G>, &group, matches);
  if (!status) return detail::failed<G>(std::move(status));
  return group;
}

/// A root record from the root's matches.
template <Root R>
Result<R, Error> from_matches(Matches& matches) {
  R root;
  Status status = fill_record(root, matches);
  if (!status) return detail::failed<R>(std::move(status));
  return root;
}

}  // namespace cli::record
