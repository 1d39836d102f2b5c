#!/usr/bin/env bash
# Plants each fault of fuzz/faults/*.patch alone in a scratch copy of the
# committed tree and reports what catches it: the test suite (ctest, preset
# default) and every fuzz target that catches it (a short run of each of
# fuzz/targets.txt, preset fuzz, from its kept corpus with its dictionary;
# every target runs on every fault, also after one has caught it), or
# neither (the fault survives). A patch that no longer applies to the tree is
# reported as such, never as caught. Long: run it by hand, not in CI.
#
#   bash fuzz/faults/sweep.sh [FUZZ_SECONDS_PER_TARGET] [PATCH...]   (default 10, every patch)
#
# The table goes to standard output and to the scratch copy's table.md. With
# SWEEP_WRITE_DOC=1 it also replaces the lines between the markers
# "<!-- sweep table begin -->" and "<!-- sweep table end -->" in
# docs/guide/internals.md, with the command and the commit swept.
#
# SWEEP_CTEST_EXCLUDE=REGEX leaves the tests it matches out of the suite's
# runs (ctest -E), such as the package and site tests, which take minutes.
#
# SWEEP_GROUPS=N splits the patches into N groups, each swept at once in a
# scratch copy of its own (SWEEP_DIR/group-K, each with its own builds and
# SWEEP_JOBS build, test and fuzzing jobs), and merges their rows in patch order.
#
# The scratch copy lives in build/fault-sweep/ (set SWEEP_DIR to move it);
# each row's logs stay in its logs/ folder. SWEEP_REUSE=1 keeps a scratch
# copy (and its builds) from an earlier sweep of the same commit.
set -uo pipefail
root=$(cd "$(dirname "$0")/../.." && pwd)
seconds=${1:-10}
shift $(($# > 0 ? 1 : 0))
patches=("$@")
if ((${#patches[@]} == 0)); then patches=("$root"/fuzz/faults/*.patch); fi
for i in "${!patches[@]}"; do  # the groups and the scratch copy read them from elsewhere
  [[ ${patches[i]} == /* ]] || patches[i]=$PWD/${patches[i]}
done
scratch=${SWEEP_DIR:-$root/build/fault-sweep}
jobs=${SWEEP_JOBS:-3}
groups=${SWEEP_GROUPS:-1}
exclude=${SWEEP_CTEST_EXCLUDE:-}
mapfile -t targets < <(grep -v "^#" "$root/fuzz/targets.txt")
header='| fault | tests that fail | fuzz targets that catch it | verdict |\n|---|---|---|---|\n'

write_doc() {  # table: puts the table, the command and the commit between the doc's markers
  local doc=$root/docs/guide/internals.md commit
  commit=$(git -C "$root" rev-parse --short HEAD)
  if ! grep -q '<!-- sweep table begin -->' "$doc" || ! grep -q '<!-- sweep table end -->' "$doc"; then
    echo "== $doc has no sweep table markers: the table is left in $1"
    return
  fi
  {
    printf 'Written by `bash fuzz/faults/sweep.sh %s` (with `SWEEP_GROUPS=%s SWEEP_JOBS=%s SWEEP_WRITE_DOC=1%s`) on commit `%s`' \
      "$seconds" "$groups" "$jobs" "${exclude:+ SWEEP_CTEST_EXCLUDE='$exclude'}" "$commit"
    [[ -z $exclude ]] || printf ', with the suite less the tests matching `%s`' "$exclude"
    printf ':\n\n'
    grep '^|' "$1"
    printf '\n'
    sed -n 's/^== \(.* faults survive.*\)$/\1./p' "$1"
  } >"$scratch/doc-table.md"
  awk -v table="$scratch/doc-table.md" '
    /<!-- sweep table end -->/ { while ((getline line < table) > 0) print line; skipping = 0 }
    !skipping { print }
    /<!-- sweep table begin -->/ { skipping = 1 }
  ' "$doc" >"$doc.new" && mv "$doc.new" "$doc"
  echo "== the table is written into docs/guide/internals.md"
}

if ((groups > 1)); then
  # Each group is a sweep of its own, in a scratch copy of its own; patch i
  # goes to group i mod N, so that each group gets faults from every part.
  mkdir -p "$scratch"
  pids=()
  for ((group = 0; group < groups; group++)); do
    part=()
    for ((i = group; i < ${#patches[@]}; i += groups)); do part+=("${patches[i]}"); done
    ((${#part[@]} > 0)) || continue
    SWEEP_GROUPS=1 SWEEP_WRITE_DOC=0 SWEEP_DIR=$scratch/group-$group \
      bash "$0" "$seconds" "${part[@]}" >"$scratch/group-$group.out" 2>&1 &
    pids+=($!)
    echo "== group $group: ${#part[@]} faults, in $scratch/group-$group (progress: $scratch/group-$group.out)"
  done
  failed=0
  for ((group = 0; group < ${#pids[@]}; group++)); do
    wait "${pids[group]}" || { echo "== group $group failed: see $scratch/group-$group.out"; failed=1; }
  done
  ((failed == 0)) || exit 1
  table=$scratch/table.md
  printf "$header" | tee "$table"
  survived=0 unswept=0
  for patch in "${patches[@]}"; do
    name=$(basename "$patch" .patch)
    row=$(grep -h -F "| \`$name\` |" "$scratch"/group-*/table.md | head -n 1)
    [[ -n $row ]] || row="| \`$name\` | | | not swept |"
    [[ $row != *"| SURVIVES |" ]] || survived=$((survived + 1))
    [[ $row != *"| does not apply |" && $row != *"| does not build |" ]] || unswept=$((unswept + 1))
    printf '%s\n' "$row" | tee -a "$table"
  done
  echo "== $survived of ${#patches[@]} faults survive, $unswept do not apply or do not build (fuzzing ${seconds}s per target)" | tee -a "$table"
  echo "== each fault's catching targets and why: $scratch/group-*/logs/NAME-caught"
  [[ ${SWEEP_WRITE_DOC:-0} != 1 ]] || write_doc "$table"
  exit 0
fi

rm -rf "$scratch/logs"
mkdir -p "$scratch/logs"
if [[ ${SWEEP_REUSE:-0} != 1 || ! -d $scratch/tree ]]; then
  rm -rf "$scratch/tree"
  mkdir -p "$scratch/tree"
  git -C "$root" archive HEAD | tar -x -C "$scratch/tree"
fi
cd "$scratch/tree" || exit 1
# A repository of its own, holding the tree as committed: the package test
# clones the sources from the one they are in (with a planted fault, the
# files as they are, not as committed).
if [[ ! -d .git ]]; then
  { git init -q . && printf '%s\n' tests/mcp/node_modules tests/site/node_modules tools/unicode/node_modules >>.git/info/exclude &&
    git add -A && git -c user.name=fault-sweep -c user.email=fault-sweep@example.org commit -q --no-verify -m "the tree under test"; } ||
    { echo "no git repository could be made of the scratch copy"; exit 1; }
fi
# The npm packages scripts/test installs (the MCP clients, the site test's
# browser driver, the Unicode data) are not in the archive: lend them.
for folder in tests/mcp tests/site tools/unicode; do
  if [[ -d $root/$folder/node_modules && ! -e $folder/node_modules ]]; then
    ln -s "$root/$folder/node_modules" "$folder/node_modules"
  fi
done
logs=$scratch/logs

build() {  # preset, log; a planted fault need not be free of warnings
  { cmake --preset "$1" -DCMAKE_COMPILE_WARNING_AS_ERROR=OFF && cmake --build --preset "$1" -j "$jobs"; } >"$2" 2>&1
}
suite_failures() {  # log; prints how many tests fail and the first two, if any
  ctest --preset default -j "$jobs" --timeout 120 ${exclude:+-E "$exclude"} >"$1" 2>&1
  local failing
  failing=$(sed -n '/(Skipped)$/!s/^[[:space:]]*[0-9]* - \([^ ]*\) (.*/\1/p' "$1")  # a skipped test is no failure
  [[ -z $failing ]] || echo "$(wc -l <<<"$failing") fail: $(head -n 2 <<<"$failing" | paste -sd ' ')"
}
fuzz_one() {  # target, log: runs it from a copy of its kept corpus; the status goes to LOG.status
  local corpus dict status=0
  corpus=$(mktemp -d)
  cp -r "fuzz/corpus/$1/." "$corpus"
  dict=build/fuzz/fuzz/$1.dict
  [[ -f $dict ]] || dict=build/fuzz/fuzz/vorn.dict
  "build/fuzz/fuzz/$1" "$corpus" -dict="$dict" -max_total_time="$seconds" \
    -artifact_prefix="$corpus/" >"$2" 2>&1 || status=$?
  rm -rf "$corpus"
  echo "$status" >"$2.status"
}
fuzz_failure() {  # log prefix; prints each target that breaks a property or crashes, with the first line of why
  local target status caught=() running=0
  for target in "${targets[@]}"; do  # SWEEP_JOBS targets at a time
    if ((running == jobs)); then wait -n; running=$((running - 1)); fi
    fuzz_one "$target" "$1.$target" &
    running=$((running + 1))
  done
  wait
  for target in "${targets[@]}"; do
    status=$(cat "$1.$target.status" 2>/dev/null || echo "no status")
    if [[ $status != 0 ]]; then
      local why
      why=$(grep -m1 -E 'property broken|ERROR: AddressSanitizer|runtime error|deadly signal' "$1.$target" | tr '|' '/')
      caught+=("$target: ${why:-exit $status}")
    fi
  done
  if ((${#caught[@]} > 0)); then
    local IFS=$'\x1f'
    sed "s/$IFS/<br>/g" <<<"${caught[*]}"
  fi
}
caught_by() {  # the targets named in fuzz_failure's answer, comma-separated
  sed 's/<br>/\n/g' <<<"$1" | sed -n 's/^\(fuzz_[a-z0-9_]*\):.*/\1/p' | paste -sd ','
}

echo "== baseline: building and checking the unchanged tree"
build default "$logs/baseline-build-default" || { echo "the unchanged tree does not build"; exit 1; }
build fuzz "$logs/baseline-build-fuzz" || { echo "the unchanged tree does not build for fuzzing"; exit 1; }
if [[ -n $(suite_failures "$logs/baseline-ctest") ]] || ! grep -q '100% tests passed' "$logs/baseline-ctest"; then
  echo "the suite fails on the unchanged tree"
  exit 1
fi
if [[ -n $(fuzz_failure "$logs/baseline-fuzz") ]]; then echo "the fuzzers fail on the unchanged tree"; exit 1; fi

table=$scratch/table.md
printf "$header" | tee "$table"
survived=0 unswept=0
for patch in "${patches[@]}"; do
  name=$(basename "$patch" .patch)
  if ! patch -p1 --dry-run -s <"$patch" >/dev/null 2>&1; then
    printf '| `%s` | | | does not apply |\n' "$name" | tee -a "$table"
    unswept=$((unswept + 1))
    continue
  fi
  patch -p1 -s <"$patch"
  if ! build default "$logs/$name-build-default" || ! build fuzz "$logs/$name-build-fuzz"; then
    printf '| `%s` | | | does not build |\n' "$name" | tee -a "$table"
    unswept=$((unswept + 1))
  else
    tests=$(suite_failures "$logs/$name-ctest")
    fuzz=$(fuzz_failure "$logs/$name-fuzz")
    if [[ -n $tests && -n $fuzz ]]; then verdict="caught by both"
    elif [[ -n $tests ]]; then verdict="tests alone"
    elif [[ -n $fuzz ]]; then verdict="fuzzers alone"
    else
      verdict=SURVIVES
      survived=$((survived + 1))
    fi
    by=$(caught_by "$fuzz")
    printf '| `%s` | %s | %s | %s |\n' "$name" "${tests:-passes}" "${by:-none}" "$verdict" | tee -a "$table"
    [[ -z $fuzz ]] || printf '%s\n' "$fuzz" | sed 's/<br>/\n/g' >"$logs/$name-caught"
  fi
  patch -p1 -R -s <"$patch"
done
echo "== $survived of ${#patches[@]} faults survive, $unswept do not apply or do not build (fuzzing ${seconds}s per target)" | tee -a "$table"
echo "== each fault's catching targets and why: $logs/NAME-caught"
[[ ${SWEEP_WRITE_DOC:-0} != 1 ]] || write_doc "$table"
