#pragma once
/// @file
/// What may come at the cursor: the words before it are read as a parse reads
/// them (levels, "--", trailing lists, values taken by options, "=" forms,
/// short clusters, `help` chains, aliases), and the answer lists what the word
/// under the cursor may become.

#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "cli/declare/command.hpp"

namespace cli {

/// A word that may replace the one under the cursor.
struct Candidate {
  std::string word;         ///< the whole word, to put in place of the one under the cursor
  std::string description;  ///< the about or help text (an option's with its default); may be empty

  /// Member by member.
  bool operator==(const Candidate&) const = default;
};

/// The word under the cursor is (or may be) a value of this argument.
struct ExpectedValue {
  std::string name;      ///< "MODE", "MESSAGE_FILE"
  std::string help;      ///< with its default, as the help shows it
  bool is_path = false;  ///< complete file names
  std::string prefix;    ///< what the word holds before the value: "--message-file=", "-m", or nothing
  std::string partial;   ///< the value typed so far
};

/// What may come at the cursor: words to offer, and the value expected there.
struct Completion {
  std::vector<Candidate> candidates;   ///< visible subcommands, options, `help` and its targets; in tree order
  std::optional<ExpectedValue> value;  ///< set where a value may come
};

/// What may come at the cursor in a command line of the tree under `root`.
///
/// `words` holds the program name and then the words before the cursor;
/// `current` is the word under the cursor as typed so far. Candidates start
/// with `current`. Hidden subcommands and aliases are never offered, though a
/// typed one is followed. After a word that the parse would refuse, or one
/// that ends it (--help, --version), nothing is offered.
[[nodiscard]] Completion complete(const Command& root, std::span<const std::string> words, std::string_view current);

}  // namespace cli
