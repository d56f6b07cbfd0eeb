#!/bin/sh
# SPDX-License-Identifier: GPL-3.0-or-later
# Builds the Debian package with CPack into a temporary folder and checks its name, its files,
# the dependencies found from the programs' shared libraries, and what lintian says of it (where
# it is installed). Exits 77 (skipped) without the Debian tools CPack needs for that (dpkg-deb,
# dpkg-shlibdeps from dpkg-dev, file); `./make.sh package` installs them and lintian.
# Usage: package_test.sh CPACK BUILD_DIR
set -u
cpack=$1
build=$2
export LC_ALL=C
for tool in dpkg-deb dpkg-shlibdeps file; do
    command -v "$tool" >/dev/null 2>&1 || { echo "skipped: $tool is not installed"; exit 77; }
done

failures=0
fail() {
    echo "FAIL: $*" >&2
    failures=$((failures + 1))
}

tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT
"$cpack" --config "$build/CPackConfig.cmake" -B "$tmp" >"$tmp/cpack.log" 2>&1 ||
    { cat "$tmp/cpack.log" >&2; echo "FAIL: cpack failed" >&2; exit 1; }

version=$(sed -n 's/^set(CPACK_PACKAGE_VERSION "\(.*\)")$/\1/p' "$build/CPackConfig.cmake")
deb=$tmp/atomsim_${version}_$(dpkg --print-architecture).deb
[ -f "$deb" ] || { echo "FAIL: no $(basename "$deb"): $(ls "$tmp")" >&2; exit 1; }

dpkg-deb -c "$deb" | awk '{ print $NF }' >"$tmp/files.txt"
for f in usr/bin/atomsim usr/bin/atomeval \
    usr/share/atomsim/ZAV.ini usr/share/atomsim/ZAV_0.rtf usr/share/atomsim/Start.Wav \
    usr/share/applications/atomsim.desktop usr/share/applications/atomeval.desktop \
    usr/share/icons/hicolor/scalable/apps/atomsim.svg \
    usr/share/icons/hicolor/scalable/apps/atomeval.svg \
    usr/share/mime/packages/atomsim.xml \
    usr/share/man/man1/atomsim.1.gz usr/share/man/man1/atomeval.1.gz \
    usr/share/doc/atomsim/copyright usr/share/doc/atomsim/changelog.gz; do
    grep -qx "./$f" "$tmp/files.txt" || fail "not in the package: $f"
done
depends=$(dpkg-deb -f "$deb" Depends)
for d in libqt6widgets6 libjpeg62-turbo libasound2 fonts-liberation; do
    case "$depends" in
    *"$d"*) ;;
    *) fail "Depends lacks $d: $depends" ;;
    esac
done
[ "$(dpkg-deb -f "$deb" Package)" = atomsim ] || fail "package name $(dpkg-deb -f "$deb" Package)"
case "$(dpkg-deb -f "$deb" Recommends)" in
*qt6-translations-l10n*) ;;
*) fail "Recommends lacks qt6-translations-l10n (Qt's dialogs in Hungarian)" ;;
esac

# Debian's own judgement: no error and no warning (notes and pedantic remarks are listed).
if command -v lintian >/dev/null 2>&1; then
    lintian -EvIL +pedantic "$deb" >"$tmp/lintian.txt" 2>&1
    grep -E '^[EW]: ' "$tmp/lintian.txt" >"$tmp/complaints.txt" &&
        fail "lintian: $(cat "$tmp/complaints.txt")"
    grep -E '^[IPX]: ' "$tmp/lintian.txt"
else
    echo "skipped: lintian is not installed"
fi

[ "$failures" -eq 0 ] || exit 1
echo "package: $(basename "$deb"), $(wc -l <"$tmp/files.txt") entries"
