#!/usr/bin/env bash
# Compile time of a small tool's main file against its peers, as ratios
# measured in one hyperfine run: examples/count.cpp, a file holding only
# `#include "cli/cli.hpp"`, and count on CLI11 and on gflags (bench/peers/),
# each compiled to an object file with g++ -std=c++20 -O2, pinned to one core.
# Wall times drift tens of percent on a shared machine; the ratios of one run
# drift far less, since every subject runs in turn under the same load.
#
#   bash bench/cost/compile_ratio.sh [--runs N] [--cpu CPU]    (default 10 runs, the last core)
set -euo pipefail
usage="usage: bash bench/cost/compile_ratio.sh [--runs N] [--cpu CPU]"
tree=$(cd "$(dirname "$0")/../.." && pwd)
runs=10
cpu=$(($(nproc) - 1))
while (($#)); do
  case $1 in
    --runs) runs=${2:?$usage} && shift 2 ;;
    --cpu) cpu=${2:?$usage} && shift 2 ;;
    -h | --help) echo "$usage" && exit 0 ;;
    *) echo "$usage" >&2 && exit 2 ;;
  esac
done
"$tree/scripts/install-packages" \
  "hyperfine:hyperfine:runs the compile-time comparison side by side" \
  "libcli11-dev:/usr/include/CLI/CLI.hpp:the CLI11 peer (bench/peers/count_cli11.cpp) the cost benchmarks compare with" \
  "libgflags-dev:/usr/include/gflags/gflags.h:the gflags peer (bench/peers/count_gflags.cpp) the cost benchmarks compare with" >&2

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
echo '#include "cli/cli.hpp"' >"$work/cli_only.cpp"
compile() { echo "taskset -c $cpu g++ -std=c++20 -O2 -I$tree/src -c $1 -o $work/out.o"; }
hyperfine -N --warmup 1 --runs "$runs" --export-json "$work/times.json" \
  -n "examples/count.cpp" "$(compile "$tree/examples/count.cpp")" \
  -n "cli/cli.hpp alone" "$(compile "$work/cli_only.cpp")" \
  -n "count on CLI11" "$(compile "$tree/bench/peers/count_cli11.cpp")" \
  -n "count on gflags" "$(compile "$tree/bench/peers/count_gflags.cpp")" >/dev/null
python3 - "$work/times.json" <<'PY'
import json, sys
results = json.load(open(sys.argv[1]))["results"]
gflags = next(r["mean"] for r in results if r["command"] == "count on gflags")
print("| file, g++ -O2 | mean wall time | against count on gflags |")
print("|---|---|---|")
for r in results:
    print(f"| {r['command']} | {r['mean']:.3f} s ± {r['stddev']:.3f} | {r['mean'] / gflags:.2f}x |")
PY
echo
echo "$runs runs each, in one hyperfine run, pinned to core $cpu; $(g++ --version | head -1)."
