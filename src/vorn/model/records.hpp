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

#include "vorn/model/schema.hpp"

namespace cli {
class Command;
class Error;
class Matches;
template <class T, class E>
class Result;
}  // namespace cli

namespace vorn {

// The records of the subcommands of `vorn live`, in their order, and the
// variant of them. They are nested here rather than in LiveCommands, which
// derives from this scope, so that their members can have default
// initialisers: the variant is instantiated only once they are complete.
struct live {
  struct Start {
    static constexpr SubcommandInfo info = subcommand<"Start">({.about = "Start a live agent"});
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

  struct Stop {
    static constexpr SubcommandInfo info = subcommand<"Stop">({.about = "Stop a live agent or all live agents"});
    std::optional<std::string> id;
    bool all = false;
    static constexpr auto fields() {
      return std::tuple{
          field<"id">(&Stop::id),
          field<"all">(&Stop::all),
      };
    }
    bool operator==(const Stop&) const = default;
  };

  struct List {
    static constexpr SubcommandInfo info = subcommand<"List">(
        {.about = "List live agents. Default emits one terse line per agent (TAG:id). Pass --verbose for the full "
                  "info.json dump and pending counts. Use --all to include offline, --offline for offline-only, "
                  "--here to filter by current repo"});
    static constexpr std::string_view offline_conflicts[] = {"all"};
    bool all = false;
    bool offline = false;
    bool here = false;
    bool verbose = false;
    static constexpr auto fields() {
      return std::tuple{
          field<"all">(&List::all).with_help("Include offline live agents alongside online ones"),
          field<"offline">(&List::offline)
              .with_help("Show only offline live agents (mutually exclusive with --all)")
              .with_conflicts(offline_conflicts),
          field<"here">(&List::here).with_help("Filter live agents by current-cwd repo-name overlap (project_history)"),
          field<"verbose">(&List::verbose)
              .with_help("Show full per-agent info.json dump and pending count. Default emits one terse "
                         "`{TAG}:{id}` line per agent"),
      };
    }
    bool operator==(const List&) const = default;
  };

  struct Commune {
    static constexpr SubcommandInfo info =
        subcommand<"Commune">({.about = "Send a communal update (reads message body from stdin)"});
    std::optional<std::string> self_id;
    static constexpr auto fields() { return std::tuple{field<"self_id">(&Commune::self_id)}; }
    bool operator==(const Commune&) const = default;
  };

  struct PulseWait {
    static constexpr SubcommandInfo info = subcommand<"PulseWait">({.about = "Wait for a pulse"});
    std::uint64_t seconds = 0;
    static constexpr auto fields() { return std::tuple{field<"seconds">(&PulseWait::seconds)}; }
    bool operator==(const PulseWait&) const = default;
  };

  struct ListPsyches {
    static constexpr SubcommandInfo info = subcommand<"ListPsyches">({.about = "List psyche processes"});
    static constexpr auto fields() { return std::tuple{}; }
    bool operator==(const ListPsyches&) const = default;
  };

  struct PsycheDownload {
    static constexpr SubcommandInfo info = subcommand<"PsycheDownload">({.about = "Download psyche state"});
    std::optional<std::string> self_id;
    static constexpr auto fields() { return std::tuple{field<"self_id">(&PsycheDownload::self_id)}; }
    bool operator==(const PsycheDownload&) const = default;
  };

  struct ClearPsyche {
    static constexpr SubcommandInfo info = subcommand<"ClearPsyche">({.about = "Clear psyche state"});
    std::optional<std::string> self_id;
    static constexpr auto fields() { return std::tuple{field<"self_id">(&ClearPsyche::self_id)}; }
    bool operator==(const ClearPsyche&) const = default;
  };

  struct SuppressDrift {
    static constexpr SubcommandInfo info = subcommand<"SuppressDrift">(
        {.about = "Write a per-(self_id, project) drift suppression marker so future psyche-download invocations "
                  "skip the same-project drift directive (D-09 \"Don't ask again\" option)"});
    std::string self_id;
    std::string project;
    static constexpr auto fields() {
      return std::tuple{
          field<"self_id">(&SuppressDrift::self_id),
          field<"project">(&SuppressDrift::project),
      };
    }
    bool operator==(const SuppressDrift&) const = default;
  };

  struct Revive {
    static constexpr SubcommandInfo info = subcommand<"Revive">({.about = "Revive a live agent"});
    std::string id;
    std::optional<std::uint64_t> period;
    bool pulse_psyche = false;
    static constexpr auto fields() {
      return std::tuple{
          field<"id">(&Revive::id),
          field<"period">(&Revive::period).named(),
          field<"pulse_psyche">(&Revive::pulse_psyche).with_help("260523-648: see LiveCommands::Start"),
      };
    }
    bool operator==(const Revive&) const = default;
  };

  struct BootSpine {
    static constexpr SubcommandInfo info = subcommand<"BootSpine">({.about = "Start the Spine supervisor"});
    std::string id;
    static constexpr auto fields() { return std::tuple{field<"id">(&BootSpine::id)}; }
    bool operator==(const BootSpine&) const = default;
  };

  struct Signoff {
    static constexpr SubcommandInfo info = subcommand<"Signoff">({.about = "Graceful signoff with INIT_SIGNOFF"});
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
    static constexpr SubcommandInfo info =
        subcommand<"AmendSignoff">({.about = "Amend Psyche context after signoff with additional notes"});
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

  struct Fork {
    static constexpr SubcommandInfo info = subcommand<"Fork">(
        {.about = "Fork an existing live agent's psyche state to a new ID and start it. Copies {src}.md and "
                  "{src}-memformat.xml from psyche_dir, then runs `live start <new_id>`. Both ids are validated "
                  "against id_validate regex"});
    std::string src;
    std::string new_id;
    std::optional<std::uint64_t> period;
    bool pulse_psyche = false;
    static constexpr auto fields() {
      return std::tuple{
          field<"src">(&Fork::src)
              .with_help("Source agent ID — must have an existing context file in psyches/tracked/"),
          field<"new_id">(&Fork::new_id).with_help("New agent ID — must not already have an vornery perch"),
          field<"period">(&Fork::period).named(),
          field<"pulse_psyche">(&Fork::pulse_psyche).with_help("260523-648: see LiveCommands::Start"),
      };
    }
    bool operator==(const Fork&) const = default;
  };

  struct PickSpec {
    static constexpr SubcommandInfo info = subcommand<"PickSpec">(
        {.about = "Build an AskUserQuestion-ready JSON spec for /zph:live no-arg picker. Without --resolve, emits an "
                  "`auto`/`pick`/`prompt-new` spec based on project-local repo history. With --resolve <name>, emits "
                  "a `resolve` spec describing cross-repo collision state for that name"});
    std::optional<std::string> resolve;
    static constexpr auto fields() {
      return std::tuple{
          field<"resolve">(&PickSpec::resolve)
              .named()
              .with_help("Resolve a user-typed agent name against project + vornery state. When set, output kind is "
                         "\"resolve\" instead of auto/pick/prompt-new"),
      };
    }
    bool operator==(const PickSpec&) const = default;
  };

  using Variant = std::variant<Start, Stop, List, Commune, PulseWait, ListPsyches, PsycheDownload, ClearPsyche,
                               SuppressDrift, Revive, BootSpine, Signoff, AmendSignoff, Fork, PickSpec>;
};

// The subcommands of `vorn live`.
// The subcommand group of `vorn live`: one of the records above.
struct LiveCommands : live {
  LiveCommands() = default;
  LiveCommands(Variant record) : value(std::move(record)) {}  // NOLINT(google-explicit-constructor): a record is one

  Variant value;

  template <class V>
  [[nodiscard]] const V* get_if() const {
    return std::get_if<V>(&value);
  }
  bool operator==(const LiveCommands& other) const { return value == other.value; }

  // Appends the declarations of every subcommand, in order (grammar).
  static cli::Command& add_subcommands(cli::Command& live);
  // Builds the record from the matches of the `live` level (conversion).
  static cli::Result<LiveCommands, cli::Error> from_matches(cli::Matches& matches);
};

// The records of the top-level subcommands of `vorn`, in their order, and
// the variant of them (see `live` for why they are nested here).
struct top {
  struct Setup {
    static constexpr SubcommandInfo info = subcommand<"Setup">({.about = "Register a perch (listener inbox)"});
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
    static constexpr SubcommandInfo info = subcommand<"Poll">({.about = "Poll for incoming messages"});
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
    static constexpr SubcommandInfo info =
        subcommand<"Send">({.about = "Send a message to a target perch (fire-and-forget)", .aliases = aliases});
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

  struct Ring {
    static constexpr std::string_view aliases[] = {"ask"};
    static constexpr SubcommandInfo info =
        subcommand<"Ring">({.about = "Send a message and wait for reply (alias: ask)", .aliases = aliases});
    std::string target;
    std::optional<std::string> from;
    static constexpr auto fields() {
      return std::tuple{
          field<"target">(&Ring::target),
          field<"from">(&Ring::from),
      };
    }
    bool operator==(const Ring&) const = default;
  };

  struct List {
    static constexpr SubcommandInfo info = subcommand<"List">(
        {.about = "List active perches. Default emits one terse line per agent (TAG:id). Pass --verbose for the full "
                  "info.json dump and pending counts. Use --all to include offline, --offline for offline-only, "
                  "--here to filter by current repo (matched via info.json.project_history overlap)"});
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
    static constexpr SubcommandInfo info =
        subcommand<"Whoami">({.about = "Identify which active perch belongs to this session"});
    static constexpr auto fields() { return std::tuple{}; }
    bool operator==(const Whoami&) const = default;
  };

  struct Stop {
    static constexpr SubcommandInfo info = subcommand<"Stop">({.about = "Stop a perch or all perches"});
    std::optional<std::string> id;
    bool all = false;
    static constexpr auto fields() {
      return std::tuple{
          field<"id">(&Stop::id),
          field<"all">(&Stop::all),
      };
    }
    bool operator==(const Stop&) const = default;
  };

  struct CleanupSession {
    static constexpr SubcommandInfo info = subcommand<"CleanupSession">({.about = "Clean up a session"});
    std::optional<std::string> session_id;
    static constexpr auto fields() { return std::tuple{field<"session_id">(&CleanupSession::session_id)}; }
    bool operator==(const CleanupSession&) const = default;
  };

  struct QmxSetup {
    static constexpr SubcommandInfo info = subcommand<"QmxSetup">({.about = "Set up QMX workflow"});
    static constexpr auto fields() { return std::tuple{}; }
    bool operator==(const QmxSetup&) const = default;
  };

  struct Reboot {
    static constexpr SubcommandInfo info = subcommand<"Reboot">({.about = "Reboot an agent"});
    std::optional<std::string> id;
    static constexpr auto fields() { return std::tuple{field<"id">(&Reboot::id)}; }
    bool operator==(const Reboot&) const = default;
  };

  // Deprecated: kept reachable, left out of help.
  struct Signoff {
    static constexpr SubcommandInfo info =
        subcommand<"Signoff">({.about = "Deprecated: use `live signoff` instead", .hidden = true});
    std::string id;
    std::optional<std::string> has_psyche;
    static constexpr auto fields() {
      return std::tuple{
          field<"id">(&Signoff::id),
          field<"has_psyche">(&Signoff::has_psyche),
      };
    }
    bool operator==(const Signoff&) const = default;
  };

  // Deprecated: kept reachable, left out of help.
  struct Stash {
    static constexpr SubcommandInfo info =
        subcommand<"Stash">({.about = "Deprecated: use signoff instead", .hidden = true});
    std::string id;
    std::optional<std::string> has_psyche;
    static constexpr auto fields() {
      return std::tuple{
          field<"id">(&Stash::id),
          field<"has_psyche">(&Stash::has_psyche),
      };
    }
    bool operator==(const Stash&) const = default;
  };

  // Deprecated: kept reachable, left out of help.
  struct Reply {
    static constexpr SubcommandInfo info =
        subcommand<"Reply">({.about = "Deprecated: use `send --reply-to` instead", .hidden = true});
    std::string sender;
    std::optional<std::string> my_id;
    static constexpr auto fields() {
      return std::tuple{
          field<"sender">(&Reply::sender),
          field<"my_id">(&Reply::my_id),
      };
    }
    bool operator==(const Reply&) const = default;
  };

  struct SessionResume {
    static constexpr SubcommandInfo info = subcommand<"SessionResume">({.about = "Resume a session"});
    static constexpr auto fields() { return std::tuple{}; }
    bool operator==(const SessionResume&) const = default;
  };

  struct PluginSessionStart {
    static constexpr SubcommandInfo info = subcommand<"PluginSessionStart">(
        {.about = "Plugin SessionStart hook handler (env var injection + session-resume)"});
    static constexpr auto fields() { return std::tuple{}; }
    bool operator==(const PluginSessionStart&) const = default;
  };

  // The `live` group: its one field holds the chosen live subcommand.
  struct Live {
    static constexpr SubcommandInfo info = subcommand<"Live">({.about = "Live agent subcommands"});
    LiveCommands command;
    static constexpr auto fields() { return std::tuple{field<"command">(&Live::command)}; }
    bool operator==(const Live&) const = default;
  };

  struct NewAlarm {
    static constexpr SubcommandInfo info = subcommand<"NewAlarm">(
        {.about = "Schedule a one-shot timed reminder. The Self listener owns firing (relocated under $VORN in Phase "
                  "18.7)"});
    std::string self_id;
    std::string time_spec;
    std::optional<std::filesystem::path> message_file;
    std::vector<std::string> message;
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
    bool operator==(const NewAlarm&) const = default;
  };

  // Deprecated: kept for invocations already in flight, left out of help.
  struct VersionRemind {
    static constexpr SubcommandInfo info = subcommand<"VersionRemind">(
        {.about = "DEPRECATED (hotfix-260517-6om): 'Remind me later' AUQ option removed in v1.10.12 due to "
                  "infinite-loop risk (sentinel rollback → next Stop fires immediately → loop). Subcommand retained "
                  "for any in-flight invocations from older block payloads; do NOT advertise. Future cleanup: full "
                  "removal in a later milestone",
         .hidden = true});
    std::string old;
    static constexpr auto fields() {
      return std::tuple{
          field<"old">(&VersionRemind::old)
              .with_help("The previous version to roll the sentinel back to (e.g. `1.10.9`). MUST match the `old` "
                         "value from the <zph-version-changelog> block Claude received — the subcommand has no way "
                         "to infer it otherwise"),
      };
    }
    bool operator==(const VersionRemind&) const = default;
  };

  struct HookSubagentStart {
    static constexpr SubcommandInfo info = subcommand<"HookSubagentStart">(
        {.about = "Hidden: SubagentStart hook handler (reads stdin JSON)", .hidden = true});
    static constexpr auto fields() { return std::tuple{}; }
    bool operator==(const HookSubagentStart&) const = default;
  };

  struct HookSubagentStop {
    static constexpr SubcommandInfo info = subcommand<"HookSubagentStop">(
        {.about = "Hidden: SubagentStop hook handler (reads stdin JSON)", .hidden = true});
    static constexpr auto fields() { return std::tuple{}; }
    bool operator==(const HookSubagentStop&) const = default;
  };

  struct ListWorking {
    static constexpr SubcommandInfo info = subcommand<"ListWorking">({.about = "List active working perches"});
    std::optional<std::string> self_id;
    static constexpr auto fields() { return std::tuple{field<"self_id">(&ListWorking::self_id)}; }
    bool operator==(const ListWorking&) const = default;
  };

  // The loop entries below are spawned by the tool itself, never typed by a
  // user: their names start with an underscore.
  struct PsycheWrapper {
    static constexpr SubcommandInfo info =
        subcommand<"PsycheWrapper", Naming::Internal>({.about = "Hidden: Psyche wrapper loop (spawned by live start)"});
    std::string self_id;
    std::uint64_t period = 0;
    std::uint32_t gen = 0;
    std::string session_name;
    // Passed as the word "1" or "0" by the spawner, so it stays a text.
    std::string pulse_psyche;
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
    bool operator==(const PsycheWrapper&) const = default;
  };

  struct SpineWrapper {
    static constexpr SubcommandInfo info =
        subcommand<"SpineWrapper", Naming::Internal>({.about = "Hidden: Spine wrapper loop (spawned by boot-spine)"});
    std::string spine_id;
    std::string touch_id;
    static constexpr auto fields() {
      return std::tuple{
          field<"spine_id">(&SpineWrapper::spine_id),
          field<"touch_id">(&SpineWrapper::touch_id),
      };
    }
    bool operator==(const SpineWrapper&) const = default;
  };

  struct TouchWrapper {
    static constexpr SubcommandInfo info = subcommand<"TouchWrapper", Naming::Internal>(
        {.about = "Hidden: Touch health-check loop (spawned by Spine wrapper)"});
    std::string spine_id;
    std::string touch_id;
    static constexpr auto fields() {
      return std::tuple{
          field<"spine_id">(&TouchWrapper::spine_id),
          field<"touch_id">(&TouchWrapper::touch_id),
      };
    }
    bool operator==(const TouchWrapper&) const = default;
  };

  struct HookCheck {
    static constexpr SubcommandInfo info =
        subcommand<"HookCheck">({.about = "Hidden: PreToolUse hook handler (reads stdin JSON)", .hidden = true});
    static constexpr auto fields() { return std::tuple{}; }
    bool operator==(const HookCheck&) const = default;
  };

  struct HookIdle {
    static constexpr SubcommandInfo info = subcommand<"HookIdle">(
        {.about = "Hidden: Notification|idle_prompt hook handler (reads stdin JSON)", .hidden = true});
    static constexpr auto fields() { return std::tuple{}; }
    bool operator==(const HookIdle&) const = default;
  };

  struct HookPrompt {
    static constexpr SubcommandInfo info =
        subcommand<"HookPrompt">({.about = "Hidden: UserPromptSubmit hook handler (reads stdin JSON)", .hidden = true});
    static constexpr auto fields() { return std::tuple{}; }
    bool operator==(const HookPrompt&) const = default;
  };

  struct Doctor {
    static constexpr SubcommandInfo info = subcommand<"Doctor">({.about = "Run diagnostic checks on vorn/zph health"});
    bool fix = false;
    static constexpr auto fields() {
      return std::tuple{
          field<"fix">(&Doctor::fix).with_help("Auto-fix issues (clean stale perches, registry entries)"),
      };
    }
    bool operator==(const Doctor&) const = default;
  };

  struct EchoCommune {
    static constexpr SubcommandInfo info = subcommand<"EchoCommune", Naming::Internal>(
        {.about = "Hidden: Echo commune handler (spawned by wrapper sentinel or Phase 29 trigger paths)"});
    bool force = false;
    bool forward_to_self = false;
    std::string session_uuid;
    std::string self_id;
    std::string psyche_id;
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
    bool operator==(const EchoCommune&) const = default;
  };

  using Variant = std::variant<Setup, Poll, Send, Ring, List, Whoami, Stop, CleanupSession, QmxSetup, Reboot, Signoff,
                               Stash, Reply, SessionResume, PluginSessionStart, Live, NewAlarm, VersionRemind,
                               HookSubagentStart, HookSubagentStop, ListWorking, PsycheWrapper, SpineWrapper,
                               TouchWrapper, HookCheck, HookIdle, HookPrompt, Doctor, EchoCommune>;
};

// The subcommand group of `vorn`: one of the records above.
struct Commands : top {
  Commands() = default;
  Commands(Variant record) : value(std::move(record)) {}  // NOLINT(google-explicit-constructor): a record is one

  Variant value;

  template <class V>
  [[nodiscard]] const V* get_if() const {
    return std::get_if<V>(&value);
  }
  bool operator==(const Commands& other) const { return value == other.value; }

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
