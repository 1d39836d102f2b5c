#!/bin/sh
# Runs a completion test in its shell: run_in_shell.sh SHELL SCRIPT ARGS...
# Exits 77 (the tests' skip code) when the shell is not installed.
shell=$1
script=$2
shift 2
if ! command -v "$shell" >/dev/null 2>&1; then
  echo "$shell is not installed: skipping"
  exit 77
fi
case $shell in
  bash) exec bash --norc --noprofile "$script" "$@" ;;
  zsh) exec zsh -f "$script" "$@" ;;
  fish) exec fish --no-config "$script" "$@" ;;
esac
echo "no completion test for shell $shell" >&2
exit 2
