#!/usr/bin/env bash
# Builds the .deb from a build tree and checks it: the desktop entries and AppStream metadata
# validate, lintian finds no error or warning, the package holds exactly the expected files
# (compressed reproducibly, icons at their sizes), its file times come from the commit (or, outside
# git, from packaging/changelog) so that it is made again the same, its changelog matches its
# version and the newest dated entry of CHANGELOG.md, it depends on Qt 6 and the fonts, and the
# programs unpacked from it pass the end-to-end tests.
set -euo pipefail
build=$(cd "$1" && pwd)
emulator=("${@:2}")  # a cross build's emulator, which runs the unpacked programs
source_dir=$(cd "$(dirname "$0")/../.." && pwd)

desktop-file-validate "$source_dir"/packaging/*.desktop
for metainfo in "$source_dir"/packaging/*.metainfo.xml; do
  appstreamcli validate --no-net --pedantic "$metainfo"
done

# cpack with no SOURCE_DATE_EPOCH given: every file time in the package is the commit's, or
# outside git the changelog's newest date, and the package made again later is the same. The rule
# is one file for every architecture (cmake/SourceDateEpoch.cmake): a cross build (the one given
# an emulator) packs once and leaves the rule to the native build's check.
pack() { rm -rf "$build/package" && (cd "$build" && env -u SOURCE_DATE_EPOCH "$@" cpack -G DEB >/dev/null); }
times_in() { TZ=UTC dpkg-deb -c "$1" | awk '{ print $4, $5 }' | sort -u; }
minute_of() { TZ=UTC date -d "@$1" '+%Y-%m-%d %H:%M'; }
changelog_time=$(dpkg-parsechangelog -l "$source_dir/packaging/changelog" -S Timestamp)
if [ ${#emulator[@]} -eq 0 ]; then
  pack GIT_DIR=/nonexistent
  [ "$(times_in "$build"/package/*.deb)" = "$(minute_of "$changelog_time")" ] \
    || { echo "outside git the package's times are not the changelog's: $(times_in "$build"/package/*.deb)"; exit 1; }
fi
if [ ${#emulator[@]} -eq 0 ] && [ "$(git -C "$source_dir" rev-parse --show-toplevel 2>/dev/null)" = "$source_dir" ]; then
  pack
  first=$(mktemp)
  cp "$build"/package/*.deb "$first"
  [ "$(times_in "$first")" = "$(minute_of "$(git -C "$source_dir" log -1 --format=%ct)")" ] \
    || { echo "the package's times are not the commit's: $(times_in "$first")"; rm -f "$first"; exit 1; }
  sleep 1
fi
pack
deb=$(ls "$build"/package/*.deb)
if [ -n "${first:-}" ]; then
  cmp -s "$first" "$deb" || { echo "the package made again a second later differs"; rm -f "$first"; exit 1; }
  rm -f "$first"
fi

# Every tag is printed; errors, warnings and the hints that the binaries lack bind-now hardening
# or are not fully stripped fail the check.
tags=$(lintian --display-info --pedantic --fail-on none "$deb")
[ -z "$tags" ] || echo "$tags"
if grep -Eq '^[EW]: |^I: .*(hardening-no-bindnow|binary-has-unneeded-section)' <<<"$tags"; then
  echo "lintian finds faults"; exit 1
fi

expected="./usr/bin/Dormel
./usr/bin/Tesmira_Pro
./usr/share/applications/cz.tesmira.Dormel.desktop
./usr/share/applications/cz.tesmira.Tesmira_Pro.desktop
./usr/share/doc/tesmira-dormel/changelog.gz
./usr/share/doc/tesmira-dormel/copyright
./usr/share/icons/hicolor/128x128/apps/cz.tesmira.Dormel.png
./usr/share/icons/hicolor/128x128/apps/cz.tesmira.Tesmira_Pro.png
./usr/share/icons/hicolor/48x48/apps/cz.tesmira.Dormel.png
./usr/share/icons/hicolor/48x48/apps/cz.tesmira.Tesmira_Pro.png
./usr/share/icons/hicolor/scalable/apps/cz.tesmira.Dormel.svg
./usr/share/icons/hicolor/scalable/apps/cz.tesmira.Tesmira_Pro.svg
./usr/share/man/cs/man1/Tesmira_Pro.1.gz
./usr/share/man/cs/man6/Dormel.6.gz
./usr/share/man/man1/Tesmira_Pro.1.gz
./usr/share/man/man6/Dormel.6.gz
./usr/share/metainfo/cz.tesmira.Dormel.metainfo.xml
./usr/share/metainfo/cz.tesmira.Tesmira_Pro.metainfo.xml"
files=$(dpkg-deb -c "$deb" | awk '$1 !~ /^d/ { print $6 }' | LC_ALL=C sort)
if [ "$files" != "$expected" ]; then
  echo "unexpected file list:"; diff <(echo "$expected") <(echo "$files") || true
  exit 1
fi
depends=$(dpkg-deb -f "$deb" Depends)
for needed in libqt6widgets6 libqt6gui6 libqt6core6 fonts-liberation; do
  grep -q "\b$needed\b" <<<"$depends" || { echo "Depends lacks $needed: $depends"; exit 1; }
done
recommends=$(dpkg-deb -f "$deb" Recommends)
for wanted in qt6-wayland qt6-translations-l10n; do
  grep -q "\b$wanted\b" <<<"$recommends" || { echo "Recommends lacks $wanted: $recommends"; exit 1; }
done

root=$(mktemp -d)
trap 'rm -rf "$root"' EXIT
dpkg-deb -x "$deb" "$root"
for size in 48 128; do
  for png in "$root"/usr/share/icons/hicolor/${size}x${size}/apps/*.png; do
    file "$png" | grep -q "$size x $size" || { echo "$png is not $size x $size"; exit 1; }
  done
done
# gzip -9n: no stored name or time (flags and time all zero), maximum compression (2).
while read -r gz; do
  header=$(od -An -tx1 -N9 "$gz" | tr -d ' \n')
  [ "$header" = 1f8b08000000000002 ] || { echo "$gz is not gzip -9n: $header"; exit 1; }
done < <(find "$root" -name '*.gz')
changelog_version=$(zcat "$root/usr/share/doc/tesmira-dormel/changelog.gz" | dpkg-parsechangelog -l - -S Version)
[ "$changelog_version" = "$(dpkg-deb -f "$deb" Version)" ] \
  || { echo "changelog's version $changelog_version is not the package's"; exit 1; }
# The users' changelog beside it has the same release, of the same day, as its newest dated entry
# ("## 1.0 (2026-12-22)"; an "## Unreleased" section above it is skipped).
read -r users_version users_date < <(sed -n 's/^## \([^ ]*\) (\([0-9-]*\))$/\1 \2/p' "$source_dir/CHANGELOG.md" | head -1)
[ "$users_version" = "$changelog_version" ] \
  || { echo "CHANGELOG.md's newest version $users_version is not the Debian changelog's $changelog_version"; exit 1; }
changelog_date=$(TZ=UTC date -d "@$changelog_time" +%F)
[ "$users_date" = "$changelog_date" ] \
  || { echo "CHANGELOG.md dates $users_version $users_date, the Debian changelog $changelog_date"; exit 1; }

export TESMIRA_PRO="$root/usr/bin/Tesmira_Pro" DORMEL="$root/usr/bin/Dormel"
if [ ${#emulator[@]} -gt 0 ]; then
  # Scripts that exec the emulator stand in for the programs and keep their process ids.
  for program in Tesmira_Pro Dormel; do
    printf '#!/bin/sh\nexec %s %s "$@"\n' "${emulator[*]}" "$root/usr/bin/$program" >"$root/$program"
    chmod +x "$root/$program"
  done
  export TESMIRA_PRO="$root/Tesmira_Pro" DORMEL="$root/Dormel"
fi
# The programs as installed: each starts, finds Qt's Czech translation where the package's
# dependencies put it, computes, shows a fault box and throws. The whole scenario table runs on
# the build's own programs, which are these before stripping.
export E2E_ARTIFACTS="$build/e2e-artifacts/packaged"
/usr/bin/python3 "$source_dir/tests/e2e/linux_e2e.py" x11 \
  --only "starts" --only "Czech translation" --only "a = 0 shows the fault box" --only "twelve throws"
echo "package $(basename "$deb") checked"
