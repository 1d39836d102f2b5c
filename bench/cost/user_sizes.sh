#!/usr/bin/env bash
# Sizes in bytes of the examples as a user builds them from the installed
# package, stripped: the install preset built and installed into a scratch
# prefix, then each examples/NAME.cpp compiled with the README's pkg-config
# line (`c++ -std=c++20 NAME.cpp $(pkg-config --cflags --libs vorn-cli-engine)`),
# as it stands and with -O2, the C and C++ runtimes shared (g++'s default).
# The peers are built the same two ways: count on CLI11 (header-only) and
# count on gflags (-lgflags, its code in the shared library the package
# installs). vorn is the installed program.
#
#   bash bench/cost/user_sizes.sh [--jobs N]     (default 3 compile jobs)
set -euo pipefail
usage="usage: bash bench/cost/user_sizes.sh [--jobs N]"
tree=$(cd "$(dirname "$0")/../.." && pwd)
jobs=3
while (($#)); do
  case $1 in
    --jobs) jobs=${2:?$usage} && shift 2 ;;
    -h | --help) echo "$usage" && exit 0 ;;
    *) echo "$usage" >&2 && exit 2 ;;
  esac
done
"$tree/scripts/install-packages" \
  "libcli11-dev:/usr/include/CLI/CLI.hpp:the CLI11 peer (bench/peers/count_cli11.cpp) the cost benchmarks compare with" \
  "libgflags-dev:/usr/include/gflags/gflags.h:the gflags peer (bench/peers/count_gflags.cpp) the cost benchmarks compare with" >&2

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
{
  cmake -S "$tree" --preset install -B "$work/build"
  cmake --build "$work/build" -j"$jobs"
  cmake --install "$work/build" --prefix "$work/prefix" --strip
} >"$work/build.log" 2>&1 || { tail -30 "$work/build.log" >&2; echo "building the package failed" >&2; exit 1; }
# lib/pkgconfig, or the multiarch folder (lib/x86_64-linux-gnu/pkgconfig) where the build packages for Debian.
PKG_CONFIG_PATH=$(dirname "$(find "$work/prefix" -name vorn-cli-engine.pc -print -quit)")
export PKG_CONFIG_PATH

stripped() {  # source flags... -> bytes of the program, stripped
  local source=$1
  shift
  c++ -std=c++20 "$@" -o "$work/program" && strip "$work/program" && stat -c %s "$work/program"
}
engine() { stripped "$1" "$1" "${@:2}" $(pkg-config --cflags --libs vorn-cli-engine); }

echo "| program, stripped, dynamic C++ runtime | README line | README line + \`-O2\` |"
echo "|---|---|---|"
for file in "$tree"/examples/*.cpp; do
  name=$(basename "$file" .cpp)
  printf '| %s | %s | %s |\n' "examples/$name" "$(engine "$file")" "$(engine "$file" -O2)"
done
cli11=$tree/bench/peers/count_cli11.cpp
gflags=$tree/bench/peers/count_gflags.cpp
printf '| count on CLI11 | %s | %s |\n' "$(stripped "$cli11" "$cli11")" "$(stripped "$cli11" "$cli11" -O2)"
printf '| count on gflags (and libgflags.so, %s bytes) | %s | %s |\n' \
  "$(stat -L -c %s "$(g++ -print-file-name=libgflags.so)")" "$(stripped "$gflags" "$gflags" -lgflags)" \
  "$(stripped "$gflags" "$gflags" -O2 -lgflags)"
printf '| vorn, installed (install preset, static) | %s | |\n' "$(stat -c %s "$work/prefix/bin/vorn")"
echo
echo "README line: \`c++ -std=c++20 NAME.cpp \$(pkg-config --cflags --libs vorn-cli-engine) -o NAME\`, whose libraries expand to \`$(pkg-config --libs vorn-cli-engine | sed -e "s|$work/prefix|PREFIX|g" -e "s/ *$//")\`; $(c++ --version | head -1)."
