#pragma once
/// @file
/// The program's name as usage lines and messages show it.

#include <span>
#include <string>
#include <string_view>

namespace cli {

/// The last path component of a program name ("/usr/bin/vorn" gives "vorn"; on
/// Windows "C:\\tools\\vorn.exe" gives "vorn" too).
std::string_view program_name(std::span<const std::string> args);

/// The program name as usage and help lines show it: escaped like every word
/// of the command line (args[0] is whatever the caller chose), or `fallback`
/// when there is none.
std::string shown_program_name(std::span<const std::string> args, std::string_view fallback);

}  // namespace cli
