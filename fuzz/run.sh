#!/usr/bin/env bash
# Builds the fuzz preset and runs every fuzz target for a bounded time.
#
#   bash fuzz/run.sh [SECONDS_PER_TARGET]     (default 30)
#
# Each target starts from a copy of its kept corpus (fuzz/corpus/TARGET) in a
# temporary directory; the grammar's dictionary comes from the build. After a
# clean run, the inputs that reach coverage the kept corpus does not are
# merged into it (libFuzzer's -merge=1), so what a run finds is kept: commit
# the new files. The suite replays every kept input (ctest -R fuzz_corpus).
# Prints each target's executions and coverage and exits non-zero when a
# target crashes or breaks a property. A crashing input is kept in
# build/fuzz/crashes/ (run the target on it to see the failure again).
set -euo pipefail
cd "$(dirname "$0")/.."

seconds=${1:-30}
mapfile -t targets < <(grep -v "^#" fuzz/targets.txt)

cmake --preset fuzz >/dev/null
cmake --build --preset fuzz

bin=build/fuzz/fuzz
crashes=build/fuzz/crashes
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
mkdir -p "$crashes"

failed=0
summary=()
for target in "${targets[@]}"; do
  corpus="$work/$target"
  cp -r "fuzz/corpus/$target" "$corpus"
  log="$work/$target.log"
  echo "== $target: ${seconds}s from $(ls "$corpus" | wc -l) seeds"
  status=0
  dict="$bin/$target.dict"
  [[ -f $dict ]] || dict="$bin/vorn.dict"
  "$bin/$target" "$corpus" -dict="$dict" -max_total_time="$seconds" -print_final_stats=1 \
    -artifact_prefix="$crashes/$target-" >"$log" 2>&1 || status=$?
  # The last status line ("#N DONE cov: C ft: F corp: ...") and the final stats.
  last=$(grep -E '^#[0-9]+' "$log" | tail -n 1 || true)
  execs=$(sed -n 's/^stat::number_of_executed_units: *//p' "$log")
  cov=$(sed -n 's/.* cov: \([0-9]*\).*/\1/p' <<<"$last")
  ft=$(sed -n 's/.* ft: \([0-9]*\).*/\1/p' <<<"$last")
  corp=$(sed -n 's/.* corp: \([^ ]*\).*/\1/p' <<<"$last")
  if ((status != 0)); then
    failed=1
    echo "!! $target failed (exit $status); its log:"
    grep -vE '^#[0-9]+' "$log" | tail -n 40
    summary+=("$target: FAILED after ${execs:-?} executions; see $crashes/")
  else
    kept="fuzz/corpus/$target"
    before=$(ls "$kept" | wc -l)
    "$bin/$target" -merge=1 "$kept" "$corpus" >"$work/$target.merge.log" 2>&1 || {
      failed=1
      echo "!! merging into $kept failed; its log:"
      tail -n 20 "$work/$target.merge.log"
    }
    added=$(($(ls "$kept" | wc -l) - before))
    summary+=("$target: ${execs:-?} executions, cov: ${cov:-?}, ft: ${ft:-?}, corpus: ${corp:-?}, $added new inputs kept in $kept")
  fi
done

echo "== summary (${seconds}s per target)"
printf '%s\n' "${summary[@]}"
exit "$failed"
