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
python3 -B "$(dirname "$0")/wine_desktop.py" --headless "$prefix" >&2
export WINEPREFIX=$prefix WINEDEBUG=-all WINEDLLOVERRIDES="mscoree,mshtml=;winemenubuilder.exe=d"
exec 9>"$prefix.server-lock"
flock 9
if /usr/lib/wine/wineserver64 -p30 9>&- 2>/dev/null; then  # fails if one is running already
  /usr/lib/wine/wine64 cmd /c exit </dev/null >/dev/null 2>&1 9>&-
fi
exec 9>&-
exec /usr/lib/wine/wine64 "$@"
