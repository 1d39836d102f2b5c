#pragma once
/// @file
/// The typed records that a parsed vorn command line yields.
///
/// Each record describes itself for the grammar, the conversion and the text
/// form (see schema.hpp): `info` names its subcommand, `fields()` lists every
/// member in declaration order with the argument that fills it. The argument
/// id is the member's name.

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <tuple>
#include <utility>
#include <variant>
#include <vector>

#include "vorn/model/vocabulary.hpp"

namespace cli {
class Command;
class Error;
class Matches;
template <class T, class E>
class Result;
}  // namespace cli

namespace vorn {

/// The records of the subcommands of `vorn live`, in their order, and the
/// variant of them. They are nested here rather than in LiveCommands, which
/// derives from this scope, so that their members can have default
/// initialisers: the variant is instantiated only once they are complete.
struct live {
  /// `vorn live start`: start a live agent.
  struct Start {
    /// The subcommand this record stands for.
    static constexpr SubcommandInfo info = subcommand<"Start">({.about = "Start a live agent"});
    std::string id;                       ///< `<ID>`: the agent's id
    std::optional<std::uint64_t> period;  ///< `--period <PERIOD>`: seconds between wakes
    bool pulse_psyche = false;            ///< `--pulse-psyche`: cadence wakes invoke the Psyche resume turn
    /// The argument that fills each member, in declaration order.
    static constexpr auto fields() {
      return std::tuple{
          field<"id">(&Start::id),
          field<"period">(&Start::period).named(),
          field<"pulse_psyche">(&Start::pulse_psyche)
              .with_help("260523-648: when set, routine cadence wakes (PULSE_TRIGGER) invoke the Psyche LLM resume "
                         "turn. When unset (default), cadence wakes fire only the echo-commune gate"),
      };
    }
    bool operator==(const Start&) const = default;  ///< member by member
  };

  /// `vorn live stop`: stop a live agent, or all of them.
  struct Stop {
    /// The subcommand this record stands for.
    static constexpr SubcommandInfo info = subcommand<"Stop">({.about = "Stop a live agent or all live agents"});
    std::optional<std::string> id;  ///< `[ID]`: the agent to stop
    bool all = false;               ///< `--all`: stop every live agent
    /// The argument that fills each member, in declaration order.
    static constexpr auto fields() {
      return std::tuple{
          field<"id">(&Stop::id),
          field<"all">(&Stop::all),
      };
    }
    bool operator==(const Stop&) const = default;  ///< member by member
  };

  /// `vorn live list`: list live agents.
  struct List {
    /// The subcommand this record stands for.
    static constexpr SubcommandInfo info = subcommand<"List">(
        {.about = "List live agents. Default emits one terse line per agent (TAG:id). Pass --verbose for the full "
                  "info.json dump and pending counts. Use --all to include offline, --offline for offline-only, "
                  "--here to filter by current repo"});
    bool all = false;      ///< `--all`: offline agents too
    bool offline = false;  ///< `--offline`: offline agents only; conflicts with `--all`
    bool here = false;     ///< `--here`: only agents whose repo names overlap the current directory's
    bool verbose = false;  ///< `--verbose`: the full info.json dump and pending counts
    /// The argument that fills each member, in declaration order.
    static constexpr auto fields() {
      return std::tuple{
          field<"all">(&List::all).with_help("Include offline live agents alongside online ones"),
          field<"offline">(&List::offline)
              .with_help("Show only offline live agents (mutually exclusive with --all)")
              .with_conflicts("all"),
          field<"here">(&List::here).with_help("Filter live agents by current-cwd repo-name overlap (project_history)"),
          field<"verbose">(&List::verbose)
              .with_help("Show full per-agent info.json dump and pending count. Default emits one terse "
                         "`{TAG}:{id}` line per agent"),
      };
    }
    bool operator==(const List&) const = default;  ///< member by member
  };

  /// `vorn live commune`: send a communal update, its body read from stdin.
  struct Commune {
    /// The subcommand this record stands for.
    static constexpr SubcommandInfo info =
        subcommand<"Commune">({.about = "Send a communal update (reads message body from stdin)"});
    std::optional<std::string> self_id;  ///< `[SELF_ID]`
    /// The argument that fills each member, in declaration order.
    static constexpr auto fields() { return std::tuple{field<"self_id">(&Commune::self_id)}; }
    bool operator==(const Commune&) const = default;  ///< member by member
  };

  /// `vorn live pulse-wait`: wait for a pulse.
  struct PulseWait {
    /// The subcommand this record stands for.
    static constexpr SubcommandInfo info = subcommand<"PulseWait">({.about = "Wait for a pulse"});
    std::uint64_t seconds = 0;  ///< `<SECONDS>`
    /// The argument that fills each member, in declaration order.
    static constexpr auto fields() { return std::tuple{field<"seconds">(&PulseWait::seconds)}; }
    bool operator==(const PulseWait&) const = default;  ///< member by member
  };

  /// `vorn live list-psyches`: list psyche processes.
  struct ListPsyches {
    /// The subcommand this record stands for.
    static constexpr SubcommandInfo info = subcommand<"ListPsyches">({.about = "List psyche processes"});
    /// The argument that fills each member, in declaration order.
    static constexpr auto fields() { return std::tuple{}; }
    bool operator==(const ListPsyches&) const = default;  ///< member by member
  };

  /// `vorn live psyche-download`: download psyche state.
  struct PsycheDownload {
    /// The subcommand this record stands for.
    static constexpr SubcommandInfo info = subcommand<"PsycheDownload">({.about = "Download psyche state"});
    std::optional<std::string> self_id;  ///< `[SELF_ID]`
    /// The argument that fills each member, in declaration order.
    static constexpr auto fields() { return std::tuple{field<"self_id">(&PsycheDownload::self_id)}; }
    bool operator==(const PsycheDownload&) const = default;  ///< member by member
  };

  /// `vorn live clear-psyche`: clear psyche state.
  struct ClearPsyche {
    /// The subcommand this record stands for.
    static constexpr SubcommandInfo info = subcommand<"ClearPsyche">({.about = "Clear psyche state"});
    std::optional<std::string> self_id;  ///< `[SELF_ID]`
    /// The argument that fills each member, in declaration order.
    static constexpr auto fields() { return std::tuple{field<"self_id">(&ClearPsyche::self_id)}; }
    bool operator==(const ClearPsyche&) const = default;  ///< member by member
  };

  /// `vorn live suppress-drift`: write a drift suppression marker for a self id and project.
  struct SuppressDrift {
    /// The subcommand this record stands for.
    static constexpr SubcommandInfo info = subcommand<"SuppressDrift">(
        {.about = "Write a per-(self_id, project) drift suppression marker so future psyche-download invocations "
                  "skip the same-project drift directive (D-09 \"Don't ask again\" option)"});
    std::string self_id;  ///< `<SELF_ID>`
    std::string project;  ///< `<PROJECT>`
    /// The argument that fills each member, in declaration order.
    static constexpr auto fields() {
      return std::tuple{
          field<"self_id">(&SuppressDrift::self_id),
          field<"project">(&SuppressDrift::project),
      };
    }
    bool operator==(const SuppressDrift&) const = default;  ///< member by member
  };

  /// `vorn live revive`: revive a live agent.
  struct Revive {
    /// The subcommand this record stands for.
    static constexpr SubcommandInfo info = subcommand<"Revive">({.about = "Revive a live agent"});
    std::string id;                       ///< `<ID>`: the agent's id
    std::optional<std::uint64_t> period;  ///< `--period <PERIOD>`: as for Start
    bool pulse_psyche = false;            ///< `--pulse-psyche`: as for Start
    /// The argument that fills each member, in declaration order.
    static constexpr auto fields() {
      return std::tuple{
          field<"id">(&Revive::id),
          field<"period">(&Revive::period).named(),
          field<"pulse_psyche">(&Revive::pulse_psyche).with_help("260523-648: see LiveCommands::Start"),
      };
    }
    bool operator==(const Revive&) const = default;  ///< member by member
  };

  /// `vorn live boot-spine`: start the Spine supervisor.
  struct BootSpine {
    /// The subcommand this record stands for.
    static constexpr SubcommandInfo info = subcommand<"BootSpine">({.about = "Start the Spine supervisor"});
    std::string id;  ///< `<ID>`
    /// The argument that fills each member, in declaration order.
    static constexpr auto fields() { return std::tuple{field<"id">(&BootSpine::id)}; }
    bool operator==(const BootSpine&) const = default;  ///< member by member
  };

  /// `vorn live signoff`: graceful signoff.
  struct Signoff {
    /// The subcommand this record stands for.
    static constexpr SubcommandInfo info = subcommand<"Signoff">({.about = "Graceful signoff with INIT_SIGNOFF"});
    std::string id;                         ///< `<ID>`: the agent's id
    std::optional<std::string> has_psyche;  ///< `[HAS_PSYCHE]`
    std::optional<std::string> message;     ///< `-m, --message <MESSAGE>`: a last commune message sent with the signoff
    /// The argument that fills each member, in declaration order.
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
    bool operator==(const Signoff&) const = default;  ///< member by member
  };

  /// `vorn live amend-signoff`: amend the Psyche context after signoff with notes.
  struct AmendSignoff {
    /// The subcommand this record stands for.
    static constexpr SubcommandInfo info =
        subcommand<"AmendSignoff">({.about = "Amend Psyche context after signoff with additional notes"});
    std::string self_id;               ///< `<SELF_ID>`
    std::vector<std::string> message;  ///< `[MESSAGE]...`: the notes, every word after the id
    /// The argument that fills each member, in declaration order.
    static constexpr auto fields() {
      return std::tuple{
          field<"self_id">(&AmendSignoff::self_id),
          field<"message">(&AmendSignoff::message),
      };
    }
    bool operator==(const AmendSignoff&) const = default;  ///< member by member
  };

  /// `vorn live fork`: fork a live agent's psyche state to a new id and start it.
  struct Fork {
    /// The subcommand this record stands for.
    static constexpr SubcommandInfo info = subcommand<"Fork">(
        {.about = "Fork an existing live agent's psyche state to a new ID and start it. Copies {src}.md and "
                  "{src}-memformat.xml from psyche_dir, then runs `live start <new_id>`. Both ids are validated "
                  "against id_validate regex"});
    std::string src;                      ///< `<SRC>`: the agent whose state is copied
    std::string new_id;                   ///< `<NEW_ID>`: the new agent's id
    std::optional<std::uint64_t> period;  ///< `--period <PERIOD>`: as for Start
    bool pulse_psyche = false;            ///< `--pulse-psyche`: as for Start
    /// The argument that fills each member, in declaration order.
    static constexpr auto fields() {
      return std::tuple{
          field<"src">(&Fork::src)
              .with_help("Source agent ID — must have an existing context file in psyches/tracked/"),
          field<"new_id">(&Fork::new_id).with_help("New agent ID — must not already have an vornery perch"),
          field<"period">(&Fork::period).named(),
          field<"pulse_psyche">(&Fork::pulse_psyche).with_help("260523-648: see LiveCommands::Start"),
      };
    }
    bool operator==(const Fork&) const = default;  ///< member by member
  };

  /// `vorn live pick-spec`: build the JSON spec of the agent picker.
  struct PickSpec {
    /// The subcommand this record stands for.
    static constexpr SubcommandInfo info = subcommand<"PickSpec">(
        {.about = "Build an AskUserQuestion-ready JSON spec for /zph:live no-arg picker. Without --resolve, emits an "
                  "`auto`/`pick`/`prompt-new` spec based on project-local repo history. With --resolve <name>, emits "
                  "a `resolve` spec describing cross-repo collision state for that name"});
    std::optional<std::string> resolve;  ///< `--resolve <RESOLVE>`: resolve this agent name instead
    /// The argument that fills each member, in declaration order.
    static constexpr auto fields() {
      return std::tuple{
          field<"resolve">(&PickSpec::resolve)
              .named()
              .with_help("Resolve a user-typed agent name against project + vornery state. When set, output kind is "
                         "\"resolve\" instead of auto/pick/prompt-new"),
      };
    }
    bool operator==(const PickSpec&) const = default;  ///< member by member
  };

  /// One of the records above.
  using Variant = std::variant<Start, Stop, List, Commune, PulseWait, ListPsyches, PsycheDownload, ClearPsyche,
                               SuppressDrift, Revive, BootSpine, Signoff, AmendSignoff, Fork, PickSpec>;
};

/// The subcommand group of `vorn live`: one of the records above.
struct LiveCommands : live {
  /// The first record, default-made (as std::variant makes it).
  LiveCommands() = default;
  /// Holds `record`.
  LiveCommands(Variant record) : value(std::move(record)) {}  // NOLINT(google-explicit-constructor): a record is one

  Variant value;  ///< the chosen subcommand's record

  /// The record if it is a V, else null.
  template <class V>
  [[nodiscard]] const V* get_if() const {
    return std::get_if<V>(&value);
  }
  /// The same record with equal members.
  bool operator==(const LiveCommands& other) const { return value == other.value; }

  /// Appends the declarations of every subcommand, in order (grammar).
  static cli::Command& add_subcommands(cli::Command& live);
  /// Builds the record from the matches of the `live` level (conversion).
  static cli::Result<LiveCommands, cli::Error> from_matches(cli::Matches& matches);
};

/// The records of the top-level subcommands of `vorn`, in their order, and
/// the variant of them (see `live` for why they are nested here).
struct top {
  /// `vorn setup`: register a perch.
  struct Setup {
    /// The subcommand this record stands for.
    static constexpr SubcommandInfo info = subcommand<"Setup">({.about = "Register a perch (listener inbox)"});
    std::string id;               ///< `<ID>`: the perch's id
    std::string mode = "listen";  ///< `[MODE]`
    /// The argument that fills each member, in declaration order.
    static constexpr auto fields() {
      return std::tuple{
          field<"id">(&Setup::id),
          field<"mode">(&Setup::mode).with_default("listen"),
      };
    }
    bool operator==(const Setup&) const = default;  ///< member by member
  };

  /// `vorn poll`: poll for incoming messages.
  struct Poll {
    /// The subcommand this record stands for.
    static constexpr SubcommandInfo info = subcommand<"Poll">({.about = "Poll for incoming messages"});
    std::string id;                         ///< `<ID>`: the perch's id
    std::string mode = "listen";            ///< `[MODE]`
    bool setup = false;                     ///< `--setup`
    bool live = false;                      ///< `--live`
    bool psyche = false;                    ///< `--psyche`
    std::uint64_t timeout = 500;            ///< `--timeout <TIMEOUT>`: the TCP accept timeout in milliseconds
    std::optional<std::string> session_id;  ///< `--session-id <SESSION_ID>`: used instead of a generated session id
    std::optional<std::uint64_t> pulse_interval;  ///< `--pulse-interval <PULSE_INTERVAL>`: in seconds: emit
                                                  ///< PULSE_TRIGGER and exit after this long without a message
    std::optional<std::string> parent;            ///< `--parent <PARENT>`: the parent id for a nested perch path
    bool once = false;                            ///< `--once`: exit after delivering one event
    /// The argument that fills each member, in declaration order.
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
    bool operator==(const Poll&) const = default;  ///< member by member
  };

  /// `vorn send`: send a message to a perch, fire-and-forget.
  struct Send {
    /// Accepted in place of the name.
    static constexpr std::string_view aliases[] = {"deliver"};
    /// The subcommand this record stands for.
    static constexpr SubcommandInfo info =
        subcommand<"Send">({.about = "Send a message to a target perch (fire-and-forget)", .aliases = aliases});
    std::string target;                   ///< `<TARGET>`: the perch the message goes to
    std::optional<std::string> from;      ///< `[FROM]`: the sending perch
    std::optional<std::string> reply_to;  ///< `--reply-to <REPLY_TO>`: the message this one replies to
    bool deferred = false;                ///< `--deferred`: spool only, no TCP wake
    /// The argument that fills each member, in declaration order.
    static constexpr auto fields() {
      return std::tuple{
          field<"target">(&Send::target),
          field<"from">(&Send::from),
          field<"reply_to">(&Send::reply_to).named().with_help("Reply to a sender"),
          field<"deferred">(&Send::deferred)
              .with_help("Deferred delivery: spool only, no TCP wake. Hooks deliver on natural cadence"),
      };
    }
    bool operator==(const Send&) const = default;  ///< member by member
  };

  /// `vorn ring`: send a message and wait for the reply.
  struct Ring {
    /// Accepted in place of the name.
    static constexpr std::string_view aliases[] = {"ask"};
    /// The subcommand this record stands for.
    static constexpr SubcommandInfo info =
        subcommand<"Ring">({.about = "Send a message and wait for reply (alias: ask)", .aliases = aliases});
    std::string target;               ///< `<TARGET>`: the perch the message goes to
    std::optional<std::string> from;  ///< `[FROM]`: the sending perch
    /// The argument that fills each member, in declaration order.
    static constexpr auto fields() {
      return std::tuple{
          field<"target">(&Ring::target),
          field<"from">(&Ring::from),
      };
    }
    bool operator==(const Ring&) const = default;  ///< member by member
  };

  /// `vorn list`: list active perches.
  struct List {
    /// The subcommand this record stands for.
    static constexpr SubcommandInfo info = subcommand<"List">(
        {.about = "List active perches. Default emits one terse line per agent (TAG:id). Pass --verbose for the full "
                  "info.json dump and pending counts. Use --all to include offline, --offline for offline-only, "
                  "--here to filter by current repo (matched via info.json.project_history overlap)"});
    bool all = false;      ///< `--all`: offline perches too
    bool offline = false;  ///< `--offline`: offline perches only; conflicts with `--all`
    bool here = false;     ///< `--here`: only perches whose repo names overlap the current directory's
    bool verbose = false;  ///< `--verbose`: the full info.json dump and pending counts
    /// The argument that fills each member, in declaration order.
    static constexpr auto fields() {
      return std::tuple{
          field<"all">(&List::all).with_help("Include offline perches alongside online ones"),
          field<"offline">(&List::offline)
              .with_help("Show only offline perches (mutually exclusive with --all)")
              .with_conflicts("all"),
          field<"here">(&List::here).with_help("Filter perches by current-cwd repo-name overlap (project_history)"),
          field<"verbose">(&List::verbose)
              .with_help("Show full per-agent info.json dump and pending count. Default emits one terse "
                         "`{TAG}:{id}` line per agent"),
      };
    }
    bool operator==(const List&) const = default;  ///< member by member
  };

  /// `vorn whoami`: which active perch belongs to this session.
  struct Whoami {
    /// The subcommand this record stands for.
    static constexpr SubcommandInfo info =
        subcommand<"Whoami">({.about = "Identify which active perch belongs to this session"});
    /// The argument that fills each member, in declaration order.
    static constexpr auto fields() { return std::tuple{}; }
    bool operator==(const Whoami&) const = default;  ///< member by member
  };

  /// `vorn stop`: stop a perch, or all of them.
  struct Stop {
    /// The subcommand this record stands for.
    static constexpr SubcommandInfo info = subcommand<"Stop">({.about = "Stop a perch or all perches"});
    std::optional<std::string> id;  ///< `[ID]`: the perch to stop
    bool all = false;               ///< `--all`: stop every perch
    /// The argument that fills each member, in declaration order.
    static constexpr auto fields() {
      return std::tuple{
          field<"id">(&Stop::id),
          field<"all">(&Stop::all),
      };
    }
    bool operator==(const Stop&) const = default;  ///< member by member
  };

  /// `vorn cleanup-session`: clean up a session.
  struct CleanupSession {
    /// The subcommand this record stands for.
    static constexpr SubcommandInfo info = subcommand<"CleanupSession">({.about = "Clean up a session"});
    std::optional<std::string> session_id;  ///< `[SESSION_ID]`
    /// The argument that fills each member, in declaration order.
    static constexpr auto fields() { return std::tuple{field<"session_id">(&CleanupSession::session_id)}; }
    bool operator==(const CleanupSession&) const = default;  ///< member by member
  };

  /// `vorn qmx-setup`: set up the QMX workflow.
  struct QmxSetup {
    /// The subcommand this record stands for.
    static constexpr SubcommandInfo info = subcommand<"QmxSetup">({.about = "Set up QMX workflow"});
    /// The argument that fills each member, in declaration order.
    static constexpr auto fields() { return std::tuple{}; }
    bool operator==(const QmxSetup&) const = default;  ///< member by member
  };

  /// `vorn reboot`: reboot an agent.
  struct Reboot {
    /// The subcommand this record stands for.
    static constexpr SubcommandInfo info = subcommand<"Reboot">({.about = "Reboot an agent"});
    std::optional<std::string> id;  ///< `[ID]`
    /// The argument that fills each member, in declaration order.
    static constexpr auto fields() { return std::tuple{field<"id">(&Reboot::id)}; }
    bool operator==(const Reboot&) const = default;  ///< member by member
  };

  /// `vorn signoff`. Deprecated: kept reachable, left out of help.
  struct Signoff {
    /// The subcommand this record stands for.
    static constexpr SubcommandInfo info =
        subcommand<"Signoff">({.about = "Deprecated: use `live signoff` instead", .hidden = true});
    std::string id;                         ///< `<ID>`
    std::optional<std::string> has_psyche;  ///< `[HAS_PSYCHE]`
    /// The argument that fills each member, in declaration order.
    static constexpr auto fields() {
      return std::tuple{
          field<"id">(&Signoff::id),
          field<"has_psyche">(&Signoff::has_psyche),
      };
    }
    bool operator==(const Signoff&) const = default;  ///< member by member
  };

  /// `vorn stash`. Deprecated: kept reachable, left out of help.
  struct Stash {
    /// The subcommand this record stands for.
    static constexpr SubcommandInfo info =
        subcommand<"Stash">({.about = "Deprecated: use signoff instead", .hidden = true});
    std::string id;                         ///< `<ID>`
    std::optional<std::string> has_psyche;  ///< `[HAS_PSYCHE]`
    /// The argument that fills each member, in declaration order.
    static constexpr auto fields() {
      return std::tuple{
          field<"id">(&Stash::id),
          field<"has_psyche">(&Stash::has_psyche),
      };
    }
    bool operator==(const Stash&) const = default;  ///< member by member
  };

  /// `vorn reply`. Deprecated: kept reachable, left out of help.
  struct Reply {
    /// The subcommand this record stands for.
    static constexpr SubcommandInfo info =
        subcommand<"Reply">({.about = "Deprecated: use `send --reply-to` instead", .hidden = true});
    std::string sender;                ///< `<SENDER>`
    std::optional<std::string> my_id;  ///< `[MY_ID]`
    /// The argument that fills each member, in declaration order.
    static constexpr auto fields() {
      return std::tuple{
          field<"sender">(&Reply::sender),
          field<"my_id">(&Reply::my_id),
      };
    }
    bool operator==(const Reply&) const = default;  ///< member by member
  };

  /// `vorn session-resume`: resume a session.
  struct SessionResume {
    /// The subcommand this record stands for.
    static constexpr SubcommandInfo info = subcommand<"SessionResume">({.about = "Resume a session"});
    /// The argument that fills each member, in declaration order.
    static constexpr auto fields() { return std::tuple{}; }
    bool operator==(const SessionResume&) const = default;  ///< member by member
  };

  /// `vorn plugin-session-start`: the plugin's SessionStart hook handler.
  struct PluginSessionStart {
    /// The subcommand this record stands for.
    static constexpr SubcommandInfo info = subcommand<"PluginSessionStart">(
        {.about = "Plugin SessionStart hook handler (env var injection + session-resume)"});
    /// The argument that fills each member, in declaration order.
    static constexpr auto fields() { return std::tuple{}; }
    bool operator==(const PluginSessionStart&) const = default;  ///< member by member
  };

  /// `vorn live`. The `live` group: its one field holds the chosen live subcommand.
  struct Live {
    /// The subcommand this record stands for.
    static constexpr SubcommandInfo info = subcommand<"Live">({.about = "Live agent subcommands"});
    LiveCommands command;  ///< the chosen `vorn live` subcommand
    /// The argument that fills each member, in declaration order.
    static constexpr auto fields() { return std::tuple{field<"command">(&Live::command)}; }
    bool operator==(const Live&) const = default;  ///< member by member
  };

  /// `vorn new-alarm`: schedule a one-shot timed reminder.
  struct NewAlarm {
    /// The subcommand this record stands for.
    static constexpr SubcommandInfo info = subcommand<"NewAlarm">(
        {.about = "Schedule a one-shot timed reminder. The Self listener owns firing (relocated under $VORN in Phase "
                  "18.7)"});
    std::string self_id;    ///< `<SELF_ID>`
    std::string time_spec;  ///< `<TIME_SPEC>`
    std::optional<std::filesystem::path>
        message_file;                  ///< `--message-file <MESSAGE_FILE>`: a file whose contents are the alarm body
    std::vector<std::string> message;  ///< `[MESSAGE]...`: the alarm body, every word after the time
    /// The argument that fills each member, in declaration order.
    static constexpr auto fields() {
      return std::tuple{
          field<"self_id">(&NewAlarm::self_id),
          field<"time_spec">(&NewAlarm::time_spec),
          field<"message_file">(&NewAlarm::message_file)
              .named()
              .with_help("Optional path to a file whose contents are used as the alarm body. Takes precedence over "
                         "stdin when set. Positional message args still win over both (MSYS-safe transports, D-14)"),
          field<"message">(&NewAlarm::message),
      };
    }
    bool operator==(const NewAlarm&) const = default;  ///< member by member
  };

  /// `vorn version-remind`. Deprecated: kept for invocations already in flight, left out of help.
  struct VersionRemind {
    /// The subcommand this record stands for.
    static constexpr SubcommandInfo info = subcommand<"VersionRemind">(
        {.about = "DEPRECATED (hotfix-260517-6om): 'Remind me later' AUQ option removed in v1.10.12 due to "
                  "infinite-loop risk (sentinel rollback → next Stop fires immediately → loop). Subcommand retained "
                  "for any in-flight invocations from older block payloads; do NOT advertise. Future cleanup: full "
                  "removal in a later milestone",
         .hidden = true});
    std::string old;  ///< `<OLD>`: the version to roll the sentinel back to
    /// The argument that fills each member, in declaration order.
    static constexpr auto fields() {
      return std::tuple{
          field<"old">(&VersionRemind::old)
              .with_help("The previous version to roll the sentinel back to (e.g. `1.10.9`). MUST match the `old` "
                         "value from the <zph-version-changelog> block Claude received — the subcommand has no way "
                         "to infer it otherwise"),
      };
    }
    bool operator==(const VersionRemind&) const = default;  ///< member by member
  };

  /// `vorn hook-subagent-start`: the SubagentStart hook handler (hidden).
  struct HookSubagentStart {
    /// The subcommand this record stands for.
    static constexpr SubcommandInfo info = subcommand<"HookSubagentStart">(
        {.about = "Hidden: SubagentStart hook handler (reads stdin JSON)", .hidden = true});
    /// The argument that fills each member, in declaration order.
    static constexpr auto fields() { return std::tuple{}; }
    bool operator==(const HookSubagentStart&) const = default;  ///< member by member
  };

  /// `vorn hook-subagent-stop`: the SubagentStop hook handler (hidden).
  struct HookSubagentStop {
    /// The subcommand this record stands for.
    static constexpr SubcommandInfo info = subcommand<"HookSubagentStop">(
        {.about = "Hidden: SubagentStop hook handler (reads stdin JSON)", .hidden = true});
    /// The argument that fills each member, in declaration order.
    static constexpr auto fields() { return std::tuple{}; }
    bool operator==(const HookSubagentStop&) const = default;  ///< member by member
  };

  /// `vorn list-working`: list active working perches.
  struct ListWorking {
    /// The subcommand this record stands for.
    static constexpr SubcommandInfo info = subcommand<"ListWorking">({.about = "List active working perches"});
    std::optional<std::string> self_id;  ///< `[SELF_ID]`
    /// The argument that fills each member, in declaration order.
    static constexpr auto fields() { return std::tuple{field<"self_id">(&ListWorking::self_id)}; }
    bool operator==(const ListWorking&) const = default;  ///< member by member
  };

  // The loop entries below are spawned by the tool itself, never typed by a
  // user: their names start with an underscore.
  /// `vorn _psyche-wrapper`: the Psyche wrapper loop, spawned by `live start`.
  struct PsycheWrapper {
    /// The subcommand this record stands for.
    static constexpr SubcommandInfo info =
        subcommand<"PsycheWrapper", Naming::Internal>({.about = "Hidden: Psyche wrapper loop (spawned by live start)"});
    std::string self_id;       ///< `<SELF_ID>`
    std::uint64_t period = 0;  ///< `<PERIOD>`
    std::uint32_t gen = 0;     ///< `<GEN>`
    std::string session_name;  ///< `<SESSION_NAME>`
    /// `[PULSE_PSYCHE]`. Passed as the word "1" or "0" by the spawner, so it stays a text.
    std::string pulse_psyche = "0";
    /// The argument that fills each member, in declaration order.
    static constexpr auto fields() {
      return std::tuple{
          field<"self_id">(&PsycheWrapper::self_id),
          field<"period">(&PsycheWrapper::period),
          field<"gen">(&PsycheWrapper::gen),
          field<"session_name">(&PsycheWrapper::session_name),
          field<"pulse_psyche">(&PsycheWrapper::pulse_psyche)
              .with_default("0")
              .with_help("260523-648: pulse-psyche gate passed as positional `\"1\"`/`\"0\"`. Parsed via "
                         "`arg == \"1\"` inside the dispatch arm. Trailing slot per argv ordering "
                         "`[wrapper, id, period, gen, session_name, pulse_psyche]`"),
      };
    }
    bool operator==(const PsycheWrapper&) const = default;  ///< member by member
  };

  /// `vorn _spine-wrapper`: the Spine wrapper loop, spawned by `boot-spine`.
  struct SpineWrapper {
    /// The subcommand this record stands for.
    static constexpr SubcommandInfo info =
        subcommand<"SpineWrapper", Naming::Internal>({.about = "Hidden: Spine wrapper loop (spawned by boot-spine)"});
    std::string spine_id;  ///< `<SPINE_ID>`
    std::string touch_id;  ///< `<TOUCH_ID>`
    /// The argument that fills each member, in declaration order.
    static constexpr auto fields() {
      return std::tuple{
          field<"spine_id">(&SpineWrapper::spine_id),
          field<"touch_id">(&SpineWrapper::touch_id),
      };
    }
    bool operator==(const SpineWrapper&) const = default;  ///< member by member
  };

  /// `vorn _touch-wrapper`: the Touch health-check loop, spawned by the Spine wrapper.
  struct TouchWrapper {
    /// The subcommand this record stands for.
    static constexpr SubcommandInfo info = subcommand<"TouchWrapper", Naming::Internal>(
        {.about = "Hidden: Touch health-check loop (spawned by Spine wrapper)"});
    std::string spine_id;  ///< `<SPINE_ID>`
    std::string touch_id;  ///< `<TOUCH_ID>`
    /// The argument that fills each member, in declaration order.
    static constexpr auto fields() {
      return std::tuple{
          field<"spine_id">(&TouchWrapper::spine_id),
          field<"touch_id">(&TouchWrapper::touch_id),
      };
    }
    bool operator==(const TouchWrapper&) const = default;  ///< member by member
  };

  /// `vorn hook-check`: the PreToolUse hook handler (hidden).
  struct HookCheck {
    /// The subcommand this record stands for.
    static constexpr SubcommandInfo info =
        subcommand<"HookCheck">({.about = "Hidden: PreToolUse hook handler (reads stdin JSON)", .hidden = true});
    /// The argument that fills each member, in declaration order.
    static constexpr auto fields() { return std::tuple{}; }
    bool operator==(const HookCheck&) const = default;  ///< member by member
  };

  /// `vorn hook-idle`: the idle-prompt notification hook handler (hidden).
  struct HookIdle {
    /// The subcommand this record stands for.
    static constexpr SubcommandInfo info = subcommand<"HookIdle">(
        {.about = "Hidden: Notification|idle_prompt hook handler (reads stdin JSON)", .hidden = true});
    /// The argument that fills each member, in declaration order.
    static constexpr auto fields() { return std::tuple{}; }
    bool operator==(const HookIdle&) const = default;  ///< member by member
  };

  /// `vorn hook-prompt`: the UserPromptSubmit hook handler (hidden).
  struct HookPrompt {
    /// The subcommand this record stands for.
    static constexpr SubcommandInfo info =
        subcommand<"HookPrompt">({.about = "Hidden: UserPromptSubmit hook handler (reads stdin JSON)", .hidden = true});
    /// The argument that fills each member, in declaration order.
    static constexpr auto fields() { return std::tuple{}; }
    bool operator==(const HookPrompt&) const = default;  ///< member by member
  };

  /// `vorn doctor`: diagnostic checks of vorn and zph health.
  struct Doctor {
    /// The subcommand this record stands for.
    static constexpr SubcommandInfo info = subcommand<"Doctor">({.about = "Run diagnostic checks on vorn/zph health"});
    bool fix = false;  ///< `--fix`: fix the issues found
    /// The argument that fills each member, in declaration order.
    static constexpr auto fields() {
      return std::tuple{
          field<"fix">(&Doctor::fix).with_help("Auto-fix issues (clean stale perches, registry entries)"),
      };
    }
    bool operator==(const Doctor&) const = default;  ///< member by member
  };

  /// `vorn _echo-commune`: the echo commune handler.
  struct EchoCommune {
    /// The subcommand this record stands for.
    static constexpr SubcommandInfo info = subcommand<"EchoCommune", Naming::Internal>(
        {.about = "Hidden: Echo commune handler (spawned by wrapper sentinel or Phase 29 trigger paths)"});
    bool force = false;            ///< `--force`: bypass the cadence and sentinel gates
    bool forward_to_self = false;  ///< `--forward-to-self`: also deliver the envelope to Self's inbox
    std::string session_uuid;      ///< `<SESSION_UUID>`
    std::string self_id;           ///< `<SELF_ID>`
    std::string psyche_id;         ///< `<PSYCHE_ID>`
    /// The argument that fills each member, in declaration order.
    static constexpr auto fields() {
      return std::tuple{
          field<"force">(&EchoCommune::force)
              .with_help("Phase 29 D12: bypass cadence + sentinel gates (wrapper-side check). PRESERVES the "
                         "`VORN_ECHO_COMMUNE` recursion guard and the freshness invariant (no `--resume`) "
                         "unconditionally. Defaults to false so the existing Stop-hook and cadence callers stay "
                         "backward compatible"),
          field<"forward_to_self">(&EchoCommune::forward_to_self)
              .with_help("Phase 29 D8: when true, the subprocess dual-dispatches the `<EVENT type=\"echo_commune\" "
                         "...>` envelope to Self's inbox in addition to the existing Psyche-bundle delivery. Defaults "
                         "to false so cadence + Stop-hook fires stay Psyche-only"),
          field<"session_uuid">(&EchoCommune::session_uuid),
          field<"self_id">(&EchoCommune::self_id),
          field<"psyche_id">(&EchoCommune::psyche_id),
      };
    }
    bool operator==(const EchoCommune&) const = default;  ///< member by member
  };

  /// One of the records above.
  using Variant = std::variant<Setup, Poll, Send, Ring, List, Whoami, Stop, CleanupSession, QmxSetup, Reboot, Signoff,
                               Stash, Reply, SessionResume, PluginSessionStart, Live, NewAlarm, VersionRemind,
                               HookSubagentStart, HookSubagentStop, ListWorking, PsycheWrapper, SpineWrapper,
                               TouchWrapper, HookCheck, HookIdle, HookPrompt, Doctor, EchoCommune>;
};

/// The subcommand group of `vorn`: one of the records above.
struct Commands : top {
  /// The first record, default-made (as std::variant makes it).
  Commands() = default;
  /// Holds `record`.
  Commands(Variant record) : value(std::move(record)) {}  // NOLINT(google-explicit-constructor): a record is one

  Variant value;  ///< the chosen subcommand's record

  /// The record if it is a V, else null.
  template <class V>
  [[nodiscard]] const V* get_if() const {
    return std::get_if<V>(&value);
  }
  /// The same record with equal members.
  bool operator==(const Commands& other) const { return value == other.value; }

  /// Appends the declarations of every top-level subcommand, in order (grammar).
  static cli::Command& add_subcommands(cli::Command& root);
  /// Builds the record from the root level's matches (conversion).
  static cli::Result<Commands, cli::Error> from_matches(cli::Matches& matches);
};

/// The whole command line.
struct Cli {
  /// The root command: the program's name, its about text and its version.
  static constexpr RootText tool{
      .record = "Cli", .name = "vorn", .about = "Vidadiv vorn messaging for Claude Code", .version = "1.11.15"};
  std::optional<Commands> command;  ///< the chosen subcommand's record; none if no known one was chosen
  /// The argument that fills each member: the subcommand.
  static constexpr auto fields() { return std::tuple{field<"command">(&Cli::command)}; }

  bool operator==(const Cli&) const = default;  ///< member by member

  /// Builds the record from the root level's matches (conversion).
  static cli::Result<Cli, cli::Error> from_matches(cli::Matches& matches);
};

}  // namespace vorn
