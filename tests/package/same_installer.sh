#!/usr/bin/env bash
# The Windows installer holds nothing of where or when it was made: made again from copies of the
# same programs, in two folders of other names and with other file times, it is the build's one
# byte for byte.
#
#   same_installer.sh <setup.exe> <folder of the programs> <installer.nsi> <makensis command...>
#
# The makensis command is the build's, without the -DSTAGE and -DOUTFILE this gives it.
set -euo pipefail
setup=$1 programs=$2 script=$3
shift 3
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
times=("2001-02-03 04:05:06" "now")
folders=("one" "another, longer name")
for i in 0 1; do
  folder="$work/${folders[$i]}"
  mkdir -p "$folder/TesmiraDormel"
  cp "$programs"/*.exe "$folder/TesmiraDormel/"
  touch -d "${times[$i]}" "$folder"/TesmiraDormel/*.exe
  (cd "$folder" && "$@" -DSTAGE="$folder/TesmiraDormel" -DOUTFILE="$folder/again.exe" "$script" >/dev/null)
  if ! cmp "$setup" "$folder/again.exe"; then
    echo "the installer made again in '${folders[$i]}' (programs dated ${times[$i]}) differs from the build's"
    exit 1
  fi
done
echo "$(basename "$setup"): made again in two other folders, the same $(stat -c %s "$setup") bytes"
