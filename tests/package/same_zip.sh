#!/usr/bin/env bash
# The portable .zip holds nothing of where or when it was made: made again by its own script with
# no SOURCE_DATE_EPOCH given, a second later, from copies of the same programs in two folders of
# other names and with other file times, it is the build's one byte for byte.
#
#   same_zip.sh <zip> <folder of the programs> <portable_zip.cmake> <source folder>
set -euo pipefail
zip=$1 programs=$2 script=$3 source_dir=$4
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
times=("2001-02-03 04:05:06" "now")
folders=("one" "another, longer name")
for i in 0 1; do
  sleep 1
  folder="$work/${folders[$i]}"
  mkdir -p "$folder/TesmiraDormel"
  cp "$programs"/*.exe "$folder/TesmiraDormel/"
  touch -d "${times[$i]}" "$folder"/TesmiraDormel/*.exe "$folder/TesmiraDormel"
  env -u SOURCE_DATE_EPOCH cmake -DSOURCE_DIR="$source_dir" -DSTAGE="$folder/TesmiraDormel" \
    -DZIP="$folder/again.zip" -P "$script"
  if ! cmp "$zip" "$folder/again.zip"; then
    echo "the .zip made again in '${folders[$i]}' (programs dated ${times[$i]}) differs from the build's"
    exit 1
  fi
done
echo "$(basename "$zip"): made again in two other folders, the same $(stat -c %s "$zip") bytes"
