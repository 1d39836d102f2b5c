#pragma once
// A small tool declared by records, for the tests of the records layer:
//
//   notes [-v] add [-p N] [--file PATH] [--tag TAG] <TEXT>...
//   notes [-v] list [--limit N] [--all | --done]
//   notes [-v] remote push <NAME> [URL]
//   notes [-v] remote pull <NAME>
//
// One group is a plain std::variant (the top level), the other a struct that
// holds one as `value` (remote), so both shapes of a group are exercised.

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <tuple>
#include <variant>
#include <vector>

#include "cli/record/field.hpp"
#include "cli/record/record.hpp"

namespace toy_records {

using cli::record::field;
using cli::record::subcommand;

struct Add {
  static constexpr cli::record::SubcommandInfo info = subcommand<"Add">({.about = "Add a note"});
  std::optional<std::uint32_t> priority;
  std::optional<std::filesystem::path> file;
  std::string tag = "inbox";
  std::vector<std::string> text;
  static constexpr auto fields() {
    return std::tuple{
        field<"priority">(&Add::priority).named().with_short('p').with_help("How urgent, 0 to 9"),
        field<"file">(&Add::file).named().with_help("Attach a file"),
        field<"tag">(&Add::tag).named().with_default("inbox"),
        field<"text">(&Add::text).with_help("The note's words"),
    };
  }
  bool operator==(const Add&) const = default;
};

// [toy-list]
struct List {
  static constexpr cli::record::SubcommandInfo info = subcommand<"List">({.about = "List notes"});
  std::uint64_t limit = 10;
  bool all = false;
  bool done = false;
  static constexpr auto fields() {
    return std::tuple{
        field<"limit">(&List::limit).named().with_default("10"),
        field<"all">(&List::all).with_help("Done notes too"),
        field<"done">(&List::done).with_help("Done notes only").with_conflicts("all"),
    };
  }
  bool operator==(const List&) const = default;
};
// [toy-list]

struct RemotePush {
  static constexpr std::string_view aliases[] = {"up"};
  static constexpr cli::record::SubcommandInfo info = subcommand<"Push">({.about = "Send notes", .aliases = aliases});
  std::string name;
  std::optional<std::string> url;
  static constexpr auto fields() {
    return std::tuple{field<"name">(&RemotePush::name), field<"url">(&RemotePush::url)};
  }
  bool operator==(const RemotePush&) const = default;
};

struct RemotePull {
  static constexpr cli::record::SubcommandInfo info = subcommand<"Pull">({.about = "Fetch notes", .hidden = true});
  std::string name;
  static constexpr auto fields() { return std::tuple{field<"name">(&RemotePull::name)}; }
  bool operator==(const RemotePull&) const = default;
};

// A group that holds its variant as `value`.
struct RemoteCommands {
  using Variant = std::variant<RemotePush, RemotePull>;
  Variant value;
  bool operator==(const RemoteCommands&) const = default;
};

struct Remote {
  static constexpr cli::record::SubcommandInfo info = subcommand<"Remote">({.about = "Share notes"});
  RemoteCommands command;
  static constexpr auto fields() { return std::tuple{field<"command">(&Remote::command)}; }
  bool operator==(const Remote&) const = default;
};

// [toy-root]
struct Notes {
  static constexpr cli::record::RootText tool{
      .record = "Notes", .name = "notes", .about = "Keep notes", .version = "0.3.1"};
  bool verbose = false;
  std::variant<Add, List, Remote> command;
  static constexpr auto fields() {
    return std::tuple{
        field<"verbose">(&Notes::verbose).with_short('v').with_help("Say more"),
        field<"command">(&Notes::command),
    };
  }
  bool operator==(const Notes&) const = default;
};
// [toy-root]

}  // namespace toy_records
