#!/usr/bin/env bash
# Instructions per run of each example (examples/), for the command lines
# below: callgrind counts the instructions inside bench::one_run over 1 and
# over 20 rounds; per run = (count(20) - count(1)) / 19, which leaves out what
# only the first round pays. A run is what the tool pays per process for its
# command line: declaring the grammar, the parse, and reading the matches as
# the example does (bench/instructions/examples/ says what each loop runs).
# In a tree configured with VORN_BUILD_PEERS=ON, count on CLI11 and on gflags
# (bench/peers/) run the same command lines as count, counted the same way.
#
#   bash bench/instructions/per_example.sh [BUILD_DIR]     (default build/release)
set -euo pipefail
cd "$(dirname "$0")/../.."
build=${1:-build/release}
dir=$build/bench/instructions
for example in count crate fetch; do  # the peers are optional
  [[ -x $dir/${example}_loop ]] || {
    echo "build $dir/${example}_loop first: cmake --build --preset release --target ${example}_loop" >&2
    exit 2
  }
done

collected() {  # loop rounds words... -> instructions (the loop's status is the outcome, read apart)
  { valgrind --tool=callgrind --callgrind-out-file=/dev/null --toggle-collect='bench::one_run*' \
    "$dir/$1_loop" "${@:2}" 2>&1 || true; } | sed -n 's/.*Collected : *\([0-9]*\).*/\1/p'
}

# example, then the command line (program name first)
lines=(
  "count count"
  "count count a.txt"
  "count count -l -w a.txt b.txt"
  "count count --lines --words --bytes a.txt b.txt c.txt"
  "count count -c -m a.txt"
  "count count --help"
  "count_cli11 count"
  "count_cli11 count a.txt"
  "count_cli11 count -l -w a.txt b.txt"
  "count_cli11 count --lines --words --bytes a.txt b.txt c.txt"
  "count_gflags count"
  "count_gflags count a.txt"
  "count_gflags count -l -w a.txt b.txt"
  "count_gflags count --lines --words --bytes a.txt b.txt c.txt"
  "crate crate add serde"
  "crate crate add serde --version 1.0 --dev"
  "crate crate install -j 8 --path /tmp/x --offline"
  "crate crate run build a b c"
  "crate crate -q registry login tok --name alt"
  "crate crate instal"
  "crate crate --help"
  "fetch fetch get https://example.invalid/a"
  "fetch fetch -vv get https://example.invalid/a -r 3 -H a:b -H c:d --tag x,y"
  "fetch fetch serve --port 8080"
  "fetch fetch --help"
)

echo "| tool | command line | ends in | instructions per run |"
echo "|---|---|---|---|"
for line in "${lines[@]}"; do
  read -r -a words <<<"$line"
  example=${words[0]}
  [[ -x $dir/${example}_loop ]] || continue  # a peer this tree did not build
  if "$dir/${example}_loop" 1 "${words[@]:1}" >/dev/null 2>&1; then ends=success; else ends=error; fi
  one=$(collected "$example" 1 "${words[@]:1}")
  twenty=$(collected "$example" 20 "${words[@]:1}")
  printf '| %s | `%s` | %s | %s |\n' "$example" "${words[*]:1}" "$ends" "$(((twenty - one) / 19))"
done
