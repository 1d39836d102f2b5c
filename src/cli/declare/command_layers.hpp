#pragma once
/// @file
/// What a root may add around its command line, each declared by pointing
/// its HelpTexts at one of these (like ConfigFiles): response files and
/// external subcommands. Each carries the pointer to the code that serves
/// it, so that a tool that declares none links none of that code.

namespace cli {

namespace detail {
/// Reads response files (parse/read/response_files.hpp).
struct ResponseFileReader;
/// The one reader, which ResponseFiles points at.
extern const ResponseFileReader response_file_reader;
/// Finds and runs programs on PATH (base/platform/external_program.hpp).
struct ExternalProgramRunner;
/// The one runner, which ExternalSubcommands points at.
extern const ExternalProgramRunner external_program_runner;
/// How the entry runs one after a parse failed (serve/entry/external_subcommand.hpp).
struct ExternalSubcommandEntry;
/// The entry's, which ExternalSubcommands points at.
extern const ExternalSubcommandEntry external_subcommand_entry;
}  // namespace detail

/// A word `@path` stands for the words of the file `path`
/// (cli/parse/read/response_files.hpp).
struct ResponseFiles {
  /// The reader; left as it is.
  const detail::ResponseFileReader* reader = &detail::response_file_reader;
};

/// A first word that names no subcommand runs the program `TOOL-WORD` found
/// on PATH, if there is one (cli/serve/entry/external_subcommand.hpp); help
/// and completion list those found.
struct ExternalSubcommands {
  /// The runner; left as it is.
  const detail::ExternalProgramRunner* runner = &detail::external_program_runner;
  /// The entry's part; left as it is.
  const detail::ExternalSubcommandEntry* entry = &detail::external_subcommand_entry;
};

}  // namespace cli
