// vorn's command tree walked beside its records: every command named by its
// record, every argument's id its field's name in declaration order with the
// kind, list and requirement its type gives, every group's subcommands in the
// variant's order.

#include <gtest/gtest.h>

#include "../engine/record_mirror.hpp"
#include "vorn/grammar/root_command.hpp"
#include "vorn/model/command_records.hpp"

namespace {

TEST(VornRecordMirror, GrammarMirrorsTheRecords) {
  EXPECT_EQ(record_mirror::differences<vorn::Cli>(vorn::build_root_command()), record_mirror::Problems{});
}

}  // namespace
