#!/usr/bin/env bash
# What each feature adds to a parse that does not use it: instructions per
# parse of examples/count's grammar with one argument more, declared with the
# feature (bench/instructions/features/feature_loop.cpp), less the same
# grammar without it. Counted as per_class.sh counts, inside bench::one_parse,
# (count(20) - count(1)) / 19, in an empty environment (env -i), so that
# reading a declared variable costs the same on every machine.
#
#   bash bench/instructions/feature_cost.sh [BUILD_DIR]     (default build/release)
set -euo pipefail
cd "$(dirname "$0")/../.."
build=${1:-build/release}
loop=$build/bench/instructions/feature_loop
[[ -x $loop ]] || { echo "build $loop first: cmake --build --preset release --target feature_loop" >&2; exit 2; }
words=(count -l -w a.txt b.txt)

collected() {  # variant rounds -> instructions
  { env -i "$(command -v valgrind)" --tool=callgrind --callgrind-out-file=/dev/null \
    --toggle-collect='bench::one_parse*' "$loop" "$1" "$2" "${words[@]}" 2>&1 || true; } |
    sed -n 's/.*Collected : *\([0-9]*\).*/\1/p'
}

declare -A per_parse
echo "Command line: \`${words[*]}\`, which gives none of the added arguments."
echo
echo "| variant | adds to | instructions per parse | added |"
echo "|---|---|---|---|"
while IFS=$'\t' read -r name base; do
  "$loop" "$name" 1 "${words[@]}" >/dev/null || { echo "variant $name: the parse failed" >&2; exit 1; }
  one=$(collected "$name" 1)
  twenty=$(collected "$name" 20)
  per_parse[$name]=$(((twenty - one) / 19))
  if [[ -n $base ]]; then
    printf '| %s | %s | %s | %+d |\n' "$name" "$base" "${per_parse[$name]}" "$((per_parse[$name] - per_parse[$base]))"
  else
    printf '| %s | | %s | |\n' "$name" "${per_parse[$name]}"
  fi
done < <("$loop")
