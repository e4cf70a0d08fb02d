#!/usr/bin/env bash
# Builds the .deb from a build tree and checks it: the desktop entries and AppStream metadata
# validate, the package holds exactly the expected files and depends on Qt 6 and the fonts, and
# the programs unpacked from it pass the end-to-end tests.
set -euo pipefail
build=$(cd "$1" && pwd)
source_dir=$(cd "$(dirname "$0")/../.." && pwd)

desktop-file-validate "$source_dir"/packaging/*.desktop
for metainfo in "$source_dir"/packaging/*.metainfo.xml; do
  appstreamcli validate --no-net "$metainfo"
done

rm -rf "$build/package"
(cd "$build" && cpack -G DEB >/dev/null)
deb=$(ls "$build"/package/*.deb)

expected="./usr/bin/Dormel
./usr/bin/Tesmira_Pro
./usr/share/applications/cz.tesmira.Dormel.desktop
./usr/share/applications/cz.tesmira.Tesmira_Pro.desktop
./usr/share/icons/hicolor/128x128/apps/cz.tesmira.Dormel.png
./usr/share/icons/hicolor/128x128/apps/cz.tesmira.Tesmira_Pro.png
./usr/share/icons/hicolor/scalable/apps/cz.tesmira.Dormel.svg
./usr/share/icons/hicolor/scalable/apps/cz.tesmira.Tesmira_Pro.svg
./usr/share/metainfo/cz.tesmira.Dormel.metainfo.xml
./usr/share/metainfo/cz.tesmira.Tesmira_Pro.metainfo.xml"
files=$(dpkg-deb -c "$deb" | awk '$1 !~ /^d/ { print $6 }' | sort)
if [ "$files" != "$expected" ]; then
  echo "unexpected file list:"; diff <(echo "$expected") <(echo "$files") || true
  exit 1
fi
depends=$(dpkg-deb -f "$deb" Depends)
for needed in libqt6widgets6 libqt6gui6 libqt6core6 qt6-qpa-plugins fonts-liberation; do
  grep -q "\b$needed\b" <<<"$depends" || { echo "Depends lacks $needed: $depends"; exit 1; }
done

root=$(mktemp -d)
trap 'rm -rf "$root"' EXIT
dpkg-deb -x "$deb" "$root"
for png in "$root"/usr/share/icons/hicolor/128x128/apps/*.png; do
  file "$png" | grep -q "128 x 128" || { echo "$png is not 128 x 128"; exit 1; }
done
export TESMIRA_PRO="$root/usr/bin/Tesmira_Pro" DORMEL="$root/usr/bin/Dormel"
export E2E_ARTIFACTS="$build/e2e-artifacts/packaged"
/usr/bin/python3 "$source_dir/tests/e2e/solver_e2e.py"
/usr/bin/python3 "$source_dir/tests/e2e/die_e2e.py"
echo "package $(basename "$deb") checked"
