#!/bin/sh
# Runs a completion test in its shell: run_in_shell.sh SHELL SCRIPT ARGS...
# A missing shell fails the test with the Debian package to install (the
# test command installs it); VORN_SKIP_SHELL_TESTS=1 skips instead (exit 77).
shell=$1
script=$2
shift 2
if ! command -v "$shell" >/dev/null 2>&1; then
  if [ "${VORN_SKIP_SHELL_TESTS:-}" = 1 ]; then
    echo "$shell is not installed: skipping (VORN_SKIP_SHELL_TESTS=1)"
    exit 77
  fi
  echo "$shell is not installed: install the Debian package '$shell' (bash scripts/test installs it)" >&2
  exit 1
fi
case $shell in
  bash) exec bash --norc --noprofile "$script" "$@" ;;
  zsh) exec zsh -f "$script" "$@" ;;
  fish) exec fish --no-config "$script" "$@" ;;
esac
echo "no completion test for shell $shell" >&2
exit 2
