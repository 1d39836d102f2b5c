// Compiled twice by swapped_names.cmake: as written it must compile, and with
// SWAPPED defined it must not, because "jobs" is no value name.
#include "cli/declare/arg.hpp"

#ifdef SWAPPED
constexpr cli::Arg jobs = cli::Arg::option("N", "jobs");
#else
constexpr cli::Arg jobs = cli::Arg::option("jobs", "N");
#endif

static_assert(jobs.long_name == "jobs" && jobs.value_name == "N");

int main() { return 0; }
