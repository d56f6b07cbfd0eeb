#!/bin/sh
# SPDX-License-Identifier: GPL-3.0-or-later
# Installs the build into a temporary prefix and checks it as a desktop sees it: the file types
# of a run file, an exercise and a snapshot (and that other programs' .sav files keep theirs),
# which program opens each, the desktop entries and AppStream metadata without a remark, the
# icons at every size, and manual pages that keep their letters in a C locale.
# Exits 77 (skipped) without shared-mime-info and GLib's gio (packages shared-mime-info,
# libglib2.0-bin; `./make.sh test` installs them); the other checks are skipped one by one
# without their tools.
# Usage: desktop_test.sh CMAKE BUILD_DIR RUN_FILE
set -u
cmake=$1
build=$2
run_sample=$3
export LC_ALL=C
for tool in update-mime-database gio; do
    command -v "$tool" >/dev/null 2>&1 || { echo "skipped: $tool is not installed"; exit 77; }
done

failures=0
fail() {
    echo "FAIL: $*" >&2
    failures=$((failures + 1))
}
note() { echo "$*"; }

tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT
prefix=$tmp/prefix
"$cmake" --install "$build" --prefix "$prefix" >"$tmp/install.log" 2>&1 ||
    { cat "$tmp/install.log" >&2; echo "FAIL: cmake --install failed" >&2; exit 1; }
share=$prefix/share

# The prefix's types and applications in front of the system's, as a user of the prefix has them;
# the system's own types stay, so other programs' .sav files meet theirs.
update-mime-database "$share/mime" >"$tmp/mime.txt" 2>&1 ||
    fail "update-mime-database: $(cat "$tmp/mime.txt")"
if command -v update-desktop-database >/dev/null 2>&1; then
    update-desktop-database "$share/applications" || fail "update-desktop-database failed"
fi
export XDG_DATA_DIRS="$share:/usr/local/share:/usr/share"
export PATH="$prefix/bin:$PATH"  # the desktop offers only programs it finds
export XDG_DATA_HOME="$tmp/data" XDG_CONFIG_HOME="$tmp/config"

mkdir "$tmp/files"
cp "$run_sample" "$tmp/files/Bem_zav001.dat"
cp "$share/atomsim/exercises/hutoviz.gyak" "$share/atomsim/exercises/teljes_teljesitmeny.sav" \
    "$tmp/files/"
printf 'high score 1200\nlevel 3\n' >"$tmp/files/game.sav"   # another program's text .sav
printf '$FL2@(#) SPSS DATA FILE\n' >"$tmp/files/survey.sav"   # a statistics package's .sav

type_of() { gio info -a standard::content-type "$1" 2>/dev/null | sed -n 's/^ *standard::content-type: //p'; }
while read -r file expected; do
    got=$(type_of "$tmp/files/$file")
    [ "$got" = "$expected" ] || fail "$file: type '$got', expected $expected"
done <<TABLE
Bem_zav001.dat application/x-atomsim-run
hutoviz.gyak application/x-atomsim-exercise
teljes_teljesitmeny.sav application/x-atomsim-snapshot
TABLE
for file in game.sav survey.sav; do
    case "$(type_of "$tmp/files/$file")" in
    application/x-atomsim-*) fail "$file, not a snapshot, is taken for one" ;;
    esac
done

# Which program opens each type.
while read -r type entry; do
    gio mime "$type" >"$tmp/apps.txt" 2>&1
    grep -q "$entry" "$tmp/apps.txt" || fail "$type is not opened by $entry: $(cat "$tmp/apps.txt")"
done <<TABLE
application/x-atomsim-run atomeval.desktop
application/x-atomsim-exercise atomsim.desktop
application/x-atomsim-snapshot atomsim.desktop
TABLE

# Desktop entries and AppStream metadata: not a single remark, hints and infos included.
if command -v desktop-file-validate >/dev/null 2>&1; then
    for entry in "$share"/applications/*.desktop; do
        out=$(desktop-file-validate "$entry" 2>&1)
        [ -z "$out" ] || fail "$(basename "$entry"): $out"
    done
else
    note "skipped: desktop-file-validate is not installed (package desktop-file-utils)"
fi
if command -v appstreamcli >/dev/null 2>&1; then
    set -- "$share"/metainfo/*.metainfo.xml
    [ $# -eq 2 ] && [ -f "$1" ] || fail "not two AppStream files: $*"
    for info in "$@"; do
        appstreamcli validate --pedantic --no-net "$info" >"$tmp/as.txt" 2>&1 ||
            fail "$(basename "$info"): $(cat "$tmp/as.txt")"
        grep -q '^[EWIP]:' "$tmp/as.txt" && fail "$(basename "$info"): $(cat "$tmp/as.txt")"
        grep -q "<launchable type=\"desktop-id\">$(sed -n 's|.*<binary>\(.*\)</binary>.*|\1|p' "$info").desktop<" "$info" ||
            fail "$(basename "$info") launches no installed desktop entry"
    done
else
    note "skipped: appstreamcli is not installed (package appstream)"
fi

# Icons: the SVG and a PNG at every size the desktop asks for, each of its own size.
for program in atomsim atomeval; do
    [ -f "$share/icons/hicolor/scalable/apps/$program.svg" ] || fail "no $program.svg"
    for size in 16 22 24 32 48 64 128 256; do
        png=$share/icons/hicolor/${size}x$size/apps/$program.png
        if [ ! -f "$png" ]; then
            fail "no ${size}x$size $program.png"
            continue
        fi
        # The PNG header's width and height, big-endian at bytes 16 and 20.
        dims=$(od -An -tu1 -j16 -N8 "$png" | awk '{ print $3 * 256 + $4 "x" $7 * 256 + $8 }')
        [ "$dims" = "${size}x$size" ] || fail "$program.png in ${size}x$size is $dims"
    done
done

# The installed README's documents and pictures are where it says.
doc=$share/doc/atomsim
[ -f "$doc/README.md" ] || fail "no README.md in share/doc/atomsim"
for path in $(grep -o '](docs/[^)]*)' "$doc/README.md" | sed 's/^](//; s/)$//'); do
    [ -e "$doc/$path" ] || fail "README.md links $path, not installed in share/doc/atomsim"
done
grep -q 'assets/exercises' "$doc/docs/exercises.md" &&
    fail "the installed docs/exercises.md names the source tree's assets/exercises/"
grep -q "$share/atomsim/exercises/" "$doc/docs/exercises.md" ||
    fail "the installed docs/exercises.md does not name the installed exercises"

# Manual pages in a C locale: letters without an ASCII form fall back to their base letter.
if command -v man >/dev/null 2>&1; then
    man -l "$share/man/man1/atomsim.1.gz" 2>/dev/null >"$tmp/man.txt"
    grep -q 'Folytatas  *mentesbol' "$tmp/man.txt" ||
        fail "atomsim(1) in a C locale: $(grep 'Folytat' "$tmp/man.txt" | head -n 1)"
else
    note "skipped: man is not installed"
fi

[ "$failures" -eq 0 ] || exit 1
echo "desktop: file types, their programs, entries, metadata, icons and manual pages: all fine"
