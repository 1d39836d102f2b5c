#!/usr/bin/env bash
# Writes docs/performance-figures.md: every figure of the cost benchmarks, as
# instruction counts (callgrind) or as ratios measured in one run, from the
# scripts that measure them. The guide includes the page; run it after a
# change to the engine and commit the page with the change.
#
#   bash bench/figures.sh [BUILD_DIR]     (default build/release)
#
# BUILD_DIR must hold the benchmark loops, configured with VORN_BUILD_PEERS=ON:
#   cmake --preset release -DVORN_BUILD_PEERS=ON && cmake --build --preset release
set -euo pipefail
cd "$(dirname "$0")/.."
build=${1:-build/release}
out=docs/performance-figures.md
page=$(mktemp)
trap 'rm -f "$page"' EXIT
{
  echo "<!-- Written by bench/figures.sh; do not edit by hand. -->"
  echo "# Performance figures"
  echo
  echo "Taken on $(git describe --always --dirty 2>/dev/null || echo 'this tree'), $(g++ --version | head -1)."
  echo "Instruction counts come from callgrind and do not vary between runs; times are ratios of one run."
  echo
  echo "## Instructions per parse of vorn's command line, by outcome"
  echo
  echo "\`bash bench/instructions/per_class.sh\`: inside vorn::try_parse_cli, which builds the grammar, parses and"
  echo "converts the matches into vorn's records."
  echo
  bash bench/instructions/per_class.sh "$build"
  echo
  echo "## Instructions per run of the examples and of count's peers"
  echo
  echo "\`bash bench/instructions/per_example.sh\`: what a tool pays per process for its command line: declaring"
  echo "the grammar, parsing, and reading the matches as the example does (bench/instructions/examples/)."
  echo "gflags registers its flags once, at start-up: its run is the parse alone."
  echo
  bash bench/instructions/per_example.sh "$build"
  echo
  echo "## What a feature costs a parse that does not use it"
  echo
  echo "\`bash bench/instructions/feature_cost.sh\`: count's grammar with one argument more, less the same grammar"
  echo "without the feature."
  echo
  bash bench/instructions/feature_cost.sh "$build"
  echo
  echo "## Size of a tool as a user builds it"
  echo
  echo "\`bash bench/cost/user_sizes.sh\`: the installed package and the README's pkg-config line."
  echo
  bash bench/cost/user_sizes.sh
  echo
  echo "## Compile time of a small tool's main file"
  echo
  echo "\`bash bench/cost/compile_ratio.sh\`: all four in one hyperfine run."
  echo
  bash bench/cost/compile_ratio.sh
} >"$page"
mv "$page" "$out"
trap - EXIT
echo "wrote $out"
