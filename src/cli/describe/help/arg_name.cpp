/*
 * Builds the text that names an argument in help and messages, with the placeholder inside its
 * brackets coming from `value_name_of`.
 */
#include "cli/describe/help/arg_name.hpp"

namespace cli {

std::string value_name_of(const Arg& arg) {
  if (!arg.value_name.empty()) return std::string(arg.value_name);
  std::string name(arg.id);
  // Changes ASCII letters only, whatever the locale: `dry-run` becomes `DRY-RUN`, its hyphen kept.
  for (char& c : name) {
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
  }
  return name;
}

std::string display_name(const Arg& arg) {
  std::string name;
  if (arg.is_positional()) {
    name += arg.required ? '<' : '[';
    name += value_name_of(arg);
    name += arg.required ? '>' : ']';
    if (arg.trailing || arg.list) name += "...";
    return name;
  }
  if (!arg.long_name.empty()) {
    name += "--";
    name += arg.long_name;
  } else {
    // Reached only without a long name, so the short one never shows beside it.
    name += '-';
    name += arg.short_name;
  }
  if (!arg.takes_no_value()) {
    name += " <";
    name += value_name_of(arg);
    name += '>';
  }
  return name;
}

}  // namespace cli
