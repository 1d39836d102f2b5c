#!/usr/bin/env bash
# Sizes in bytes of the programs a tool author ships, stripped: every example
# of examples/ (each examples/NAME.cpp is the target NAME), the same count on
# CLI11 (bench/peers/count_cli11.cpp), and vorn as installed.
#   - examples: CMake Release build with -O2 (CMAKE_CXX_FLAGS_RELEASE="-O2
#     -DNDEBUG"), linked as the tree's CMake files link them: the engine's
#     static library, the C and C++ runtimes shared (g++'s default);
#   - count on CLI11: the same build, with VORN_BUILD_PEERS=ON (target
#     count_cli11, bench/peers/), linked as the examples are;
#   - vorn: the install preset (Release, -O3, static, -Wl,--gc-sections).
# Each is stripped with plain `strip` (all symbols and debug sections) and
# measured with stat -c %s. With --base the examples and vorn of a second
# source tree are built too, in a column of their own (the peer is this
# tree's only).
#
#   bash bench/cost/sizes.sh [--jobs N] [--base DIR]
#     --jobs N    parallel compile jobs (default 6)
#     --base DIR  a second source tree, e.g. git archive COMMIT | tar -x -C DIR
set -euo pipefail
usage="usage: bash bench/cost/sizes.sh [--jobs N] [--base DIR]"
tree=$(cd "$(dirname "$0")/../.." && pwd)
jobs=6
base=""
while (($#)); do
  case $1 in
    --jobs) jobs=${2:?$usage} && shift 2 ;;
    --base) base=$(cd "${2:?$usage}" && pwd) && shift 2 ;;
    -h | --help) echo "$usage" && exit 0 ;;
    *) echo "$usage" >&2 && exit 2 ;;
  esac
done
[[ -z $base || -f $base/CMakePresets.json ]] || { echo "$base is no source tree of this project" >&2; exit 2; }
"$tree/scripts/install-packages" \
  "libcli11-dev:/usr/include/CLI/CLI.hpp:the CLI11 peer (bench/peers/count_cli11.cpp) the cost benchmarks compare with" >&2

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

stripped_size() {  # program -> bytes after strip
  cp "$1" "$work/stripped" && strip "$work/stripped" && stat -c %s "$work/stripped"
}

# Builds the examples and vorn of a source tree into $work/NAME and writes
# "program bytes" lines to $work/NAME.sizes.
measure_tree() {  # source-tree name [peer targets]
  local source=$1 out=$work/$2 examples=() peers=("${@:3}") with_peers=OFF
  if ((${#peers[@]})); then with_peers=ON; fi
  for file in "$source"/examples/*.cpp; do examples+=("$(basename "$file" .cpp)"); done
  {
    cmake -S "$source" -B "$out/o2" -G Ninja -DCMAKE_CXX_COMPILER=g++ -DCMAKE_BUILD_TYPE=Release \
      -DCMAKE_CXX_FLAGS_RELEASE="-O2 -DNDEBUG" -DVORN_BUILD_TESTS=OFF -DVORN_BUILD_BENCHMARKS=OFF -DVORN_BUILD_DOCS=OFF \
      -DVORN_BUILD_PEERS=$with_peers
    cmake --build "$out/o2" -j"$jobs" --target "${examples[@]}" "${peers[@]}"
    cmake -S "$source" --preset install -B "$out/install"
    cmake --build "$out/install" -j"$jobs" --target vorn
  } >"$work/$2.log" 2>&1 || { tail -30 "$work/$2.log" >&2; echo "building $source failed" >&2; exit 1; }
  for name in "${examples[@]}"; do echo "$name $(stripped_size "$out/o2/examples/$name")"; done >"$work/$2.sizes"
  echo "vorn $(stripped_size "$out/install/app/vorn")" >>"$work/$2.sizes"
  for name in "${peers[@]}"; do echo "$name $(stripped_size "$out/o2/bench/peers/$name")"; done >"$work/$2.peers"
}

label_of() { git -C "$1" describe --always --dirty 2>/dev/null || basename "$1"; }
measure_tree "$tree" this count_cli11
[[ -z $base ]] || measure_tree "$base" base
cli11=$(awk '$1 == "count_cli11" { print $2 }' "$work/this.peers")

size_in() { awk -v name="$1" '$1 == name { print $2 }' "$work/$2.sizes"; }
described() {
  case $1 in
    vorn) echo "vorn (install preset: -O3, static)" ;;
    *) echo "examples/$1 (-O2, dynamic)" ;;
  esac
}
if [[ -z $base ]]; then
  echo "| program, stripped | bytes, $(label_of "$tree") |"
  echo "|---|---|"
else
  echo "| program, stripped | bytes, $(label_of "$tree") | bytes, $(label_of "$base") | change |"
  echo "|---|---|---|---|"
fi
while read -r name bytes; do
  if [[ -z $base ]]; then
    printf '| %s | %s |\n' "$(described "$name")" "$bytes"
  else
    before=$(size_in "$name" base)
    change=$([[ -n $before ]] && awk -v a="$bytes" -v b="$before" 'BEGIN { printf "%+.1f %%", (a - b) * 100 / b }' || echo "new")
    printf '| %s | %s | %s | %s |\n' "$(described "$name")" "$bytes" "${before:--}" "$change"
  fi
done <"$work/this.sizes"
if [[ -z $base ]]; then
  printf '| count on CLI11 (-O2, dynamic) | %s |\n' "$cli11"
else
  printf '| count on CLI11 (-O2, dynamic) | %s | %s | |\n' "$cli11" "$cli11"
fi
count=$(size_in count this)
echo "examples/count is $(awk -v a="$count" -v b="$cli11" 'BEGIN { printf "%.2f", a / b }')x the size of count on CLI11 ($count against $cli11 bytes; $(g++ --version | head -1), CLI11 $(sed -n 's/#define CLI11_VERSION "\(.*\)"/\1/p' /usr/include/CLI/Version.hpp))"
