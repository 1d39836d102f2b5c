/*
 * Parses top-level command lines and compares what comes out with what each entry expects. A check
 * receives its entry's vector and goes one of three ways: expect_command picks out one record type
 * so that its fields can be asserted, expect_pattern is given a whole Commands value to match, and
 * the rejected command line calls try_parse_cli itself. Where fields are read, the check first
 * leaves if no record came back. For example, vorn send target from must arrive as a Send whose
 * target and from hold those two words. The entries are constants without shared state.
 */
#pragma once
// Cases of the top-level subcommands: positional order, defaults, aliases,
// flags and optional values as they come out of try_parse_cli. A case exists
// only as an entry of this list, and the registry is made from the list, so
// no case can be written and left out of it.

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "case.hpp"
#include "frame.hpp"
#include "vorn/parse/try_parse_cli.hpp"

namespace cli_parse::cases {

using vorn::Commands;

// Case is an aggregate, so the three parts of an entry fill label, args and check in that order.
// An initializer_list does not own its words; here their backing array lives as long as the
// constant list, so args stays valid for the whole run.
inline constexpr Case top_cases[] = {
    {{"parse_setup", __FILE__, __LINE__},
     {"vorn", "setup", "testid"},
     [](Args args) {
       const auto setup = expect_command<Commands::Setup>(args, "expected Setup, got ");
       if (!setup) return;
       ASSERT_EQ(setup->id, "testid");
       // No word was given for mode, so this is the default written into the record: code that
       // reads a Setup sees listen and need not handle a missing mode.
       ASSERT_EQ(setup->mode, "listen");
     }},

    {{"parse_setup_with_mode", __FILE__, __LINE__},
     {"vorn", "setup", "testid", "wait"},
     [](Args args) {
       const auto setup = expect_command<Commands::Setup>(args, "expected Setup, got ");
       if (!setup) return;
       ASSERT_EQ(setup->id, "testid");
       // wait differs from the default listen, so this assertion passes only if the second word
       // really replaced it.
       ASSERT_EQ(setup->mode, "wait");
     }},

    {{"parse_poll_minimal", __FILE__, __LINE__},
     {"vorn", "poll", "myid"},
     [](Args args) {
       const auto poll = expect_command<Commands::Poll>(args, "expected Poll, got ");
       if (!poll) return;
       ASSERT_EQ(poll->id, "myid");
       ASSERT_EQ(poll->mode, "listen");
       ASSERT_FALSE(poll->setup) << "assertion failed: !setup";
       ASSERT_FALSE(poll->live) << "assertion failed: !live";
       ASSERT_FALSE(poll->psyche) << "assertion failed: !psyche";
       // 500 appears though the vector names no timeout, so the default is filled in during the
       // parse, unlike the --period of live start, which stays empty.
       ASSERT_EQ(poll->timeout, 500u);
     }},

    {{"parse_poll_all_flags", __FILE__, __LINE__},
     {"vorn", "poll", "myid", "listen", "--setup", "--live", "--psyche"},
     [](Args args) {
       const auto poll = expect_command<Commands::Poll>(args, "expected Poll, got ");
       if (!poll) return;
       ASSERT_EQ(poll->id, "myid");
       ASSERT_EQ(poll->mode, "listen");
       ASSERT_TRUE(poll->setup) << "assertion failed: setup";
       ASSERT_TRUE(poll->live) << "assertion failed: live";
       ASSERT_TRUE(poll->psyche) << "assertion failed: psyche";
       ASSERT_EQ(poll->timeout, 500u);
     }},

    {{"parse_poll_session_id", __FILE__, __LINE__},
     {"vorn", "poll", "myid", "--session-id", "abc-123-uuid"},
     [](Args args) {
       const auto poll = expect_command<Commands::Poll>(args, "expected Poll, got ");
       if (!poll) return;
       ASSERT_EQ(poll->id, "myid");
       // The value does not have the form of a real UUID and still passes, so the option stores
       // the text as given. Its inner hyphens do not start new options.
       ASSERT_EQ(poll->session_id, some("abc-123-uuid"));
     }},

    {{"parse_doctor", __FILE__, __LINE__},
     {"vorn", "doctor"},
     [](Args args) {
       const auto doctor = expect_command<Commands::Doctor>(args, "expected Doctor, got ");
       if (!doctor) return;
       ASSERT_FALSE(doctor->fix) << "assertion failed: !fix";
     }},

    {{"parse_doctor_fix", __FILE__, __LINE__},
     {"vorn", "doctor", "--fix"},
     [](Args args) {
       const auto doctor = expect_command<Commands::Doctor>(args, "expected Doctor, got ");
       if (!doctor) return;
       ASSERT_TRUE(doctor->fix) << "assertion failed: fix";
     }},

    // In the send and ring vectors "target" and "from" are the values of the two
    // positionals, not option names.
    {{"parse_send", __FILE__, __LINE__},
     {"vorn", "send", "target", "from"},
     [](Args args) {
       const auto send = expect_command<Commands::Send>(args, "expected Send, got ");
       if (!send) return;
       ASSERT_EQ(send->target, "target");
       // Order alone decides which word is which: swapping them on the command line would swap
       // target and from.
       ASSERT_EQ(send->from, some("from"));
       ASSERT_EQ(send->reply_to, std::nullopt);
       ASSERT_FALSE(send->deferred) << "assertion failed: !deferred";
     }},

    {{"parse_send_without_from", __FILE__, __LINE__},
     {"vorn", "send", "target"},
     [](Args args) {
       const auto send = expect_command<Commands::Send>(args, "expected Send, got ");
       if (!send) return;
       ASSERT_EQ(send->target, "target");
       ASSERT_EQ(send->from, std::nullopt);
       ASSERT_EQ(send->reply_to, std::nullopt);
       ASSERT_FALSE(send->deferred) << "assertion failed: !deferred";
     }},

    {{"parse_send_with_reply_to", __FILE__, __LINE__},
     {"vorn", "send", "target", "--reply-to", "myid"},
     [](Args args) {
       const auto send = expect_command<Commands::Send>(args, "expected Send with --reply-to, got ");
       if (!send) return;
       ASSERT_EQ(send->target, "target");
       // myid follows --reply-to and is consumed as its value, so from stays empty. Were the word
       // counted as a positional, from would hold myid and reply_to nothing.
       ASSERT_EQ(send->from, std::nullopt);
       ASSERT_EQ(send->reply_to, some("myid"));
       ASSERT_FALSE(send->deferred) << "assertion failed: !deferred";
     }},

    {{"parse_send_deferred", __FILE__, __LINE__},
     {"vorn", "send", "target", "from", "--deferred"},
     [](Args args) {
       const auto send = expect_command<Commands::Send>(args, "expected Send with --deferred, got ");
       if (!send) return;
       ASSERT_EQ(send->target, "target");
       ASSERT_EQ(send->from, some("from"));
       ASSERT_EQ(send->reply_to, std::nullopt);
       ASSERT_TRUE(send->deferred) << "assertion failed: deferred";
     }},

    {{"parse_deliver_alias", __FILE__, __LINE__},
     {"vorn", "deliver", "target", "from"},
     [](Args args) {
       // The alias yields a Send and not a record of its own, so code that handles Send serves
       // both names, and nothing asserted below tells which one was typed.
       const auto send = expect_command<Commands::Send>(args, "expected Send (via deliver alias), got ");
       if (!send) return;
       ASSERT_EQ(send->target, "target");
       ASSERT_EQ(send->from, some("from"));
       ASSERT_EQ(send->reply_to, std::nullopt);
       ASSERT_FALSE(send->deferred) << "assertion failed: !deferred";
     }},

    {{"parse_ring", __FILE__, __LINE__},
     {"vorn", "ring", "target", "from"},
     [](Args args) {
       const auto ring = expect_command<Commands::Ring>(args, "expected Ring, got ");
       if (!ring) return;
       ASSERT_EQ(ring->target, "target");
       ASSERT_EQ(ring->from, some("from"));
     }},

    {{"parse_ring_without_from", __FILE__, __LINE__},
     {"vorn", "ring", "target"},
     [](Args args) {
       const auto ring = expect_command<Commands::Ring>(args, "expected Ring, got ");
       if (!ring) return;
       ASSERT_EQ(ring->target, "target");
       ASSERT_EQ(ring->from, std::nullopt);
     }},

    {{"parse_ask_alias", __FILE__, __LINE__},
     {"vorn", "ask", "target", "from"},
     [](Args args) {
       const auto ring = expect_command<Commands::Ring>(args, "expected Ring (via ask alias), got ");
       if (!ring) return;
       ASSERT_EQ(ring->target, "target");
       ASSERT_EQ(ring->from, some("from"));
     }},

    {{"parse_reply_deprecated", __FILE__, __LINE__},
     {"vorn", "reply", "sender", "myid"},
     [](Args args) {
       const auto reply = expect_command<Commands::Reply>(args, "expected Reply (deprecated), got ");
       if (!reply) return;
       // Here the first word fills sender and the second my_id, so a Reply cannot be read through
       // the target and from fields that a Ring has.
       ASSERT_EQ(reply->sender, "sender");
       ASSERT_EQ(reply->my_id, some("myid"));
     }},

    {{"parse_list", __FILE__, __LINE__},
     {"vorn", "list"},
     [](Args args) {
       // The expected value is spelled out as a whole record, so no field is read afterwards.
       // Designated initialisers must follow the order in which List declares its members;
       // changing that order there stops this line from compiling.
       expect_pattern(args, Commands{Commands::List{.all = false, .offline = false, .here = false, .verbose = false}});
     }},

    {{"parse_stop_id", __FILE__, __LINE__},
     {"vorn", "stop", "myid"},
     [](Args args) {
       const auto stop = expect_command<Commands::Stop>(args, "expected Stop, got ");
       if (!stop) return;
       ASSERT_EQ(stop->id, some("myid"));
       ASSERT_FALSE(stop->all) << "assertion failed: !all";
     }},

    {{"parse_stop_all", __FILE__, __LINE__},
     {"vorn", "stop", "--all"},
     [](Args args) {
       const auto stop = expect_command<Commands::Stop>(args, "expected Stop, got ");
       if (!stop) return;
       ASSERT_EQ(stop->id, std::nullopt);
       ASSERT_TRUE(stop->all) << "assertion failed: all";
     }},

    {{"parse_cleanup_session", __FILE__, __LINE__},
     {"vorn", "cleanup-session"},
     [](Args args) {
       const auto cleanup = expect_command<Commands::CleanupSession>(args, "expected CleanupSession, got ");
       if (!cleanup) return;
       // A missing id is kept as missing and not filled in, as the mode of setup is, so code that
       // reads the record has to deal with the empty case.
       ASSERT_EQ(cleanup->session_id, std::nullopt);
     }},

    {{"parse_cleanup_session_with_id", __FILE__, __LINE__},
     {"vorn", "cleanup-session", "sess123"},
     [](Args args) {
       const auto cleanup = expect_command<Commands::CleanupSession>(args, "expected CleanupSession, got ");
       if (!cleanup) return;
       ASSERT_EQ(cleanup->session_id, some("sess123"));
     }},

    {{"parse_qmx_setup", __FILE__, __LINE__},
     {"vorn", "qmx-setup"},
     [](Args args) { expect_pattern(args, Commands{Commands::QmxSetup{}}); }},

    {{"parse_reboot", __FILE__, __LINE__},
     {"vorn", "reboot", "myid"},
     [](Args args) {
       const auto reboot = expect_command<Commands::Reboot>(args, "expected Reboot, got ");
       if (!reboot) return;
       ASSERT_EQ(reboot->id, some("myid"));
     }},

    {{"parse_reboot_without_id", __FILE__, __LINE__},
     {"vorn", "reboot"},
     [](Args args) {
       const auto reboot = expect_command<Commands::Reboot>(args, "expected Reboot, got ");
       if (!reboot) return;
       ASSERT_EQ(reboot->id, std::nullopt);
     }},

    {{"parse_stash", __FILE__, __LINE__},
     {"vorn", "stash", "myid"},
     [](Args args) {
       const auto stash = expect_command<Commands::Stash>(args, "expected Stash, got ");
       if (!stash) return;
       ASSERT_EQ(stash->id, "myid");
       // In spite of its name, has_psyche is an optional text and not a bool: it is compared with
       // nullopt here and with a string in the next case.
       ASSERT_EQ(stash->has_psyche, std::nullopt);
     }},

    // "has_psyche" is the value of the second positional, spelled like its field.
    {{"parse_stash_with_psyche", __FILE__, __LINE__},
     {"vorn", "stash", "myid", "has_psyche"},
     [](Args args) {
       const auto stash = expect_command<Commands::Stash>(args, "expected Stash, got ");
       if (!stash) return;
       ASSERT_EQ(stash->id, "myid");
       ASSERT_EQ(stash->has_psyche, some("has_psyche"));
     }},

    {{"parse_session_resume", __FILE__, __LINE__},
     {"vorn", "session-resume"},
     [](Args args) { expect_pattern(args, Commands{Commands::SessionResume{}}); }},

    // Any parse error will do: its kind and text belong to the grammar's own tests.
    {{"reject_unknown_subcommand", __FILE__, __LINE__},
     {"vorn", "foobar"},
     [](Args args) {
       // try_parse_cli takes a span of std::string while Args holds C strings, so the words are
       // copied first. The span does not own its elements, so the vector has to outlive the call.
       // vorn stays in front as the program name.
       const std::vector<std::string> argv(args.begin(), args.end());
       // With no record expected there is nothing to unpack, so the check asks only whether the
       // result holds a value.
       ASSERT_FALSE(vorn::try_parse_cli(argv).has_value()) << "unknown subcommand 'foobar' should fail to parse";
     }},
};

}  // namespace cli_parse::cases
