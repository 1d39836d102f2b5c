#!/usr/bin/env bash
# Compile time of a small tool's main file: examples/count.cpp (on the engine,
# through cli/cli.hpp) beside bench/peers/count_cli11.cpp (the same tool on
# CLI11). Each is compiled to an object file, g++ -std=c++20 -I<tree>/src -c,
# at -O0 and at -O2, RUNS times pinned to one core; the table holds the medians
# of wall and user CPU time. With --base the count.cpp of a second source tree
# (another commit's engine) is compiled in the same rounds. Every round
# compiles every subject once, in turn, so a machine that drifts slows them all
# alike; one unmeasured round first fills the page cache.
#
#   bash bench/cost/compile_time.sh [--runs N] [--cpu CPU] [--base DIR]
#     --runs N    compiles per file and level (default 7)
#     --cpu CPU   the core taskset pins the compiler to (default the last one)
#     --base DIR  a second source tree, e.g. git archive COMMIT | tar -x -C DIR
set -euo pipefail
usage="usage: bash bench/cost/compile_time.sh [--runs N] [--cpu CPU] [--base DIR]"
tree=$(cd "$(dirname "$0")/../.." && pwd)
runs=7
cpu=$(($(nproc) - 1))
base=""
while (($#)); do
  case $1 in
    --runs) runs=${2:?$usage} && shift 2 ;;
    --cpu) cpu=${2:?$usage} && shift 2 ;;
    --base) base=$(cd "${2:?$usage}" && pwd) && shift 2 ;;
    -h | --help) echo "$usage" && exit 0 ;;
    *) echo "$usage" >&2 && exit 2 ;;
  esac
done
[[ $runs =~ ^[1-9][0-9]*$ ]] || { echo "--runs takes a positive number; $usage" >&2; exit 2; }
[[ -z $base || -f $base/examples/count.cpp ]] || { echo "$base holds no examples/count.cpp" >&2; exit 2; }
"$tree/scripts/install-packages" \
  "libcli11-dev:/usr/include/CLI/CLI.hpp:the CLI11 peer (bench/peers/count_cli11.cpp) the cost benchmarks compare with" >&2

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

# The subjects, as "label|include tree|source".
label_of() { git -C "$1" describe --always --dirty 2>/dev/null || basename "$1"; }
subjects=("count.cpp, $(label_of "$tree")|$tree|$tree/examples/count.cpp")
[[ -z $base ]] || subjects+=("count.cpp, $(label_of "$base")|$base|$base/examples/count.cpp")
subjects+=("count_cli11.cpp (CLI11)|$tree|$tree/bench/peers/count_cli11.cpp")

compile() {  # level include-tree source -> "wall user" in seconds
  local seconds TIMEFORMAT='%3R %3U'
  seconds=$( { time taskset -c "$cpu" g++ -std=c++20 "$1" -I"$2/src" -c "$3" -o "$work/out.o" 2>"$work/err"; } 2>&1) ||
    { cat "$work/err" >&2; echo "compiling $3 failed" >&2; exit 1; }
  echo "$seconds"
}

for round in $(seq 0 "$runs"); do
  for level in -O0 -O2; do
    for index in "${!subjects[@]}"; do
      IFS='|' read -r _ include source <<<"${subjects[$index]}"
      times=$(compile "$level" "$include" "$source")
      ((round == 0)) || echo "$times" >>"$work/$index$level"
    done
  done
  ((round == 0)) || echo "round $round of $runs done" >&2
done

median() {  # file column -> the middle value (the lower one of an even count)
  cut -d' ' -f"$2" "$1" | sort -n | sed -n "$(((runs + 1) / 2))p"
}
echo "| file, tree | -O0 wall | -O0 user | -O2 wall | -O2 user |"
echo "|---|---|---|---|---|"
for index in "${!subjects[@]}"; do
  IFS='|' read -r label _ _ <<<"${subjects[$index]}"
  printf '| %s | %s s | %s s | %s s | %s s |\n' "$label" \
    "$(median "$work/$index-O0" 1)" "$(median "$work/$index-O0" 2)" \
    "$(median "$work/$index-O2" 1)" "$(median "$work/$index-O2" 2)"
done
peer=$((${#subjects[@]} - 1))
ratio() { awk -v a="$1" -v b="$2" 'BEGIN { printf "%.2f", a / b }'; }
for level in -O0 -O2; do
  line="$level, median wall: CLI11 takes $(ratio "$(median "$work/$peer$level" 1)" "$(median "$work/0$level" 1)")x count.cpp's time"
  [[ -z $base ]] || line+="; count.cpp takes $(ratio "$(median "$work/0$level" 1)" "$(median "$work/1$level" 1)")x its time on the base tree"
  echo "$line"
done
echo "($runs runs per file and level on core $cpu; $(g++ --version | head -1); CLI11 $(sed -n 's/#define CLI11_VERSION "\(.*\)"/\1/p' /usr/include/CLI/Version.hpp))"
