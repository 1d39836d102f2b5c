#pragma once
// The typed records that a parsed vorn command line yields.
//
// Each record describes itself for the grammar, the conversion and the text
// form (see schema.hpp): `info` names its subcommand, `fields()` lists every
// member in declaration order with the argument that fills it. The argument
// id is the member's name.

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <tuple>
#include <variant>
#include <vector>

#include "vorn/model/schema.hpp"

namespace cli {
class Command;
class Error;
class Matches;
template <class T, class E>
class Result;
}  // namespace cli

namespace vorn {

// The records of the subcommands of `vorn live`. They live in a namespace of
// their own (rather than nested in LiveCommands) so that their members can
// have default initialisers.
namespace live {

struct Start {
  static constexpr SubcommandInfo info{.variant = "Start", .name = "start", .about = "Start a live agent"};
  std::string id;
  std::optional<std::uint64_t> period;
  bool pulse_psyche = false;
  static constexpr auto fields() {
    return std::tuple{
        field<"id">(&Start::id),
        field<"period">(&Start::period).named(),
        field<"pulse_psyche">(&Start::pulse_psyche)
            .with_help("260523-648: when set, routine cadence wakes (PULSE_TRIGGER) invoke the Psyche LLM resume "
                       "turn. When unset (default), cadence wakes fire only the echo-commune gate"),
    };
  }
  bool operator==(const Start&) const = default;
};

// TODO: the remaining live records

struct Signoff {
  static constexpr SubcommandInfo info{
      .variant = "Signoff", .name = "signoff", .about = "Graceful signoff with INIT_SIGNOFF"};
  std::string id;
  std::optional<std::string> has_psyche;
  std::optional<std::string> message;
  static constexpr auto fields() {
    return std::tuple{
        field<"id">(&Signoff::id),
        field<"has_psyche">(&Signoff::has_psyche),
        field<"message">(&Signoff::message)
            .named()
            .with_short('m')
            .with_help("Optional final commune message bundled with signoff"),
    };
  }
  bool operator==(const Signoff&) const = default;
};

struct AmendSignoff {
  static constexpr SubcommandInfo info{.variant = "AmendSignoff",
                                       .name = "amend-signoff",
                                       .about = "Amend Psyche context after signoff with additional notes"};
  std::string self_id;
  std::vector<std::string> message;
  static constexpr auto fields() {
    return std::tuple{
        field<"self_id">(&AmendSignoff::self_id),
        field<"message">(&AmendSignoff::message),
    };
  }
  bool operator==(const AmendSignoff&) const = default;
};

}  // namespace live

// The subcommands of `vorn live`.
struct LiveCommands {
  using Start = live::Start;
  using Signoff = live::Signoff;
  using AmendSignoff = live::AmendSignoff;

  using Variant = std::variant<Start, Signoff, AmendSignoff>;
  Variant value;

  template <class V>
  [[nodiscard]] const V* get_if() const { return std::get_if<V>(&value); }
  bool operator==(const LiveCommands&) const = default;

  // Appends the declarations of every subcommand, in order (grammar).
  static cli::Command& add_subcommands(cli::Command& live);
  // Builds the record from the matches of the `live` level (conversion).
  static cli::Result<LiveCommands, cli::Error> from_matches(cli::Matches& matches);
};

// The records of the top-level subcommands of `vorn`.
namespace top {

struct Setup {
  static constexpr SubcommandInfo info{
      .variant = "Setup", .name = "setup", .about = "Register a perch (listener inbox)"};
  std::string id;
  std::string mode;
  static constexpr auto fields() {
    return std::tuple{
        field<"id">(&Setup::id),
        field<"mode">(&Setup::mode).with_default("listen"),
    };
  }
  bool operator==(const Setup&) const = default;
};

struct Poll {
  static constexpr SubcommandInfo info{.variant = "Poll", .name = "poll", .about = "Poll for incoming messages"};
  std::string id;
  std::string mode;
  bool setup = false;
  bool live = false;
  bool psyche = false;
  std::uint64_t timeout = 0;
  std::optional<std::string> session_id;
  std::optional<std::uint64_t> pulse_interval;
  std::optional<std::string> parent;
  bool once = false;
  static constexpr auto fields() {
    return std::tuple{
        field<"id">(&Poll::id),
        field<"mode">(&Poll::mode).with_default("listen"),
        field<"setup">(&Poll::setup),
        field<"live">(&Poll::live),
        field<"psyche">(&Poll::psyche),
        field<"timeout">(&Poll::timeout)
            .named()
            .with_default("500")
            .with_help("TCP accept timeout in milliseconds (default: 500)"),
        field<"session_id">(&Poll::session_id)
            .named()
            .with_help("Use this session ID instead of generating one (accepts Claude Code UUID)"),
        field<"pulse_interval">(&Poll::pulse_interval)
            .named()
            .with_help("Pulse interval in seconds. Emit PULSE_TRIGGER and exit after this many seconds with no "
                       "message"),
        field<"parent">(&Poll::parent)
            .named()
            .with_help("Phase 25.4 D-01/D-02: explicit parent id for nested perch-path composition. When set, "
                       "perch-path writes (info.json, ready, status, inbox/) land under "
                       "`vornery/<parent>/nested/<id>/`. When omitted, behavior is unchanged (flat). Passed by the "
                       "Psyche wrapper at `src/live/wrapper/mod::poll_psyche`. See "
                       "`.planning/phases/25.4-.../25.4-CONTEXT.md` (D-02, D-04)"),
        field<"once">(&Poll::once)
            .with_help("Exit after delivering one event (legacy one-shot mode for Bash fallback callers). Default "
                       "behavior is stream mode (long-running, one <EVENT> line per delivery)"),
    };
  }
  bool operator==(const Poll&) const = default;
};

struct Send {
  static constexpr std::string_view aliases[] = {"deliver"};
  static constexpr SubcommandInfo info{.variant = "Send",
                                       .name = "send",
                                       .about = "Send a message to a target perch (fire-and-forget)",
                                       .aliases = aliases};
  std::string target;
  std::optional<std::string> from;
  std::optional<std::string> reply_to;
  bool deferred = false;
  static constexpr auto fields() {
    return std::tuple{
        field<"target">(&Send::target),
        field<"from">(&Send::from),
        field<"reply_to">(&Send::reply_to).named().with_help("Reply to a sender"),
        field<"deferred">(&Send::deferred)
            .with_help("Deferred delivery: spool only, no TCP wake. Hooks deliver on natural cadence"),
    };
  }
  bool operator==(const Send&) const = default;
};

struct List {
  static constexpr SubcommandInfo info{
      .variant = "List",
      .name = "list",
      .about = "List active perches. Default emits one terse line per agent (TAG:id). Pass --verbose for the full "
               "info.json dump and pending counts. Use --all to include offline, --offline for offline-only, "
               "--here to filter by current repo (matched via info.json.project_history overlap)"};
  static constexpr std::string_view offline_conflicts[] = {"all"};
  bool all = false;
  bool offline = false;
  bool here = false;
  bool verbose = false;
  static constexpr auto fields() {
    return std::tuple{
        field<"all">(&List::all).with_help("Include offline perches alongside online ones"),
        field<"offline">(&List::offline)
            .with_help("Show only offline perches (mutually exclusive with --all)")
            .with_conflicts(offline_conflicts),
        field<"here">(&List::here).with_help("Filter perches by current-cwd repo-name overlap (project_history)"),
        field<"verbose">(&List::verbose)
            .with_help("Show full per-agent info.json dump and pending count. Default emits one terse "
                       "`{TAG}:{id}` line per agent"),
    };
  }
  bool operator==(const List&) const = default;
};

struct Whoami {
  static constexpr SubcommandInfo info{
      .variant = "Whoami", .name = "whoami", .about = "Identify which active perch belongs to this session"};
  static constexpr auto fields() { return std::tuple{}; }
  bool operator==(const Whoami&) const = default;
};

// TODO: the remaining top-level records

// The `live` group: its one field holds the chosen live subcommand.
struct Live {
  static constexpr SubcommandInfo info{.variant = "Live", .name = "live", .about = "Live agent subcommands"};
  LiveCommands command;
  static constexpr auto fields() { return std::tuple{field<"command">(&Live::command)}; }
  bool operator==(const Live&) const = default;
};

}  // namespace top

// The subcommands of `vorn`.
struct Commands {
  using Setup = top::Setup;
  using Poll = top::Poll;
  using Send = top::Send;
  using List = top::List;
  using Whoami = top::Whoami;
  using Live = top::Live;

  using Variant = std::variant<Setup, Poll, Send, List, Whoami, Live>;
  Variant value;

  template <class V>
  [[nodiscard]] const V* get_if() const { return std::get_if<V>(&value); }
  bool operator==(const Commands&) const = default;

  // Appends the declarations of every top-level subcommand, in order (grammar).
  static cli::Command& add_subcommands(cli::Command& root);
  // Builds the record from the root level's matches (conversion).
  static cli::Result<Commands, cli::Error> from_matches(cli::Matches& matches);
};

// The whole command line.
struct Cli {
  std::optional<Commands> command;

  bool operator==(const Cli&) const = default;

  static cli::Result<Cli, cli::Error> from_matches(cli::Matches& matches);
};

}  // namespace vorn
