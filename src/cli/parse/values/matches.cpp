/*
 * Holds one command level as a flat list of entries, searched by id, with the values of an entry
 * sharing one kind and one source. Filling starts with declare: adding a value to an undeclared
 * id, or one of another kind, ends the process through definition_mismatch. Those checks compare
 * the variant index of a Value with the number of its ValueKind, so the two must keep the same
 * order. The chosen subcommand is a nested Matches, and places in config files sit in a separate
 * list that clear_values keeps in step.
 */
#include "cli/parse/values/matches.hpp"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <type_traits>
#include <variant>

namespace cli {

// No command line can cause this, so it is not an error value.
void Matches::definition_mismatch(std::string_view id, std::string_view what) {
  // The views need not end in a null byte, so their lengths are passed as precisions, which printf
  // takes as int.
  std::fprintf(stderr, "cli: argument '%.*s': definition and access disagree: %.*s\n", static_cast<int>(id.size()),
               id.data(), static_cast<int>(what.size()), what.data());
  std::abort();
}

Matches::Matches(allocator_type alloc) : entries_(alloc), origins_(alloc), subcommand_(alloc) {}

Matches::Matches(Matches&& other, allocator_type alloc)
    : entries_(std::move(other.entries_), alloc),
      origins_(std::move(other.origins_), alloc),
      subcommand_name_(other.subcommand_name_),
      subcommand_(std::move(other.subcommand_), alloc) {}

Matches::Matches(const Matches& other, allocator_type alloc)
    : entries_(other.entries_, alloc),
      origins_(other.origins_, alloc),
      subcommand_name_(other.subcommand_name_),
      subcommand_(alloc) {
  // Matches has no plain copy constructor. The vector's polymorphic allocator adds itself to the
  // arguments, which selects this same constructor and so copies deeper levels in turn.
  for (const Matches& sub : other.subcommand_) subcommand_.emplace_back(sub);
}

// Ids usually come from the same static storage as the declaration, so the
// pointer comparison settles most lookups without comparing bytes.
static bool same_id(std::string_view a, std::string_view b) {
  return a.size() == b.size() && (a.data() == b.data() || a == b);
}

// The pointer leads into entries_, so a later declare may invalidate it.
Matches::Entry* Matches::find(std::string_view id) {
  auto it = std::ranges::find_if(entries_, [id](const Entry& entry) { return same_id(entry.id, id); });
  return it == entries_.end() ? nullptr : &*it;
}

const Matches::Entry* Matches::find(std::string_view id) const {
  auto it = std::ranges::find_if(entries_, [id](const Entry& entry) { return same_id(entry.id, id); });
  return it == entries_.end() ? nullptr : &*it;
}

// Returns only an entry that exists and has this kind. Since adding a value checks its kind too,
// std::get on the entry's values cannot meet the wrong alternative afterwards.
Matches::Entry& Matches::expect(std::string_view id, ValueKind kind) {
  Entry* entry = find(id);
  if (entry == nullptr) definition_mismatch(id, "the command declares no such argument");
  if (entry->kind != kind) {
    std::string what = "declared as ";
    what += to_string(entry->kind);
    what += ", read as ";
    what += to_string(kind);
    definition_mismatch(id, what);
  }
  return *entry;
}

std::optional<std::string_view> Matches::subcommand_name() const {
  // The vector decides whether a subcommand was chosen, not the name, which is meaningful only
  // while the vector holds an element.
  if (subcommand_.empty()) return std::nullopt;
  return subcommand_name_;
}

std::optional<SubcommandMatch> Matches::take_subcommand() {
  if (subcommand_.empty()) return std::nullopt;
  // This move keeps the allocator, so the memory resource behind these matches must outlive what
  // is taken out.
  SubcommandMatch taken{subcommand_name_, std::move(subcommand_.front())};
  subcommand_.clear();
  subcommand_name_ = {};
  return taken;
}

namespace {

// Equal values of one kind; a tool's own type has no equality the engine knows.
bool same_value(const Value& a, const Value& b) {
  // Settled first so that std::get<T>(b) below cannot throw.
  if (a.index() != b.index()) return false;
  return std::visit(
      [&b](const auto& held) {
        using T = std::decay_t<decltype(held)>;
        // The other branch is discarded at compile time for CustomValue, which therefore needs no
        // operator==; contains finds no such value, even when given the held one.
        if constexpr (std::is_same_v<T, CustomValue>) {
          return false;
        } else {
          return held == std::get<T>(b);
        }
      },
      a);
}

}  // namespace

bool Matches::contains(std::string_view id, const Value& value) const {
  const Entry* entry = find(id);
  return entry != nullptr &&
         std::ranges::any_of(entry->values, [&value](const Value& held) { return same_value(held, value); });
}

ValueSource Matches::source(std::string_view id) const {
  const Entry* entry = find(id);
  // An entry's source is CommandLine from its declaration and outlasts clear_values, so it means
  // something only while there are values.
  return entry == nullptr || entry->values.empty() ? ValueSource::None : entry->source;
}

std::string_view to_string(ValueSource source) {
  switch (source) {
    case ValueSource::None: return "none";
    case ValueSource::CommandLine: return "command line";
    case ValueSource::EnvironmentVariable: return "environment";
    case ValueSource::Default: return "default";
    case ValueSource::ConfigFile: return "config file";
  }
  return "?";
}

bool Matches::holds(std::string_view id) const {
  const Entry* entry = find(id);
  return entry != nullptr && !entry->values.empty();
}

void Matches::declare(std::string_view id, ValueKind kind) {
  // The id is kept as a view, so its text must outlive the matches. Uniqueness is not checked
  // here: find would stop at the first of two equal ids.
  entries_.push_back(Entry{id, kind, ValueSource::CommandLine, std::pmr::vector<Value>(entries_.get_allocator())});
}

void Matches::add_value(std::string_view id, Value value) {
  Entry* entry = find(id);
  if (entry == nullptr) definition_mismatch(id, "the command declares no such argument");
  if (value.index() != static_cast<std::size_t>(entry->kind)) definition_mismatch(id, "a value of another kind");
  // The source is left as it stands: CommandLine from declare, unless an overload with `from` has
  // set another.
  entry->values.push_back(std::move(value));
}

void Matches::add_value(std::string_view id, Value value, ValueSource from) {
  Entry* entry = find(id);
  if (entry == nullptr) definition_mismatch(id, "the command declares no such argument");
  if (value.index() != static_cast<std::size_t>(entry->kind)) definition_mismatch(id, "a value of another kind");
  entry->values.push_back(std::move(value));
  // One source serves the whole entry, so the last value added decides it for the earlier ones
  // too.
  entry->source = from;
}

void Matches::add_value_at(std::size_t position, Value&& value, ValueSource from) {
  // No id is known for a position past the end, hence the "?" in the message.
  if (position >= entries_.size()) definition_mismatch("?", "a value for an entry never declared");
  Entry& entry = entries_[position];
  if (value.index() != static_cast<std::size_t>(entry.kind)) definition_mismatch(entry.id, "a value of another kind");
  entry.values.push_back(std::move(value));
  entry.source = from;
}

void Matches::clear_values(std::string_view id) {
  if (Entry* entry = find(id)) entry->values.clear();
  // Without this, values added later from another source would still be reported with the old
  // place in a config file.
  if (!origins_.empty()) std::erase_if(origins_, [id](const Origin& origin) { return same_id(origin.id, id); });
}

void Matches::set_origin(std::string_view id, std::string place) {
  // Replacing a known id's place keeps one origin per id, which origin relies on when it returns
  // the first match.
  for (Origin& origin : origins_) {
    if (same_id(origin.id, id)) {
      origin.place = std::move(place);
      return;
    }
  }
  origins_.push_back({id, std::move(place)});
}

std::optional<std::string_view> Matches::origin(std::string_view id) const {
  for (const Origin& origin : origins_) {
    // The view points into the stored string, so it holds only until origins_ next changes.
    if (same_id(origin.id, id)) return std::string_view(origin.place);
  }
  return std::nullopt;
}

std::span<const Value> Matches::values(std::string_view id) const {
  const Entry* entry = find(id);
  return entry != nullptr ? std::span<const Value>(entry->values) : std::span<const Value>{};
}

void Matches::count_up(std::string_view id) {
  // A counted flag keeps a single number rather than a value per occurrence: given three times, it
  // goes from no value to 1, 2 and 3. The source is not touched.
  Entry& entry = expect(id, ValueKind::U64);
  if (entry.values.empty()) {
    entry.values.emplace_back(std::uint64_t{1});
  } else {
    ++std::get<std::uint64_t>(entry.values.front());
  }
}

void Matches::set_subcommand(std::string_view name, Matches sub) {
  // Emptied first to keep the vector at one element at most, so a second call replaces the earlier
  // choice.
  subcommand_.clear();
  subcommand_name_ = name;
  subcommand_.push_back(std::move(sub));
}

}  // namespace cli
