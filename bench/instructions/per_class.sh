#!/usr/bin/env bash
# Instructions per parse for each outcome class: callgrind counts the
# instructions inside vorn::try_parse_cli over 1 and over 20 rounds of the
# class's vectors; per parse = (count(20) - count(1)) / 19 / vectors, which
# leaves out what only the first call pays.
#
#   bash bench/instructions/per_class.sh [BUILD_DIR]     (default build/release)
set -euo pipefail
cd "$(dirname "$0")/../.."
build=${1:-build/release}
loop=$build/bench/instructions/vorn_class_loop
[[ -x $loop ]] || { echo "build $loop first: cmake --build --preset release --target vorn_class_loop" >&2; exit 2; }

collected() {  # class rounds -> instructions
  valgrind --tool=callgrind --callgrind-out-file=/dev/null --toggle-collect='vorn::try_parse_cli*' \
    "$loop" "$1" "$2" 2>&1 | sed -n 's/.*Collected : *\([0-9]*\).*/\1/p'
}

echo "| what the parse ends in | vectors | instructions per parse |"
echo "|---|---|---|"
while IFS=$'\t' read -r name count what; do
  one=$(collected "$name" 1)
  twenty=$(collected "$name" 20)
  printf '| %s | %s | %s |\n' "$what" "$count" "$(( (twenty - one) / 19 / count ))"
done < <("$loop")
