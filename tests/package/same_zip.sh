#!/usr/bin/env bash
# The portable .zip holds nothing of where or when it was made: made by its own script with no
# SOURCE_DATE_EPOCH given, twice a second apart, from copies of the same programs in two folders
# of other names and with other file times, it comes out the same byte for byte, and holds the
# build's files.
#
#   same_zip.sh <zip> <folder of the programs> <portable_zip.cmake> <source folder>
set -euo pipefail
zip=$1 programs=$2 script=$3 source_dir=$4
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
times=("2001-02-03 04:05:06" "now")
folders=("one" "another, longer name")
for i in 0 1; do
  [ "$i" -eq 0 ] || sleep 1
  folder="$work/${folders[$i]}"
  mkdir -p "$folder/TesmiraDormel"
  cp "$programs"/*.exe "$folder/TesmiraDormel/"
  touch -d "${times[$i]}" "$folder"/TesmiraDormel/*.exe "$folder/TesmiraDormel"
  env -u SOURCE_DATE_EPOCH cmake -DSOURCE_DIR="$source_dir" -DSTAGE="$folder/TesmiraDormel" \
    -DZIP="$folder/again.zip" -P "$script"
done
if ! cmp "$work/${folders[0]}/again.zip" "$work/${folders[1]}/again.zip"; then
  echo "the .zip made in '${folders[0]}' (programs dated ${times[0]}) and in '${folders[1]}' a second later differ"
  exit 1
fi
# The build's .zip holds the same files (its time is that of the commit it was built at).
names() { /usr/bin/python3 -c 'import sys, zipfile; print(*zipfile.ZipFile(sys.argv[1]).namelist(), sep="\n")' "$1"; }
if ! diff <(names "$zip") <(names "$work/${folders[0]}/again.zip"); then
  echo "the build's $(basename "$zip") holds other files"
  exit 1
fi
echo "$(basename "$zip"): made again in two other folders, a second apart, the same $(stat -c %s "$zip") bytes"
