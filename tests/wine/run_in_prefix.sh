#!/usr/bin/env bash
# The Windows build's test runner (its tests' emulator): runs a Windows program under wine in the
# given prefix, which is set up first unless it already is, with no display (wine's null graphics
# driver makes the windows without showing them). Tests that start together wait for the one that
# sets it up.
#
#   run_in_prefix.sh <prefix> <program.exe> <arguments...>
#
# The tests share one wine server, kept 30 s after the last of them ends: a server that each test
# started and left could be going down as the next one connects ("recvmsg: Connection reset by
# peer"). The one that starts it starts the prefix's services too, with no test's output open, so
# that no test waits for them to end.
set -euo pipefail
prefix=$1
shift
/usr/bin/python3 -B "$(dirname "$0")/wine_desktop.py" --headless "$prefix" >&2
export WINEPREFIX=$prefix WINEDEBUG=-all WINEDLLOVERRIDES="mscoree,mshtml=;winemenubuilder.exe=d"
# Without the kernel's address space randomisation (see wine_desktop.py): a wine process that
# found its fixed addresses taken would end at its start.
wine=(setarch "$(uname -m)" -R /usr/lib/wine/wine64)
exec 9>"$prefix.server-lock"
flock 9
if /usr/lib/wine/wineserver64 -p30 9>&- 2>/dev/null; then  # fails if one is running already
  # Not the test's own failure: said, and the test runs.
  "${wine[@]}" cmd /c exit </dev/null >/dev/null 2>&1 9>&- ||
    echo "run_in_prefix.sh: starting the prefix's services ended with exit status $?" >&2
fi
exec 9>&-
# Should wine still end a test program before it printed anything, on stdout or stderr (as it did
# about once in 6,600 starts here, with its address space randomised), none of the program's
# tests ran: every test program prints a line first (GoogleTest's "Running main() from ..." or
# "Note: Google Test filter = ..."), and GoogleTest flushes its output as each test starts. That
# start, and only that, is made once more, and said so. A run that printed anything keeps its
# result.
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
started=$work/started
mkfifo "$work/stderr"
# pass_on: copies its input to its output; $started exists once a byte has come.
pass_on() {
  local first
  if IFS= read -r first; then
    : >"$started"
    printf '%s\n' "$first"
    exec cat
  elif [ -n "$first" ]; then
    : >"$started"
    printf '%s' "$first"
  fi
}
attempt() {
  rm -f "$started"
  pass_on <"$work/stderr" >&2 &
  local copier=$! status
  "${wine[@]}" "$@" 2>"$work/stderr" | pass_on
  status=${PIPESTATUS[0]}
  wait $copier
  return "$status"
}
status=0
attempt "$@" || status=$?
if [ $status -ne 0 ] && [ ! -e "$started" ]; then
  echo "run_in_prefix.sh: wine ended $(basename "$1") with exit status $status before it printed anything;" \
    "starting it again" >&2
  status=0
  attempt "$@" || status=$?
fi
exit $status
