#pragma once
// The shortest decimal text of a double that reads back as the same double.
// Internal to the engine.

#include <string>

namespace cli {

// "0.5", "30", "-1e+300", "1.7976931348623157e+308": the fewest significant
// digits (as printf's %g writes them, with '.' whatever the locale) that read
// back as `value`; "inf", "-inf" or "nan" for what is not finite. Written
// with printf rather than std::to_chars, whose tables would add about 120 KB
// to every program linked with the engine.
[[nodiscard]] std::string shortest_decimal(double value);

}  // namespace cli
