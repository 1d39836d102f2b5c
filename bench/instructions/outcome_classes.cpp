/*
 * Builds the table of argument vectors by outcome class. The success classes filter the shared
 * case vectors, while the displays and errors are spelled out here as words. The table is made
 * once, and callers get a view of it.
 */
#include "outcome_classes.hpp"

#include <initializer_list>

#include "vorn_case_vectors.hpp"

namespace bench {

namespace {

using Vector = std::vector<std::string>;

// Puts the program's name before each line's words: {"whoami", "-x"} becomes `vorn whoami -x`, and
// an empty line becomes the bare command `vorn`.
std::vector<Vector> lines(std::initializer_list<std::initializer_list<const char*>> words) {
  std::vector<Vector> out;
  for (const auto& line : words) {
    Vector vector{"vorn"};
    for (const char* word : line) vector.emplace_back(word);
    out.push_back(std::move(vector));
  }
  return out;
}

// The parsing case vectors, all or those whose subcommand is (or is not) `live`.
enum class Which { All, TopLevel, Live };
std::vector<Vector> case_vectors(Which which) {
  std::vector<Vector> out;
  for (const CaseVector& c : vorn_case_vectors()) {
    if (!c.parses) continue;
    // The size check guards args[1]; a vector with no word after the program's name counts as
    // top-level.
    const bool live = c.args.size() > 1 && c.args[1] == "live";
    // For TopLevel the inner comparison is false, so it keeps the vectors whose `live` is false
    // too.
    if (which == Which::All || (which == Which::Live) == live) out.push_back(c.args);
  }
  return out;
}

// The class loop expects a record from a class whose name starts with "success" and an error from
// the others, displays included, so a new class must be named to match.
std::vector<OutcomeClass> make_classes() {
  std::vector<OutcomeClass> classes;
  classes.push_back({"success", "success: the 47 parsing case vectors", case_vectors(Which::All)});
  classes.push_back({"success-top", "success, top-level subcommand", case_vectors(Which::TopLevel)});
  classes.push_back({"success-live", "success, `live ...` subcommand", case_vectors(Which::Live)});
  classes.push_back({"version", "version display", lines({{"--version"}, {"-V"}})});
  classes.push_back({"unexpected-or-missing", "unexpected value, missing required argument",
                     lines({{"whoami", "extra"}, {"setup"}, {"poll", "myid", "--once=yes"}, {"live", "start"}})});
  classes.push_back(
      {"conflict", "conflict or repeated argument",
       lines({{"list", "--all", "--offline"}, {"list", "--offline", "--all"}, {"poll", "myid", "--once", "--once"}})});
  classes.push_back({"unknown-argument", "unknown argument",
                     lines({{"poll", "myid", "--timout", "5"}, {"poll", "myid", "--bogus"}, {"whoami", "-x"}})});
  // 18446744073709551616 is 2^64, one more than a 64-bit unsigned integer holds, and the byte 0xff
  // never occurs in valid UTF-8.
  classes.push_back({"invalid-value", "invalid or missing value",
                     lines({{"poll", "myid", "--timeout", "abc"},
                            {"poll", "myid", "--timeout", "18446744073709551616"},
                            {"poll", "myid", "--timeout"},
                            {"send", "\xff"},
                            {"live", "signoff", "doyle", "--message", "-5"}})});
  classes.push_back(
      {"unknown-subcommand", "unknown subcommand, with or without a suggestion",
       lines({{"foobar"}, {"setpu"}, {"sedn", "a"}, {"live", "strat", "doyle"}, {"help", "live", "nosuch"}})});
  classes.push_back({"help", "help display (`vorn`, `-h`, `help live start`, ...)",
                     lines({{},
                            {"--help"},
                            {"-h"},
                            {"help"},
                            {"live"},
                            {"poll", "--help"},
                            {"help", "live", "start"},
                            {"live", "signoff", "--help"}})});
  return classes;
}

}  // namespace

std::span<const OutcomeClass> outcome_classes() {
  // Initialised on the first call and kept until the program ends, so the returned span stays
  // valid.
  static const std::vector<OutcomeClass> classes = make_classes();
  return classes;
}

}  // namespace bench
