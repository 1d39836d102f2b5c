// Checks the self-descriptions of the vorn command records: every record of
// both levels is visited through its variant, so a record added to a variant
// is checked without being listed here.

#include "vorn/model/vocabulary.hpp"

#include <cxxabi.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <tuple>
#include <type_traits>
#include <typeinfo>
#include <utility>
#include <variant>
#include <vector>

#include "vorn/model/command_records.hpp"

namespace {

// The short name of a member's value kind, as the signatures below write it;
// a member of any other kind does not compile.
template <class T>
struct KindName;
// The kind words carry a suffix: `?` marks an optional value and `...` a list, so `text`, `text?`
// and `text...` tell apart three members that all hold strings.
template <>
struct KindName<std::string> {
  static constexpr std::string_view value = "text";
};
template <>
struct KindName<std::optional<std::string>> {
  static constexpr std::string_view value = "text?";
};
template <>
struct KindName<std::uint64_t> {
  static constexpr std::string_view value = "u64";
};
template <>
struct KindName<std::optional<std::uint64_t>> {
  static constexpr std::string_view value = "u64?";
};
template <>
struct KindName<std::uint32_t> {
  static constexpr std::string_view value = "u32";
};
template <>
struct KindName<bool> {
  static constexpr std::string_view value = "flag";
};
template <>
struct KindName<std::vector<std::string>> {
  static constexpr std::string_view value = "text...";
};
// A path is known only in its optional form; a record with a plain `std::filesystem::path` member
// would need its own specialisation before this test compiles.
template <>
struct KindName<std::optional<std::filesystem::path>> {
  static constexpr std::string_view value = "path?";
};
// Matches by concept instead of by exact type, so whatever satisfies `vorn::Group` is written as
// `group` without being named here.
template <vorn::Group G>
struct KindName<G> {
  static constexpr std::string_view value = "group";
};

// One field's description, flattened for runtime checks.
struct FieldView {
  // The views own no text. They are kept after the tuple from `fields()` is gone, so the
  // descriptions must point at text that outlives it, such as string literals.
  std::string_view id;
  std::string_view long_name;
  std::string_view value_name;
  vorn::Form form{};
  // `'\0'` stands for no short name; `signature` and the short name test both rely on it.
  char short_name = '\0';
  std::string_view help;
  std::optional<std::string_view> default_value;
  std::vector<std::string_view> conflicts;
  std::string_view kind;
  bool optional_kind = false;  // absent is a valid value (optional or list)
  bool is_list = false;
  std::size_t offset = 0;  // of the member inside a value-initialised record
  std::size_t size = 0;
  std::size_t align = 0;

  [[nodiscard]] bool positional() const { return form == vorn::Form::Positional; }
};

// One record as the tests see it: its own description, its flattened fields, and the size and
// alignment of the C++ type against which the field offsets are checked.
struct RecordView {
  std::string_view level;  // "vorn" or "live"
  std::string type_name;   // the C++ name, demangled
  vorn::SubcommandInfo info;
  std::vector<FieldView> fields;
  std::size_t size = 0;
  std::size_t align = 0;
  // Taken from the type, not from the field list, so that a record without members can be told
  // from one whose members were left out of `fields()`. The size could not show it, since an empty
  // type still has a size of at least 1.
  bool empty = false;
};

// `__cxa_demangle` returns a buffer from `malloc`, which is why the pointer is released with
// `std::free` and not `delete`. On failure the status is not 0 and the mangled name is returned
// unchanged.
std::string demangled(const char* mangled) {
  int status = 0;
  std::unique_ptr<char, void (*)(void*)> name(abi::__cxa_demangle(mangled, nullptr, nullptr, &status), std::free);
  return status == 0 ? std::string(name.get()) : std::string(mangled);
}

// Turns one typed field description into a `FieldView`. The member pointer `f.member` gives both
// the value type `T`, stripped of the const and reference that come from reading it through
// `record`, and the member's place inside the record.
template <class R, class F>
FieldView view_field(const R& record, const F& f) {
  using T = std::remove_cvref_t<decltype(record.*f.member)>;
  FieldView v;
  v.id = f.id;
  v.long_name = f.long_name;
  v.value_name = f.value_name;
  v.form = f.form;
  v.short_name = f.short_name;
  v.help = f.help;
  v.default_value = f.default_value;
  v.conflicts.assign(f.conflicts.begin(), f.conflicts.end());
  v.kind = KindName<T>::value;
  // Groups have no value conversion to look up, so `FieldKind` is consulted for the other kinds
  // alone and `optional_kind` stays false for a group.
  if constexpr (!vorn::Group<T>) {
    static_assert(
        requires { typename vorn::FieldKind<T>::Value; }, "a kind the conversion cannot fill");
    v.optional_kind = vorn::FieldKind<T>::optional;
  }
  v.is_list = vorn::is_list_v<T>;
  // `offsetof` needs a member's name and only a pointer to member is at hand, so the offset is
  // measured as the distance in bytes between the member and the start of a real object.
  const auto* base = reinterpret_cast<const std::byte*>(&record);
  const auto* member = reinterpret_cast<const std::byte*>(&(record.*f.member));
  v.offset = static_cast<std::size_t>(member - base);
  v.size = sizeof(T);
  v.align = alignof(T);
  return v;
}

// Builds the view of one record type. It needs an object for `view_field` to measure, so each
// record must be value-initialisable without arguments.
template <class R>
RecordView view_record(std::string_view level) {
  static_assert(vorn::Described<R>);
  const R record{};
  RecordView v{.level = level,
               .type_name = demangled(typeid(R).name()),
               .info = R::info,
               .fields = {},
               .size = sizeof(R),
               .align = alignof(R),
               .empty = std::is_empty_v<R>};
  // The fold over the comma operator runs from left to right, so `v.fields` keeps the order of
  // `fields()`, which the signatures and the layout check depend on. An empty tuple is fine and
  // leaves the list empty.
  std::apply([&](const auto&... f) { (v.fields.push_back(view_field(record, f)), ...); }, R::fields());
  return v;
}

template <class Variant, std::size_t... I>
std::vector<RecordView> view_alternatives(std::string_view level, std::index_sequence<I...>) {
  return {view_record<std::variant_alternative_t<I, Variant>>(level)...};
}

// Every alternative of the variant, in variant order.
template <class Variant>
std::vector<RecordView> view_level(std::string_view level) {
  return view_alternatives<Variant>(level, std::make_index_sequence<std::variant_size_v<Variant>>{});
}

// Built on the first call and shared by the tests afterwards; callers may keep references and
// pointers into it, as the uniqueness test does.
const std::vector<RecordView>& top_records() {
  static const auto records = view_level<vorn::Commands::Variant>("vorn");
  return records;
}

const std::vector<RecordView>& live_records() {
  static const auto records = view_level<vorn::LiveCommands::Variant>("live");
  return records;
}

// Returns a fresh vector, top level first and live records after it. The alias and short name
// tests compare against lists in this order.
std::vector<RecordView> all_records() {
  auto records = top_records();
  records.insert(records.end(), live_records().begin(), live_records().end());
  return records;
}

// Gives for example `live fork`. The level is part of it because names such as `stop`, `list` and
// `signoff` occur on both levels.
std::string trace(const RecordView& r) { return std::string(r.level) + " " + std::string(r.info.name); }

// Rounds n up to the next multiple of align, leaving exact multiples alone: 33 with alignment 8
// gives 40 / 8 * 8 = 40, and 40 gives 47 / 8 * 8 = 40 again. The alignment must not be 0, which
// `alignof` guarantees.
constexpr std::size_t align_up(std::size_t n, std::size_t align) { return (n + align - 1) / align * align; }

// A compact, order-preserving rendering of a record's fields: positionals by
// id, named ones by long name, then kind, short name, default and conflicts.
std::string signature(const RecordView& r) {
  std::string out;
  for (const auto& f : r.fields) {
    if (!out.empty()) out += ' ';
    // The braces build a string from three characters, so `m` gives `-m|` and the whole field
    // reads `-m|--message:text?`.
    if (f.short_name != '\0') out += std::string{'-', f.short_name, '|'};
    out += f.positional() ? std::string(f.id) : "--" + std::string(f.long_name);
    out += ':';
    out += f.kind;
    if (f.default_value) out += "=" + std::string(*f.default_value);
    // The first conflict is introduced by `!` and later ones by `,`: a flag in conflict with `all`
    // ends in `!all`, and one in conflict with `a` and `b` would end in `!a,b`.
    for (std::size_t i = 0; i < f.conflicts.size(); ++i) out += (i == 0 ? "!" : ",") + std::string(f.conflicts[i]);
  }
  return out;
}

// One row of the expected tables. An empty `fields` means that the record has no fields, since
// `signature` then returns an empty string.
struct ExpectedRecord {
  std::string_view variant;
  std::string_view name;
  std::string_view fields;  // as `signature` renders them
};

// Order first (it is the registration order), then each record's fields.
void expect_records(const std::vector<RecordView>& records, const std::vector<ExpectedRecord>& expected) {
  std::vector<std::string> actual_order;
  std::vector<std::string> expected_order;
  actual_order.reserve(records.size());
  expected_order.reserve(expected.size());
  for (const auto& r : records) actual_order.push_back(std::string(r.info.variant) + " " + std::string(r.info.name));
  for (const auto& e : expected) expected_order.push_back(std::string(e.variant) + " " + std::string(e.name));
  // This has to be an ASSERT: it leaves the helper when the lists differ, so the loop below can
  // index `expected` with positions of `records`. Equal lists also have equal lengths.
  ASSERT_EQ(actual_order, expected_order);
  for (std::size_t i = 0; i < records.size(); ++i) {
    EXPECT_EQ(signature(records[i]), expected[i].fields) << records[i].info.variant;
  }
}

// A new top-level record needs a row here at the same position as in the variant. The group inside
// `Live` is rendered just as `command:group`; `signature` does not descend into it, and the second
// level has its own table in the next test.
TEST(RecordDefinition, TopLevelRecordsInRegistrationOrderWithTheirFields) {
  const std::vector<ExpectedRecord> expected = {
      {"Setup", "setup", "id:text mode:text=listen"},
      {"Poll", "poll",
       "id:text mode:text=listen --setup:flag --live:flag --psyche:flag --timeout:u64=500 --session-id:text? "
       "--pulse-interval:u64? --parent:text? --once:flag"},
      {"Send", "send", "target:text from:text? --reply-to:text? --deferred:flag"},
      {"Ring", "ring", "target:text from:text?"},
      {"List", "list", "--all:flag --offline:flag!all --here:flag --verbose:flag"},
      {"Whoami", "whoami", ""},
      {"Stop", "stop", "id:text? --all:flag"},
      {"CleanupSession", "cleanup-session", "session_id:text?"},
      {"QmxSetup", "qmx-setup", ""},
      {"Reboot", "reboot", "id:text?"},
      {"Signoff", "signoff", "id:text has_psyche:text?"},
      {"Stash", "stash", "id:text has_psyche:text?"},
      {"Reply", "reply", "sender:text my_id:text?"},
      {"SessionResume", "session-resume", ""},
      {"PluginSessionStart", "plugin-session-start", ""},
      {"Live", "live", "command:group"},
      {"NewAlarm", "new-alarm", "self_id:text time_spec:text --message-file:path? message:text..."},
      {"VersionRemind", "version-remind", "old:text"},
      {"HookSubagentStart", "hook-subagent-start", ""},
      {"HookSubagentStop", "hook-subagent-stop", ""},
      {"ListWorking", "list-working", "self_id:text?"},
      {"PsycheWrapper", "_psyche-wrapper", "self_id:text period:u64 gen:u32 session_name:text pulse_psyche:text=0"},
      {"SpineWrapper", "_spine-wrapper", "spine_id:text touch_id:text"},
      {"TouchWrapper", "_touch-wrapper", "spine_id:text touch_id:text"},
      {"HookCheck", "hook-check", ""},
      {"HookIdle", "hook-idle", ""},
      {"HookPrompt", "hook-prompt", ""},
      {"Doctor", "doctor", "--fix:flag"},
      {"EchoCommune", "_echo-commune",
       "--force:flag --forward-to-self:flag session_uuid:text self_id:text psyche_id:text"},
  };
  expect_records(top_records(), expected);
}

// The rows are compared by position as well as by content, so moving an alternative within the
// variant fails even if no record changed.
TEST(RecordDefinition, LiveRecordsInRegistrationOrderWithTheirFields) {
  const std::vector<ExpectedRecord> expected = {
      {"Start", "start", "id:text --period:u64? --pulse-psyche:flag"},
      {"Stop", "stop", "id:text? --all:flag"},
      {"List", "list", "--all:flag --offline:flag!all --here:flag --verbose:flag"},
      {"Commune", "commune", "self_id:text?"},
      {"PulseWait", "pulse-wait", "seconds:u64"},
      {"ListPsyches", "list-psyches", ""},
      {"PsycheDownload", "psyche-download", "self_id:text?"},
      {"ClearPsyche", "clear-psyche", "self_id:text?"},
      {"SuppressDrift", "suppress-drift", "self_id:text project:text"},
      {"Revive", "revive", "id:text --period:u64? --pulse-psyche:flag"},
      {"BootSpine", "boot-spine", "id:text"},
      {"Signoff", "signoff", "id:text has_psyche:text? -m|--message:text?"},
      {"AmendSignoff", "amend-signoff", "self_id:text message:text..."},
      {"Fork", "fork", "src:text new_id:text --period:u64? --pulse-psyche:flag"},
      {"PickSpec", "pick-spec", "--resolve:text?"},
  };
  expect_records(live_records(), expected);
}

// The variant name is written as a text beside the record's C++ name; the
// two must agree, since the text form prints the one and code names the other.
TEST(RecordDefinition, VariantNameIsTheRecordsTypeName) {
  for (const auto& r : all_records()) {
    SCOPED_TRACE(trace(r));
    // The leading `::` makes the whole last part of the name count. Without it a variant text of
    // `Stop` would also be accepted for the type `HookSubagentStop`. A name that could not be
    // demangled holds no `::` and fails as well.
    EXPECT_TRUE(r.type_name.ends_with("::" + std::string(r.info.variant))) << r.type_name;
  }
}

TEST(RecordDefinition, NamesAndAliasesAreUniquePerLevel) {
  for (const auto* level : {&top_records(), &live_records()}) {
    // Names and aliases go into one set, so an alias equal to another record's name is reported
    // whichever of them comes first. The sets start afresh for each level, which lets `stop` exist
    // on both.
    std::set<std::string_view> words;
    std::set<std::string_view> variants;
    for (const auto& r : *level) {
      SCOPED_TRACE(trace(r));
      EXPECT_TRUE(words.insert(r.info.name).second) << "name used twice: " << r.info.name;
      EXPECT_TRUE(variants.insert(r.info.variant).second) << "variant used twice: " << r.info.variant;
      for (const auto alias : r.info.aliases) EXPECT_TRUE(words.insert(alias).second) << "alias taken: " << alias;
    }
  }
}

// Each entry is level, name and alias, so `vorn send deliver` means that `deliver` is an alias of
// `send`. The comparison is by order too, and `send` is registered before `ring`.
TEST(RecordDefinition, OnlySendAndRingHaveAliases) {
  std::vector<std::string> aliases;
  for (const auto& r : all_records()) {
    for (const auto alias : r.info.aliases) aliases.push_back(trace(r) + " " + std::string(alias));
  }
  EXPECT_EQ(aliases, (std::vector<std::string>{"vorn send deliver", "vorn ring ask"}));
}

// Compared as a set, so registration order plays no part; a record that gains or loses its hidden
// mark shows up as a difference. Live records are expected to have no hidden entry at all.
TEST(RecordDefinition, HiddenMarksOnExactlyTheThirteenTopLevelEntries) {
  std::set<std::string_view> hidden;
  for (const auto& r : top_records()) {
    if (r.info.hidden) hidden.insert(r.info.name);
  }
  const std::set<std::string_view> expected = {
      "signoff",
      "stash",
      "reply",
      "version-remind",
      "hook-subagent-start",
      "hook-subagent-stop",
      "_psyche-wrapper",
      "_spine-wrapper",
      "_touch-wrapper",
      "hook-check",
      "hook-idle",
      "hook-prompt",
      "_echo-commune",
  };
  EXPECT_EQ(hidden, expected);
  for (const auto& r : live_records()) EXPECT_FALSE(r.info.hidden) << trace(r);
}

TEST(RecordDefinition, FieldIdsAreUniqueAndSnakeCase) {
  for (const auto& r : all_records()) {
    SCOPED_TRACE(trace(r));
    std::set<std::string_view> ids;
    for (const auto& f : r.fields) {
      EXPECT_TRUE(ids.insert(f.id).second) << "id used twice: " << f.id;
      // Needed beside the character check, because `all_of` is true for an empty id.
      EXPECT_FALSE(f.id.empty());
      // Digits are refused along with capitals and hyphens: `self_id` passes, while `self-id` or
      // `id2` would not.
      EXPECT_TRUE(std::ranges::all_of(f.id, [](char c) { return (c >= 'a' && c <= 'z') || c == '_'; })) << f.id;
    }
  }
}

// The fields() list must name every data member once, in declaration order:
// then the members tile the record with nothing but alignment padding.
TEST(RecordDefinition, FieldsCoverEveryMemberInDeclarationOrder) {
  for (const auto& r : all_records()) {
    SCOPED_TRACE(trace(r));
    if (r.fields.empty()) {
      EXPECT_TRUE(r.empty) << "record has members but lists no fields";
      // The layout check below does not fit a record without members: `end` would stay 0 while the
      // size of an empty type is at least 1.
      continue;
    }
    // First byte after the previous member. If a flag of size 1 sits at offset 0, `end` becomes 1,
    // and a next member with alignment 8 is expected at `align_up(1, 8)` = 8; any other offset
    // means that the list skips or reorders members.
    std::size_t end = 0;
    for (const auto& f : r.fields) {
      EXPECT_EQ(f.offset, align_up(end, f.align)) << "field " << f.id << " is not the member after the previous one";
      // Continues from the real offset and not from the expected one, so a single skipped member
      // does not make the fields after it fail too.
      end = f.offset + f.size;
    }
    // The compiler pads a record's size to a multiple of its alignment, so the end is rounded up
    // before comparing: fields that end at 33 in a record with alignment 8 must give a size of 40.
    EXPECT_EQ(align_up(end, r.align), r.size) << "members after the last listed field";
  }
}

// Collects the short names in use as level, record, field id and letter, so a short name added to
// another field appears in the failure message as an extra entry.
TEST(RecordDefinition, OnlyLiveSignoffMessageHasAShortName) {
  std::vector<std::string> shorts;
  for (const auto& r : all_records()) {
    for (const auto& f : r.fields) {
      if (f.short_name != '\0') shorts.push_back(trace(r) + " " + std::string(f.id) + " -" + f.short_name);
    }
  }
  EXPECT_EQ(shorts, (std::vector<std::string>{"live signoff message -m"}));
}

// Accepts an empty text, since a field may go without help. `what` only labels the failure.
void expect_one_clean_line(std::string_view what, std::string_view text) {
  EXPECT_EQ(text.find_first_of("\r\n"), std::string_view::npos) << what << " spans lines: " << text;
  // Long texts are written as adjacent literals; a blank at the end of one piece and another at
  // the start of the next would show up here.
  EXPECT_EQ(text.find("  "), std::string_view::npos) << what << " has a double blank: " << text;
  // `front` and `back` are undefined on an empty view, so they are read only when there is text.
  if (!text.empty()) {
    EXPECT_NE(text.front(), ' ') << what;
    EXPECT_NE(text.back(), ' ') << what;
  }
}

TEST(RecordDefinition, AboutAndHelpTextsAreSingleLines) {
  for (const auto& r : all_records()) {
    SCOPED_TRACE(trace(r));
    // The about text is required, unlike a field's help, and the line check below would let an
    // empty one pass.
    EXPECT_FALSE(r.info.about.empty());
    expect_one_clean_line("about", r.info.about);
    for (const auto& f : r.fields) expect_one_clean_line(f.id, f.help);
  }
}

// Looks a text up by level, subcommand name and field id; an empty id asks for the about text. Any
// level other than `live` searches the top level. The result is empty when no record or field
// matches, which keeps a mistyped case apart from a text that is merely empty.
std::optional<std::string_view> find_text(std::string_view level, std::string_view name, std::string_view id) {
  for (const auto& r : level == "live" ? live_records() : top_records()) {
    if (r.info.name != name) continue;
    if (id.empty()) return r.info.about;
    for (const auto& f : r.fields) {
      if (f.id == id) return f.help;
    }
  }
  return std::nullopt;
}

// One text to compare in full. The first three members are the arguments of `find_text`, in the
// same order.
struct TextCase {
  std::string_view level;
  std::string_view name;
  std::string_view id;  // empty for the subcommand's about text
  std::string_view text;
};

// Texts whose quotes, backquotes, braces or non-ASCII characters are easy to
// get wrong.
TEST(RecordDefinition, TrickyTextsAreExact) {
  // Adjacent literals are joined without a separator, so each piece has to carry the blank at its
  // seam. The comparison is exact, blanks and punctuation included, and a reworded description
  // must be changed here as well.
  const TextCase cases[] = {
      {"live", "suppress-drift", "",
       "Write a per-(self_id, project) drift suppression marker so future psyche-download invocations skip the "
       "same-project drift directive (D-09 \"Don't ask again\" option)"},
      {"live", "pick-spec", "resolve",
       "Resolve a user-typed agent name against project + vornery state. When set, output kind is \"resolve\" "
       "instead of auto/pick/prompt-new"},
      {"vorn", "version-remind", "",
       "DEPRECATED (hotfix-260517-6om): 'Remind me later' AUQ option removed in v1.10.12 due to infinite-loop risk "
       "(sentinel rollback \u2192 next Stop fires immediately \u2192 loop). Subcommand retained for any in-flight "
       "invocations from older block payloads; do NOT advertise. Future cleanup: full removal in a later milestone"},
      {"vorn", "version-remind", "old",
       "The previous version to roll the sentinel back to (e.g. `1.10.9`). MUST match the `old` value from the "
       "<zph-version-changelog> block Claude received \u2014 the subcommand has no way to infer it otherwise"},
      {"live", "fork", "src", "Source agent ID \u2014 must have an existing context file in psyches/tracked/"},
      {"live", "fork", "",
       "Fork an existing live agent's psyche state to a new ID and start it. Copies {src}.md and "
       "{src}-memformat.xml from psyche_dir, then runs `live start <new_id>`. Both ids are validated against "
       "id_validate regex"},
      {"vorn", "_psyche-wrapper", "pulse_psyche",
       "260523-648: pulse-psyche gate passed as positional `\"1\"`/`\"0\"`. Parsed via `arg == \"1\"` inside the "
       "dispatch arm. Trailing slot per argv ordering `[wrapper, id, period, gen, session_name, pulse_psyche]`"},
      {"vorn", "list", "verbose",
       "Show full per-agent info.json dump and pending count. Default emits one terse `{TAG}:{id}` line per agent"},
      {"vorn", "ring", "", "Send a message and wait for reply (alias: ask)"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.level) + " " + std::string(c.name) + " " + std::string(c.id));
    const auto text = find_text(c.level, c.name, c.id);
    // Stops the test when the lookup fails, because the next line dereferences the optional. A
    // wrong text is only an EXPECT, so the remaining cases are still compared.
    ASSERT_TRUE(text.has_value());
    EXPECT_EQ(*text, c.text);
  }
}

}  // namespace
