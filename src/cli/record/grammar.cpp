/*
 * Adds a group's records as subcommands in table order, descending into a record's own group
 * before the next record.
 */
#include "cli/record/grammar.hpp"

namespace cli::record::detail {

void add_group(Command& parent, const GroupNode& node) {
  parent.reserve(0, node.records.size());
  for (const RecordNode& record : node.records) {
    Command& command = parent.add_subcommand(*record.declaration);
    if (record.group != nullptr) add_group(command, *record.group);
  }
}

}  // namespace cli::record::detail
