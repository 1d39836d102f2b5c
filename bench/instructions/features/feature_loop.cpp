// What a feature costs a parse that does not use it: examples/count's grammar
// with one argument more, declared with the feature or without it, parsed a
// number of rounds (the grammar declared and the command line parsed in a
// stack arena each round, as count does). bench/instructions/feature_cost.sh
// counts the instructions inside bench::one_parse under callgrind and
// subtracts the variant's base.
//
//   feature_loop                          lists the variants: name, base
//   feature_loop VARIANT ROUNDS WORD...   WORD... is the command line
//
// Exits 1 when a round's parse fails.

#include <cstdio>
#include <cstdlib>
#include <optional>
#include <span>
#include <string_view>

#include "cli/declare/arg.hpp"
#include "cli/declare/command.hpp"
#include "cli/parse/read/parse.hpp"
#include "cli/parse/read/parse_arena.hpp"

namespace bench {
namespace {

using cli::Arg;

constexpr std::string_view chars_conflicts[] = {"bytes"};
constexpr std::string_view lines_id[] = {"lines"};
constexpr cli::ConditionalDefault tab_if_lines[] = {{.other = "lines", .when = std::nullopt, .value = "4"}};
constexpr cli::Choice tab_widths[] = {{.value = "4", .help = {}}, {.value = "8", .help = {}}};

// The option and the flag the variants add, before their feature.
constexpr Arg tab_option() { return Arg::option("tab", "N").with_default("8").with_help("Tab width"); }
constexpr Arg color_flag() { return Arg::flag("color").with_help("Colour the counts"); }

struct Variant {
  std::string_view name;
  std::string_view base;  // the variant it adds its feature to; empty for none
  Arg extra;              // the argument added to count's; an empty id: none
};

constexpr Variant variants[] = {
    {.name = "count", .base = {}, .extra = {}},
    {.name = "option", .base = "count", .extra = tab_option()},
    {.name = "env", .base = "option", .extra = tab_option().with_env("COUNT_TAB")},
    {.name = "needs", .base = "option", .extra = tab_option().with_needs(lines_id)},
    {.name = "required-unless", .base = "option", .extra = tab_option().with_required_unless(lines_id)},
    {.name = "conditional-default", .base = "option", .extra = tab_option().with_defaults_if(tab_if_lines)},
    {.name = "choice", .base = "option", .extra = tab_option().with_choices(tab_widths)},
    {.name = "collected", .base = "option", .extra = tab_option().with_collect()},
    {.name = "delimiter", .base = "collected", .extra = tab_option().with_collect(',')},
    {.name = "flag", .base = "count", .extra = color_flag()},
    {.name = "negation", .base = "flag", .extra = color_flag().with_negation("no-color")},
    {.name = "counted", .base = "flag", .extra = Arg::counter("color").with_help("Colour the counts")},
};

cli::Command declare(const Variant& variant, cli::Command::allocator_type memory) {
  cli::Command root("count", memory);
  root.with_about("Count the lines, words and bytes of files").with_version("1.0.0");
  root.add_arg(Arg::flag("lines").with_short('l').with_help("Count lines"))
      .add_arg(Arg::flag("words").with_short('w').with_help("Count words"))
      .add_arg(Arg::flag("bytes").with_short('c').with_help("Count bytes"))
      .add_arg(Arg::flag("chars")
                   .with_short('m')
                   .with_conflicts(chars_conflicts)
                   .with_help("Count characters of UTF-8 text"));
  if (!variant.extra.id.empty()) root.add_arg(variant.extra);
  root.add_arg(Arg::positional("files", "FILE")
                   .with_trailing()
                   .with_help("The files to read; standard input when none is given"));
  return root;
}

}  // namespace

[[gnu::noinline]] bool one_parse(const Variant& variant, int argc, char** argv) {
  cli::ParseArena<> arena;
  const cli::Command root = declare(variant, arena);
  return cli::parse(root, argc, argv, {}, arena).has_value();
}

}  // namespace bench

int main(int argc, char** argv) {
  if (argc < 2) {
    for (const bench::Variant& variant : bench::variants) {
      std::printf("%.*s\t%.*s\n", static_cast<int>(variant.name.size()), variant.name.data(),
                  static_cast<int>(variant.base.size()), variant.base.data());
    }
    return 0;
  }
  if (argc < 4) return 2;
  for (const bench::Variant& variant : bench::variants) {
    if (variant.name != argv[1]) continue;
    const long rounds = std::strtol(argv[2], nullptr, 10);
    bool parsed = true;
    for (long round = 0; round < rounds; ++round) parsed = bench::one_parse(variant, argc - 3, argv + 3) && parsed;
    return parsed ? 0 : 1;
  }
  std::fprintf(stderr, "feature_loop: no variant %s\n", argv[1]);
  return 2;
}
