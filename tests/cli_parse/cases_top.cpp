// Cases of the top-level subcommands: positional order, defaults, aliases,
// flags and optional values as they come out of try_parse_cli.

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "cases.hpp"
#include "frame.hpp"
#include "vorn/parse/parse.hpp"

namespace cli_parse::cases {

using vorn::Commands;

// Each case in this group of definitions is a constant built from its file, its line and a body
// without parameters. The constructor is given no name, so the identifier of the object is the
// only place where the name is written. The command line stands inside the body, in the call that
// parses it.
constexpr Case parse_setup(__FILE__, __LINE__, [] {
  const auto setup = expect_command<Commands::Setup>({"vorn", "setup", "testid"}, "expected Setup, got ");
  // The braced words live until the end of this statement. That is long enough, because
  // expect_command returns a copy of the record and not a pointer into the parsed command.
  if (!setup) return;
  // The helper has already reported the failure when the optional is empty. Returning here keeps
  // the lines below from dereferencing it.
  ASSERT_EQ(setup->id, "testid");
  // No second word was given, so "listen" has to come from the grammar's default.
  ASSERT_EQ(setup->mode, "listen");
});

constexpr Case parse_setup_with_mode(__FILE__, __LINE__, [] {
  const auto setup = expect_command<Commands::Setup>({"vorn", "setup", "testid", "wait"}, "expected Setup, got ");
  if (!setup) return;
  ASSERT_EQ(setup->id, "testid");
  // A second positional replaces the default mode: "wait" in, "wait" out.
  ASSERT_EQ(setup->mode, "wait");
});

constexpr Case parse_poll_minimal(__FILE__, __LINE__, [] {
  const auto poll = expect_command<Commands::Poll>({"vorn", "poll", "myid"}, "expected Poll, got ");
  if (!poll) return;
  ASSERT_EQ(poll->id, "myid");
  ASSERT_EQ(poll->mode, "listen");
  ASSERT_FALSE(poll->setup) << "assertion failed: !setup";
  ASSERT_FALSE(poll->live) << "assertion failed: !live";
  ASSERT_FALSE(poll->psyche) << "assertion failed: !psyche";
  // 500 is the value the parser supplies when the command line names no timeout.
  ASSERT_EQ(poll->timeout, 500u);
});

constexpr Case parse_poll_all_flags(__FILE__, __LINE__, [] {
  // The mode is spelled out but equals the default, so the difference from the minimal case lies
  // in the three flags. They follow the positionals here, and each must set its own field.
  const auto poll = expect_command<Commands::Poll>({"vorn", "poll", "myid", "listen", "--setup", "--live", "--psyche"},
                                                   "expected Poll, got ");
  if (!poll) return;
  ASSERT_EQ(poll->id, "myid");
  ASSERT_EQ(poll->mode, "listen");
  ASSERT_TRUE(poll->setup) << "assertion failed: setup";
  ASSERT_TRUE(poll->live) << "assertion failed: live";
  ASSERT_TRUE(poll->psyche) << "assertion failed: psyche";
  ASSERT_EQ(poll->timeout, 500u);
});

constexpr Case parse_poll_session_id(__FILE__, __LINE__, [] {
  const auto poll =
      expect_command<Commands::Poll>({"vorn", "poll", "myid", "--session-id", "abc-123-uuid"}, "expected Poll, got ");
  if (!poll) return;
  ASSERT_EQ(poll->id, "myid");
  // --session-id takes the next word as its value, so that word must not end up as the mode
  // positional.
  ASSERT_EQ(poll->session_id, some("abc-123-uuid"));
});

constexpr Case parse_doctor(__FILE__, __LINE__, [] {
  const auto doctor = expect_command<Commands::Doctor>({"vorn", "doctor"}, "expected Doctor, got ");
  if (!doctor) return;
  // A plain `doctor` must leave `fix` off; the next case turns it on.
  ASSERT_FALSE(doctor->fix) << "assertion failed: !fix";
});

constexpr Case parse_doctor_fix(__FILE__, __LINE__, [] {
  const auto doctor = expect_command<Commands::Doctor>({"vorn", "doctor", "--fix"}, "expected Doctor, got ");
  if (!doctor) return;
  ASSERT_TRUE(doctor->fix) << "assertion failed: fix";
});

// In the send and ring vectors "target" and "from" are the values of the two
// positionals, not option names.
constexpr Case parse_send(__FILE__, __LINE__, [] {
  const auto send = expect_command<Commands::Send>({"vorn", "send", "target", "from"}, "expected Send, got ");
  if (!send) return;
  ASSERT_EQ(send->target, "target");
  // The second positional is optional, hence the comparison with some("from"). With the word left
  // out, as in the next case, the field is absent.
  ASSERT_EQ(send->from, some("from"));
  ASSERT_EQ(send->reply_to, std::nullopt);
  ASSERT_FALSE(send->deferred) << "assertion failed: !deferred";
});

constexpr Case parse_send_without_from(__FILE__, __LINE__, [] {
  const auto send = expect_command<Commands::Send>({"vorn", "send", "target"}, "expected Send, got ");
  if (!send) return;
  ASSERT_EQ(send->target, "target");
  ASSERT_EQ(send->from, std::nullopt);
  ASSERT_EQ(send->reply_to, std::nullopt);
  ASSERT_FALSE(send->deferred) << "assertion failed: !deferred";
});

constexpr Case parse_send_with_reply_to(__FILE__, __LINE__, [] {
  const auto send = expect_command<Commands::Send>({"vorn", "send", "target", "--reply-to", "myid"},
                                                   "expected Send with --reply-to, got ");
  if (!send) return;
  ASSERT_EQ(send->target, "target");
  // "myid" belongs to --reply-to. If the parser took it for the second positional, `from` would
  // hold it and this line would fail.
  ASSERT_EQ(send->from, std::nullopt);
  ASSERT_EQ(send->reply_to, some("myid"));
  ASSERT_FALSE(send->deferred) << "assertion failed: !deferred";
});

constexpr Case parse_send_deferred(__FILE__, __LINE__, [] {
  const auto send = expect_command<Commands::Send>({"vorn", "send", "target", "from", "--deferred"},
                                                   "expected Send with --deferred, got ");
  if (!send) return;
  ASSERT_EQ(send->target, "target");
  ASSERT_EQ(send->from, some("from"));
  ASSERT_EQ(send->reply_to, std::nullopt);
  // The flag comes after both positionals and must not disturb them, so target and from are
  // checked along with it.
  ASSERT_TRUE(send->deferred) << "assertion failed: deferred";
});

// `deliver` has no record of its own. It must give the same Commands::Send, with the same fields,
// as `send target from`. The message names the alias so that a failure can be told from one of
// parse_send.
constexpr Case parse_deliver_alias(__FILE__, __LINE__, [] {
  const auto send =
      expect_command<Commands::Send>({"vorn", "deliver", "target", "from"}, "expected Send (via deliver alias), got ");
  if (!send) return;
  ASSERT_EQ(send->target, "target");
  ASSERT_EQ(send->from, some("from"));
  ASSERT_EQ(send->reply_to, std::nullopt);
  ASSERT_FALSE(send->deferred) << "assertion failed: !deferred";
});

constexpr Case parse_ring(__FILE__, __LINE__, [] {
  const auto ring = expect_command<Commands::Ring>({"vorn", "ring", "target", "from"}, "expected Ring, got ");
  if (!ring) return;
  ASSERT_EQ(ring->target, "target");
  ASSERT_EQ(ring->from, some("from"));
});

constexpr Case parse_ring_without_from(__FILE__, __LINE__, [] {
  const auto ring = expect_command<Commands::Ring>({"vorn", "ring", "target"}, "expected Ring, got ");
  if (!ring) return;
  ASSERT_EQ(ring->target, "target");
  ASSERT_EQ(ring->from, std::nullopt);
});

// `ask` is to Ring what `deliver` is to Send: another word for the same record.
constexpr Case parse_ask_alias(__FILE__, __LINE__, [] {
  const auto ring =
      expect_command<Commands::Ring>({"vorn", "ask", "target", "from"}, "expected Ring (via ask alias), got ");
  if (!ring) return;
  ASSERT_EQ(ring->target, "target");
  ASSERT_EQ(ring->from, some("from"));
});

// `reply` still parses, and to a record of its own rather than to Send or Ring. Its two
// positionals are the sender and then the own id, so swapping them would fail both checks.
constexpr Case parse_reply_deprecated(__FILE__, __LINE__, [] {
  const auto reply =
      expect_command<Commands::Reply>({"vorn", "reply", "sender", "myid"}, "expected Reply (deprecated), got ");
  if (!reply) return;
  ASSERT_EQ(reply->sender, "sender");
  ASSERT_EQ(reply->my_id, some("myid"));
});

// The whole command is compared with an expected value instead of field by field. One flag that
// differs is enough to fail the case, and the message prints the expected command.
constexpr Case parse_list(__FILE__, __LINE__, [] {
  expect_pattern({"vorn", "list"},
                 Commands{Commands::List{.all = false, .offline = false, .here = false, .verbose = false}});
});

constexpr Case parse_stop_id(__FILE__, __LINE__, [] {
  const auto stop = expect_command<Commands::Stop>({"vorn", "stop", "myid"}, "expected Stop, got ");
  if (!stop) return;
  ASSERT_EQ(stop->id, some("myid"));
  ASSERT_FALSE(stop->all) << "assertion failed: !all";
});

constexpr Case parse_stop_all(__FILE__, __LINE__, [] {
  const auto stop = expect_command<Commands::Stop>({"vorn", "stop", "--all"}, "expected Stop, got ");
  if (!stop) return;
  // --all alone is a complete command line: no id is demanded, and none may be invented.
  ASSERT_EQ(stop->id, std::nullopt);
  ASSERT_TRUE(stop->all) << "assertion failed: all";
});

constexpr Case parse_cleanup_session(__FILE__, __LINE__, [] {
  const auto cleanup =
      expect_command<Commands::CleanupSession>({"vorn", "cleanup-session"}, "expected CleanupSession, got ");
  if (!cleanup) return;
  // The session id may be left out; the next case gives it as a positional, not as an option.
  ASSERT_EQ(cleanup->session_id, std::nullopt);
});

constexpr Case parse_cleanup_session_with_id(__FILE__, __LINE__, [] {
  const auto cleanup =
      expect_command<Commands::CleanupSession>({"vorn", "cleanup-session", "sess123"}, "expected CleanupSession, got ");
  if (!cleanup) return;
  ASSERT_EQ(cleanup->session_id, some("sess123"));
});

// There is no field to look at one by one, so the case asks only that the command equals a
// default-made QmxSetup.
constexpr Case parse_qmx_setup(__FILE__, __LINE__, [] {
  expect_pattern({"vorn", "qmx-setup"}, Commands{Commands::QmxSetup{}});
});

constexpr Case parse_reboot(__FILE__, __LINE__, [] {
  const auto reboot = expect_command<Commands::Reboot>({"vorn", "reboot", "myid"}, "expected Reboot, got ");
  if (!reboot) return;
  ASSERT_EQ(reboot->id, some("myid"));
});

constexpr Case parse_reboot_without_id(__FILE__, __LINE__, [] {
  const auto reboot = expect_command<Commands::Reboot>({"vorn", "reboot"}, "expected Reboot, got ");
  if (!reboot) return;
  // A reboot without an id is accepted, and the absence is passed on for the caller to see.
  ASSERT_EQ(reboot->id, std::nullopt);
});

constexpr Case parse_stash(__FILE__, __LINE__, [] {
  const auto stash = expect_command<Commands::Stash>({"vorn", "stash", "myid"}, "expected Stash, got ");
  if (!stash) return;
  ASSERT_EQ(stash->id, "myid");
  // With one word after `stash` the first positional is filled and the second stays absent.
  ASSERT_EQ(stash->has_psyche, std::nullopt);
});

// "has_psyche" is the value of the second positional, spelled like its field.
constexpr Case parse_stash_with_psyche(__FILE__, __LINE__, [] {
  const auto stash = expect_command<Commands::Stash>({"vorn", "stash", "myid", "has_psyche"}, "expected Stash, got ");
  if (!stash) return;
  ASSERT_EQ(stash->id, "myid");
  ASSERT_EQ(stash->has_psyche, some("has_psyche"));
});

constexpr Case parse_session_resume(__FILE__, __LINE__, [] {
  expect_pattern({"vorn", "session-resume"}, Commands{Commands::SessionResume{}});
});

// Any parse error will do: its kind and text belong to the grammar's own tests.
constexpr Case reject_unknown_subcommand(__FILE__, __LINE__, [] {
  // The parser is called directly because the expect helpers report a parse error as a failure,
  // and here the error is the wanted result.
  const std::vector<std::string> args{"vorn", "foobar"};
  ASSERT_FALSE(vorn::try_parse_cli(args).has_value()) << "unknown subcommand 'foobar' should fail to parse";
});

}  // namespace cli_parse::cases
