#!/usr/bin/env bash
# CheckPackage.sh BUILD SOURCE: checks build/package/vantor_*.deb.
set -euo pipefail
build=$1
source=$2

deb=
if [ -d "$build/package" ]; then
  deb=$(find "$build/package" -maxdepth 1 -name 'vantor_*.deb' | head -n 1)
fi
if [ -z "$deb" ]; then
  echo "no package in $build/package: scripts/package builds it"
  exit 77
fi
if [ "$build/bin/vantorctl" -nt "$deb" ]; then
  echo "$deb is older than the build: scripts/package renews it"
  exit 77
fi

failed=0
fail() { echo "FAIL: $*"; failed=1; }

scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT

# What the package carries, and where.
contents=$(dpkg-deb --contents "$deb" | awk '{ print $6 $7 $8 }' | sed 's|^\./|/|')
for path in \
  /usr/bin/vantorctl'->'../lib/vantor/vantorctl \
  /usr/bin/Flashdesk'->'../lib/vantor/Flashdesk \
  /usr/bin/VantorDriver'->'../lib/vantor/VantorDriver \
  /usr/lib/vantor/vantorctl /usr/lib/vantor/Flashdesk /usr/lib/vantor/VantorDriver /usr/lib/vantor/libHidBridge.so \
  /usr/lib/vantor/libvantor_core.so /usr/lib/vantor/libvantor_hid.so /usr/lib/vantor/libvantor_emulator.so \
  /usr/lib/vantor/KeyboardLayout.xml /usr/lib/vantor/60-vantor.rules /usr/lib/vantor/vantor-udev-setup \
  /usr/lib/vantor/firmware/QT70-2.0-QF520-20230518 \
  /usr/lib/udev/rules.d/60-vantor.rules \
  /usr/share/applications/VantorDriver.desktop \
  /usr/share/metainfo/org.vantor.VantorDriver.metainfo.xml \
  /usr/share/icons/hicolor/scalable/apps/vantor.svg \
  /usr/share/icons/hicolor/16x16/apps/vantor.png /usr/share/icons/hicolor/48x48/apps/vantor.png \
  /usr/share/icons/hicolor/256x256/apps/vantor.png \
  /usr/share/man/man1/vantorctl.1.gz /usr/share/man/man1/VantorDriver.1.gz /usr/share/man/man1/Flashdesk.1.gz \
  /usr/share/bash-completion/completions/vantorctl \
  /usr/share/doc/vantor/copyright /usr/share/doc/vantor/changelog.gz; do
  grep -qxF -- "$path" <<<"$contents" || fail "the package lacks $path"
done
if [ -f "$source/resources/desktop/Flashdesk.desktop" ]; then
  grep -qxF /usr/share/applications/Flashdesk.desktop <<<"$contents" || fail "the package lacks Flashdesk.desktop"
fi
if grep -q '^/usr/lib/vantor/.*[Tt]est' <<<"$contents"; then
  fail "tests went into the package: $(grep '^/usr/lib/vantor/.*[Tt]est' <<<"$contents" | head -n 3)"
fi

# Dependencies come from the binaries: the C library and the libraries we link, and the
# tray item's library loaded at run time.
depends=$(dpkg-deb --field "$deb" Depends)
for library in libc6 libhidapi-hidraw0 libsqlite3-0 libudev1 libayatana-appindicator3-1; do
  grep -q "$library" <<<"$depends" || fail "Depends lacks $library: $depends"
done

dpkg -x "$deb" "$scratch/root"

# The icons really are the sizes their folders say.
for size in 16 24 32 48 64 128 256; do
  png="$scratch/root/usr/share/icons/hicolor/${size}x${size}/apps/vantor.png"
  actual=$(python3 -c 'import struct,sys; d=open(sys.argv[1],"rb").read(24); print("%dx%d" % struct.unpack(">II", d[16:24]))' "$png")
  [ "$actual" = "${size}x${size}" ] || fail "$png is $actual"
done

# The installed programs run from where dpkg put them, with their own libraries.
home="$scratch/home"
mkdir -p "$home"
run() { env -u VANTOR_DEMO HOME="$home" XDG_CONFIG_HOME="$home/.config" XDG_RUNTIME_DIR="$home" "$@"; }
if ! devices=$(run "$scratch/root/usr/bin/vantorctl" --demo devices 2>&1); then
  fail "the installed vantorctl --demo devices failed: $devices"
elif ! grep -q "HOLM H70" <<<"$devices"; then
  fail "the installed vantorctl found no emulated H70: $devices"
fi
if ! converted=$(run "$scratch/root/usr/bin/Flashdesk" --hex2bin "$source/resources/firmware/QT70-sample.hex" "$scratch/sample.bin" 2>&1); then
  fail "the installed Flashdesk --hex2bin failed: $converted"
elif [ ! -s "$scratch/sample.bin" ]; then
  fail "the installed Flashdesk --hex2bin wrote nothing"
fi

# The desktop's validators and lintian.
for entry in "$scratch"/root/usr/share/applications/*.desktop; do
  desktop-file-validate "$entry" || fail "desktop-file-validate refuses $(basename "$entry")"
done
appstreamcli validate --no-net "$scratch/root/usr/share/metainfo/org.vantor.VantorDriver.metainfo.xml" ||
  fail "appstreamcli refuses the metainfo"
lintian --fail-on error --no-tag-display-limit "$deb" || fail "lintian reports errors"

[ "$failed" -eq 0 ] && echo "package ok: $(basename "$deb")"
exit "$failed"
