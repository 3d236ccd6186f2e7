#!/usr/bin/env bash
# Builds the Debian package of the build folder given, unpacks it into a
# temporary folder and checks what it installs: the file list, the validators
# of the desktop entry and the AppStream metainfo, the copyright file and the
# changelog, the package's dependencies, lintian's verdict, and that the
# installed program runs.
# Usage: check-package.sh <build folder>
set -euo pipefail
build=$1
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

if ! cpack --config "$build/CPackConfig.cmake" -B "$work/out" >"$work/cpack.log" 2>&1; then
  cat "$work/cpack.log" >&2
  exit 1
fi
deb=$(ls "$work"/out/wirelet_1.1.6_*.deb)
dpkg-deb -x "$deb" "$work/root"
root=$work/root
id=example.wirelet.Wirelet

failed=0
fail() { echo "FAIL: $*" >&2; failed=1; }

expected=(usr/bin/wirelet
          "usr/share/applications/$id.desktop"
          "usr/share/metainfo/$id.metainfo.xml"
          usr/share/man/man1/wirelet.1.gz
          usr/share/doc/wirelet/copyright
          usr/share/doc/wirelet/changelog.gz)
for size in 16 24 32 48 64 128 256; do
  expected+=("usr/share/icons/hicolor/${size}x${size}/apps/$id.png")
done
for f in "${expected[@]}"; do
  [ -f "$root/$f" ] || fail "missing /$f"
done
actual=$(cd "$root" && find . -type f | sed 's|^\./||' | sort)
wanted=$(printf '%s\n' "${expected[@]}" | sort)
[ "$actual" = "$wanted" ] || fail "unexpected files: $(comm -13 <(echo "$wanted") <(echo "$actual") | tr '\n' ' ')"

for size in 16 24 32 48 64 128 256; do
  file "$root/usr/share/icons/hicolor/${size}x${size}/apps/$id.png" |
    grep -q "PNG image data, $size x $size" || fail "icon $size is not a $size-pixel PNG"
done

desktop-file-validate "$root/usr/share/applications/$id.desktop" || fail "desktop-file-validate"
grep -qx "Icon=$id" "$root/usr/share/applications/$id.desktop" || fail "desktop entry icon"
# The program gives Qt the entry's id as its desktop file name.
strings "$root/usr/bin/wirelet" >"$work/strings"
grep -qxF "$id" "$work/strings" || fail "the program does not name its desktop entry $id"
appstreamcli validate --no-net --pedantic "$root/usr/share/metainfo/$id.metainfo.xml" ||
  fail "appstreamcli validate"
zcat "$root/usr/share/man/man1/wirelet.1.gz" >"$work/wirelet.1"
grep -q '^\.TH WIRELET 1 .*"Wirelet 1\.1\.6"' "$work/wirelet.1" || fail "manual page heading"
grep -q 'fB\\-\\-connect' "$work/wirelet.1" || fail "manual page lacks --connect"

# The copyright file states the licence the metainfo names; the changelog's
# newest entry is this version's, dated as the metainfo's release.
metainfo=$root/usr/share/metainfo/$id.metainfo.xml
license=$(sed -n 's|.*<project_license>\(.*\)</project_license>.*|\1|p' "$metainfo")
grep -qx 'Format: https://www.debian.org/doc/packaging-manuals/copyright-format/1.0/' \
  "$root/usr/share/doc/wirelet/copyright" || fail "copyright file format"
grep -qxF "License: $license" "$root/usr/share/doc/wirelet/copyright" ||
  fail "copyright file lacks the licence $license"
zcat "$root/usr/share/doc/wirelet/changelog.gz" >"$work/changelog"
entry_version=$(dpkg-parsechangelog -l "$work/changelog" -S Version)
[ "$entry_version" = "$(dpkg-deb -f "$deb" Version)" ] ||
  fail "changelog's newest entry is for $entry_version"
entry_date=$(date -u -d "$(dpkg-parsechangelog -l "$work/changelog" -S Date)" +%F)
grep -q "<release version=\"$entry_version\" date=\"$entry_date\"/>" "$metainfo" ||
  fail "changelog's date $entry_date is not the metainfo's release date"

depends=$(dpkg-deb -f "$deb" Depends)
for lib in libqt6widgets6 libqt6gui6 libqt6core6 libc6; do
  [[ $depends == *"$lib "* || $depends == *"$lib," || $depends == *"$lib" ]] ||
    fail "Depends lacks $lib: $depends"
done

# Debian's own package checker: no errors and no warnings (notes may stay).
lintian_status=0
lintian --fail-on error,warning "$deb" >"$work/lintian.log" 2>&1 || lintian_status=$?
cat "$work/lintian.log"
if [ "$lintian_status" -ne 0 ] || grep -qE '^[EW]: ' "$work/lintian.log"; then
  fail "lintian (exit status $lintian_status)"
fi

version=$("$root/usr/bin/wirelet" --version) || fail "wirelet --version exited with $?"
[ "$version" = "wirelet 1.1.6" ] || fail "wirelet --version printed '$version'"

exit $failed
