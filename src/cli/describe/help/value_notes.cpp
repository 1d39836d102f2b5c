/*
 * Writes an argument's range and possible values after the help text it is given, putting a
 * separator only where some text already stands.
 */
#include "cli/describe/help/value_notes.hpp"

#include <algorithm>

#include "cli/base/text/shortest_decimal.hpp"

namespace cli {

std::string bound_text(const Bound& bound) {
  // The sign is held apart from the magnitude: negative with magnitude 5 gives "-5".
  if (!bound.floating) return (bound.negative ? "-" : "") + std::to_string(bound.magnitude());
  return shortest_decimal(bound.real());
}

namespace {

// Expects at least one bound, which the caller checks with limits(); with neither, the last line
// would still write "at most".
std::string range_text(const NumberRange& range) {
  if (range.min.present && range.max.present) return bound_text(range.min) + " to " + bound_text(range.max);
  if (range.min.present) return "at least " + bound_text(range.min);
  return "at most " + bound_text(range.max);
}

void separate(std::string& help) {
  if (!help.empty()) help += ' ';
}

}  // namespace

void append_value_notes(std::string& help, const Arg& arg) {
  if (arg.range.limits()) {
    separate(help);
    help += "[range: ";
    help += range_text(arg.range);
    help += ']';
  }
  if (arg.choices.empty()) return;
  const bool explained = std::ranges::any_of(arg.choices, [](const Choice& choice) { return !choice.help.empty(); });
  // One choice with a help line is enough to turn the whole note into a list.
  if (!explained) {
    separate(help);
    help += "[possible values: ";
    for (std::size_t i = 0; i < arg.choices.size(); ++i) {
      if (i > 0) help += ", ";
      help += arg.choices[i].value;
    }
    help += ']';
    return;
  }
  if (!help.empty()) help += "\n\n";
  help += "Possible values:";
  for (const Choice& choice : arg.choices) {
    help += "\n- ";
    help += choice.value;
    if (choice.help.empty()) continue;
    help += ": ";
    help += choice.help;
  }
}

}  // namespace cli
