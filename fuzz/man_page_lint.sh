#!/usr/bin/env bash
# Writes the manual pages of the grammars that kept inputs draw and holds them
# to mandoc's lint: any warning fails.
#   man_page_lint.sh MANDOC MAN_PAGE_SAMPLE OUTPUT_DIR INPUT...
set -euo pipefail
mandoc=$1 sample=$2 out=$3
shift 3
rm -rf "$out"
"$sample" "$out" "$@"
"$mandoc" -T lint -W warning "$out"/*.1
echo "$(ls "$out" | wc -l) pages, no warning from mandoc -T lint"
