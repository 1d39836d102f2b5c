#include "cli/record/conversion.hpp"

#include <cstddef>
#include <optional>
#include <span>
#include <string>

#include "cli/describe/error/catalogue.hpp"

namespace cli::record::detail {

namespace {
// The chosen name is the declaration's own view, of the same static storage
// as the record's, so comparing addresses settles most comparisons.
bool same_name(std::string_view chosen, std::string_view name) {
  return chosen.size() == name.size() && (chosen.data() == name.data() || chosen == name);
}

// The record of `node` named `name`; null for none.
const RecordNode* record_named(const GroupNode& node, std::string_view name) {
  for (const RecordNode& record : node.records) {
    if (same_name(name, record.name)) return &record;
  }
  return nullptr;
}

// Takes the chosen subcommand, known to be `record`, and makes it the value of `group`.
Status fill_chosen(const RecordNode& record, void* group, Matches& matches) {
  std::optional<SubcommandMatch> chosen = matches.take_subcommand();
  // An entry under the empty id would be a catch-all's words for an
  // undeclared subcommand; such a match is never one of ours.
  if (chosen->matches.holds("")) return unknown_subcommand(chosen->name);
  return record.fill(group, chosen->matches);
}
}  // namespace

Status missing_field(std::string_view id) {
  const std::string name(id);
  return Unexpected(errors::missing_required_arguments(std::span(&name, 1)));
}

Status missing_subcommand() { return Unexpected(errors::missing_subcommand()); }

Status unknown_subcommand(std::string_view name) { return Unexpected(errors::unknown_subcommand(name)); }

Status fill_fields(std::span<const FieldSlot> fields, std::span<void* const> members, Matches& matches) {
  for (std::size_t i = 0; i < fields.size(); ++i) {
    Status status = fields[i].ops->fill(members[i], matches, fields[i].id);
    if (!status) return status;
  }
  return {};
}

Status fill_group(const GroupNode& node, void* group, Matches& matches) {
  const std::optional<std::string_view> name = matches.subcommand_name();
  if (!name) return missing_subcommand();
  const RecordNode* record = record_named(node, *name);
  if (record == nullptr) return unknown_subcommand(*name);
  return fill_chosen(*record, group, matches);
}

Status fill_optional_group(const GroupNode& node, void* (*emplace)(void* member), void* member, Matches& matches) {
  const std::optional<std::string_view> name = matches.subcommand_name();
  if (!name) return {};
  const RecordNode* record = record_named(node, *name);
  if (record == nullptr) return {};
  return fill_chosen(*record, emplace(member), matches);
}

}  // namespace cli::record::detail
