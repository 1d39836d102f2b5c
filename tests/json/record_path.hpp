#pragma once
// The subcommand path of a parsed record, as record.schema.json names its
// definitions: "send", "live.start".

#include <string>
#include <variant>

#include "vorn/model/command_records.hpp"

namespace json_tests {

template <vorn::Group G>
std::string record_path(const G& group) {
  return std::visit(
      []<class Record>(const Record& record) {
        std::string path(Record::info.name);
        if constexpr (vorn::GroupEntry<Record>) {
          path += "." + record_path(record.*std::get<0>(vorn::fields_of<Record>).member);
        }
        return path;
      },
      group.value);
}

}  // namespace json_tests
