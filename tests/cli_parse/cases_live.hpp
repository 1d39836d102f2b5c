/*
 * Pairs command lines of the live group with the lambdas that check them, as one constant array.
 * Running an entry hands its vector to its lambda, which asks expect_live for the record type it
 * names. The usual check then leaves if no record came back and asserts field by field; the two
 * list commands need no field read afterwards. GoogleTest's ASSERT macros return from the
 * enclosing function on failure, so the lambdas must return void and stop at their first failed
 * assertion. Entries share no state, and their order carries no meaning.
 */
#pragma once
// Cases of the `live` group: the optional --period, the --pulse-psyche flag on
// start, revive and fork, optional self ids, stop --all, a numeric positional
// and a list of message words. Like the top-level list, this one is the only
// place its cases are written; the registry is made from it.

#include <gtest/gtest.h>

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "case.hpp"
#include "frame.hpp"

namespace cli_parse::cases {

using vorn::LiveCommands;

// The array is constexpr and its checks are plain function pointers, so a check must stay a lambda
// without captures: no other lambda converts to Case::check. The length comes from the entries, so
// adding one changes no count, and inline lets several translation units include the header and
// share one array.
inline constexpr Case live_cases[] = {
    {{"parse_live_start", __FILE__, __LINE__},
     {"vorn", "live", "start", "waffle"},
     [](Args args) {
       const auto start = expect_live<LiveCommands::Start>(args, "expected Live Start, got ");
       // Leaving here keeps the dereferences below from touching an empty result when no Start
       // came back.
       if (!start) return;
       ASSERT_EQ(start->id, "waffle");
       // An optional equals nullopt only when it holds nothing, so a period of 0 would fail here:
       // a missing --period must not turn into any number.
       ASSERT_EQ(start->period, std::nullopt);
       ASSERT_FALSE(start->pulse_psyche) << "assertion failed: !pulse_psyche";
     }},

    {{"parse_live_start_period", __FILE__, __LINE__},
     {"vorn", "live", "start", "waffle", "--period", "600"},
     [](Args args) {
       const auto start = expect_live<LiveCommands::Start>(args, "expected Live Start, got ");
       if (!start) return;
       ASSERT_EQ(start->id, "waffle");
       ASSERT_EQ(start->period, some(600u));
       ASSERT_FALSE(start->pulse_psyche) << "assertion failed: !pulse_psyche";
     }},

    // The 480-second period of a start that names none is applied by the tool's
    // runtime, not by the command line: the grammar declares no default for
    // --period, so that the runtime can tell "not given" from an explicit value.
    // What the command line owns of the claim is that a bare start carries no
    // period, and that an explicit 480 is carried through as given.
    {{"live_start_default_period_is_480", __FILE__, __LINE__},
     {"vorn", "live", "start", "doyle"},
     [](Args args) {
       const auto bare = expect_live<LiveCommands::Start>(args, "expected Live Start, got ");
       if (!bare) return;
       // A failure here ends the case, so the second parse below runs only once the bare start has
       // been shown to carry no period.
       ASSERT_EQ(bare->period, std::nullopt);
       // This second vector is written inside the check and is not part of the entry's args, so a
       // program that reuses the list's vectors gets only the bare start from this case.
       const auto explicit_480 = expect_live<LiveCommands::Start>({"vorn", "live", "start", "doyle", "--period", "480"},
                                                                  "expected Live Start, got ");
       if (!explicit_480) return;
       ASSERT_EQ(explicit_480->period, some(480u));
     }},

    {{"live_start_period_60_threads_through", __FILE__, __LINE__},
     {"vorn", "live", "start", "doyle", "--period", "60"},
     [](Args args) {
       const auto start = expect_live<LiveCommands::Start>(args, "expected Live Start, got ");
       if (!start) return;
       ASSERT_EQ(start->id, "doyle");
       ASSERT_EQ(start->period, some(60u));
       ASSERT_FALSE(start->pulse_psyche) << "assertion failed: !pulse_psyche";
     }},

    {{"live_start_pulse_psyche_default_false", __FILE__, __LINE__},
     {"vorn", "live", "start", "doyle"},
     [](Args args) {
       const auto start = expect_live<LiveCommands::Start>(args, "expected Live Start, got ");
       if (!start) return;
       ASSERT_FALSE(start->pulse_psyche) << "bare start must default pulse_psyche=false";
     }},

    {{"live_start_pulse_psyche_flag_parses", __FILE__, __LINE__},
     {"vorn", "live", "start", "doyle", "--pulse-psyche"},
     [](Args args) {
       const auto start = expect_live<LiveCommands::Start>(args, "expected Live Start, got ");
       if (!start) return;
       ASSERT_TRUE(start->pulse_psyche) << "--pulse-psyche must parse to true";
     }},

    {{"live_revive_pulse_psyche_flag_parses", __FILE__, __LINE__},
     {"vorn", "live", "revive", "doyle", "--pulse-psyche"},
     [](Args args) {
       const auto revive = expect_live<LiveCommands::Revive>(args, "expected Live Revive, got ");
       if (!revive) return;
       ASSERT_TRUE(revive->pulse_psyche) << "--pulse-psyche must parse to true on revive";
     }},

    // "src" and "new" fill the positionals src and new_id; only the flag is checked.
    {{"live_fork_pulse_psyche_flag_parses", __FILE__, __LINE__},
     {"vorn", "live", "fork", "src", "new", "--pulse-psyche"},
     [](Args args) {
       const auto fork = expect_live<LiveCommands::Fork>(args, "expected Live Fork, got ");
       if (!fork) return;
       ASSERT_TRUE(fork->pulse_psyche) << "--pulse-psyche must parse to true on fork";
     }},

    {{"parse_live_stop", __FILE__, __LINE__},
     {"vorn", "live", "stop", "myid"},
     [](Args args) {
       const auto stop = expect_live<LiveCommands::Stop>(args, "expected Live Stop, got ");
       if (!stop) return;
       ASSERT_EQ(stop->id, some("myid"));
       ASSERT_FALSE(stop->all) << "assertion failed: !all";
     }},

    {{"parse_live_stop_all", __FILE__, __LINE__},
     {"vorn", "live", "stop", "--all"},
     [](Args args) {
       const auto stop = expect_live<LiveCommands::Stop>(args, "expected Live Stop, got ");
       if (!stop) return;
       // --all takes no word for itself and leaves id empty, so code that acts on a Stop cannot
       // count on an id being there.
       ASSERT_EQ(stop->id, std::nullopt);
       ASSERT_TRUE(stop->all) << "assertion failed: all";
     }},

    // Only a List with all four flags off counts as the expected variant.
    {{"parse_live_list", __FILE__, __LINE__},
     {"vorn", "live", "list"},
     [](Args args) {
       // One predicate stands in for four assertions: a single flag set, say verbose, makes the
       // whole conjunction false.
       const auto all_off = [](const LiveCommands::List& list) {
         return !list.all && !list.offline && !list.here && !list.verbose;
       };
       expect_live<LiveCommands::List>(args, "expected Live List, got ", all_off);
     }},

    {{"parse_live_commune", __FILE__, __LINE__},
     {"vorn", "live", "commune", "selfid"},
     [](Args args) {
       const auto commune = expect_live<LiveCommands::Commune>(args, "expected Live Commune, got ");
       if (!commune) return;
       ASSERT_EQ(commune->self_id, some("selfid"));
     }},

    {{"parse_live_commune_no_id", __FILE__, __LINE__},
     {"vorn", "live", "commune"},
     [](Args args) {
       const auto commune = expect_live<LiveCommands::Commune>(args, "expected Live Commune, got ");
       if (!commune) return;
       ASSERT_EQ(commune->self_id, std::nullopt);
     }},

    {{"parse_live_amend_signoff", __FILE__, __LINE__},
     {"vorn", "live", "amend-signoff", "doyle", "extra", "work", "done"},
     [](Args args) {
       const auto amend = expect_live<LiveCommands::AmendSignoff>(args, "expected Live AmendSignoff, got ");
       if (!amend) return;
       // The optional self_id takes its word before the list gets any, so of the four words after
       // the subcommand three are left for message.
       ASSERT_EQ(amend->self_id, some("doyle"));
       // The outer parentheses are needed because the preprocessor does not treat braces as
       // grouping: without them the commas between the words would split the macro's arguments.
       // The words stay three separate strings, not one joined by spaces.
       ASSERT_EQ(amend->message, (std::vector<std::string>{"extra", "work", "done"}));
     }},

    {{"parse_live_pulse_wait", __FILE__, __LINE__},
     {"vorn", "live", "pulse-wait", "120"},
     [](Args args) {
       const auto wait = expect_live<LiveCommands::PulseWait>(args, "expected Live PulseWait, got ");
       if (!wait) return;
       // Comparing with 120u works because the positional has been converted to a number; a field
       // still holding text would not compile here.
       ASSERT_EQ(wait->seconds, 120u);
     }},

    {{"parse_live_list_psyches", __FILE__, __LINE__},
     {"vorn", "live", "list-psyches"},
     [](Args args) { expect_live<LiveCommands::ListPsyches>(args, "expected Live ListPsyches, got "); }},

    {{"parse_live_psyche_download", __FILE__, __LINE__},
     {"vorn", "live", "psyche-download", "selfid"},
     [](Args args) {
       const auto download = expect_live<LiveCommands::PsycheDownload>(args, "expected Live PsycheDownload, got ");
       if (!download) return;
       ASSERT_EQ(download->self_id, some("selfid"));
     }},

    {{"parse_live_clear_psyche", __FILE__, __LINE__},
     {"vorn", "live", "clear-psyche", "selfid"},
     [](Args args) {
       const auto clear = expect_live<LiveCommands::ClearPsyche>(args, "expected Live ClearPsyche, got ");
       if (!clear) return;
       ASSERT_EQ(clear->self_id, some("selfid"));
     }},

    {{"parse_live_revive", __FILE__, __LINE__},
     {"vorn", "live", "revive", "myid"},
     [](Args args) {
       const auto revive = expect_live<LiveCommands::Revive>(args, "expected Live Revive, got ");
       if (!revive) return;
       ASSERT_EQ(revive->id, "myid");
       ASSERT_EQ(revive->period, std::nullopt);
       ASSERT_FALSE(revive->pulse_psyche) << "assertion failed: !pulse_psyche";
     }},

    {{"parse_live_revive_period", __FILE__, __LINE__},
     {"vorn", "live", "revive", "myid", "--period", "300"},
     [](Args args) {
       const auto revive = expect_live<LiveCommands::Revive>(args, "expected Live Revive, got ");
       if (!revive) return;
       ASSERT_EQ(revive->id, "myid");
       // Revive is a record type apart from Start with a period of its own, so the start cases do
       // not cover this value.
       ASSERT_EQ(revive->period, some(300u));
       ASSERT_FALSE(revive->pulse_psyche) << "assertion failed: !pulse_psyche";
     }},
};

}  // namespace cli_parse::cases
