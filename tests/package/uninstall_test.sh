#!/usr/bin/env bash
# The install and the uninstall target of a build tree, into a prefix that holds folders and a file
# of its own: installed twice, then uninstalled, the prefix is as it was, but for a file put into
# a folder of the install (kept, with its folders) and a manifest entry outside the prefix (left
# alone).
set -euo pipefail
build=$(cd "$1" && pwd)
source_dir=$(cd "$(dirname "$0")/../.." && pwd)
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
prefix="$work/prefix"
mkdir -p "$prefix/share/man/man1" "$prefix/share/applications" "$work/elsewhere"
touch "$prefix/share/applications/other.desktop" "$work/elsewhere/Tesmira_Pro"
tree() { (cd "$prefix" && find . | LC_ALL=C sort); }
before=$(tree)

cmake --install "$build" --prefix "$prefix" >/dev/null
cmake --install "$build" --prefix "$prefix" >/dev/null
[ -x "$prefix/bin/Tesmira_Pro" ] && [ -f "$prefix/share/man/cs/man6/Dormel.6.gz" ] \
  || { echo "the install did not put the programs and manual pages into $prefix"; exit 1; }
touch "$prefix/share/man/cs/man6/other.6.gz"
printf '\n%s\n' "$work/elsewhere/Tesmira_Pro" >>"$build/install_manifest.txt"  # it ends without a newline
cmake -Dbuild="$build" -P "$source_dir/packaging/uninstall.cmake" >/dev/null

expected=$(printf '%s\n' "$before" ./share/man/cs ./share/man/cs/man6 ./share/man/cs/man6/other.6.gz | LC_ALL=C sort)
if [ "$(tree)" != "$expected" ]; then
  echo "after the uninstall the prefix holds (<) other than (>) expected:"
  diff <(tree) <(echo "$expected") || true
  exit 1
fi
[ -f "$work/elsewhere/Tesmira_Pro" ] || { echo "the uninstall removed a file outside the prefix"; exit 1; }
[ ! -e "$build/install_manifest.txt" ] && [ ! -e "$build/install_directories.txt" ] \
  || { echo "the uninstall left its records behind"; exit 1; }
echo "uninstall removed what the two installs made, and only that"
