#!/bin/sh
# SPDX-License-Identifier: GPL-3.0-or-later
# Installs the build into a temporary prefix and uses it like a desktop program: the layout, a
# recorded run from the read-only installation landing in the user's data folder and read back by
# the installed evaluator, a portable copy in a read-only folder doing the same for a user who
# cannot write there, the desktop entries and the run-file type.
# Usage: install_test.sh CMAKE BUILD_DIR SCENARIO
set -u
cmake=$1
build=$2
scenario=$3
export LC_ALL=C
unset XDG_DATA_HOME

failures=0
fail() {
    echo "FAIL: $*" >&2
    failures=$((failures + 1))
}
note() { echo "$*"; }

tmp=$(mktemp -d)
cleanup() {
    chmod -R u+w "$tmp" 2>/dev/null
    rm -rf "$tmp"
}
trap cleanup EXIT
chmod 755 "$tmp"  # another user runs programs from here below
prefix=$tmp/prefix

"$cmake" --install "$build" --prefix "$prefix" >"$tmp/install.log" 2>&1 ||
    { cat "$tmp/install.log" >&2; fail "cmake --install failed"; exit 1; }

# The layout.
for f in bin/atomsim bin/atomeval \
    share/atomsim/ZAV.ini share/atomsim/ZAV_0.rtf share/atomsim/ZAV_8.rtf \
    share/atomsim/Start.Wav share/atomsim/Utalap.wav share/atomsim/Mus.wav \
    share/applications/atomsim.desktop share/applications/atomeval.desktop \
    share/icons/hicolor/scalable/apps/atomsim.svg share/icons/hicolor/scalable/apps/atomeval.svg \
    share/mime/packages/atomsim.xml \
    share/man/man1/atomsim.1.gz share/man/man1/atomeval.1.gz \
    share/doc/atomsim/copyright share/doc/atomsim/changelog.gz; do
    [ -f "$prefix/$f" ] || fail "not installed: $f"
done
[ -x "$prefix/bin/atomsim" ] && [ -x "$prefix/bin/atomeval" ] || fail "programs not executable"
[ ! -e "$prefix/bin/ZAV.ini" ] || fail "the catalogue is installed beside the programs"

# run_scenario LABEL PROGRAM HOME [USER]: runs the scenario as USER (default: this user) with
# HOME set and XDG_DATA_HOME unset; sets run_file to the file it reports.
run_scenario() {
    label=$1 program=$2 home=$3 user=${4:-}
    cp "$scenario" "$tmp/scenario.txt"
    if [ -n "$user" ]; then
        setpriv --reuid="$user" --regid="$(id -g "$user")" --clear-groups \
            env HOME="$home" "$program" --scenario "$tmp/scenario.txt" >"$tmp/out.txt" 2>"$tmp/err.txt"
    else
        env HOME="$home" "$program" --scenario "$tmp/scenario.txt" >"$tmp/out.txt" 2>"$tmp/err.txt"
    fi
    status=$?
    [ "$status" -eq 0 ] || fail "$label: atomsim exited with $status: $(cat "$tmp/err.txt")"
    run_file=$(sed -n 's/^run file: //p' "$tmp/out.txt")
}

# The installation read-only, as a package manager leaves it.
chmod -R a-w "$prefix"
home=$tmp/home
mkdir "$home"
run_scenario installed "$prefix/bin/atomsim" "$home"
case "$run_file" in
"$home/.local/share/atomsim/ZAV/"*_zav001.dat) ;;
*) fail "installed: run file '$run_file', not in $home/.local/share/atomsim/ZAV/" ;;
esac
[ -f "$run_file" ] || fail "installed: no run file at '$run_file'"
[ ! -e "$prefix/bin/ZAV" ] || fail "installed: a data folder appeared beside the program"
"$prefix/bin/atomeval" --log "$run_file" >"$tmp/log.txt" 2>&1 ||
    fail "installed atomeval --log failed: $(tail -n 3 "$tmp/log.txt")"
# The score row: its name, then the same name, ":" and the score (in the chosen language).
awk -F '\t' '$1 != "" && index($2, $1 ":") == 1 { found = 1 } END { exit !found }' "$tmp/log.txt" ||
    fail "installed atomeval --log printed no score row"
env HOME="$home" "$prefix/bin/atomsim" --help | grep -q "$home/.local/share/atomsim/ZAV/" ||
    fail "atomsim --help does not name the data folder"
env HOME="$home" "$prefix/bin/atomeval" --help | grep -q "$home/.local/share/atomsim/ZAV/" ||
    fail "atomeval --help does not name the data folder"

# A portable copy (the programs and their files in one folder) keeps ZAV beside itself ...
portable=$tmp/portable
mkdir "$portable"
cp -r "$prefix/bin/atomsim" "$prefix"/share/atomsim/* "$portable/"
run_scenario portable "$portable/atomsim" "$home"
[ "$run_file" = "$portable/ZAV/Bem_zav001.dat" ] || fail "portable: run file '$run_file'"

# ... unless its folder is read-only for the user who runs it. root writes anywhere, so another
# user runs it then (setpriv and the user nobody); without one this part is skipped.
chmod -R a-w "$portable"
user=
if [ "$(id -u)" -eq 0 ]; then
    if command -v setpriv >/dev/null 2>&1 && id nobody >/dev/null 2>&1; then user=nobody; fi
fi
if [ "$(id -u)" -ne 0 ] || [ -n "$user" ]; then
    other=$tmp/other_home
    mkdir "$other"
    [ -z "$user" ] || chown "$user" "$other"
    run_scenario "read-only portable" "$portable/atomsim" "$other" "$user"
    case "$run_file" in
    "$other/.local/share/atomsim/ZAV/"*_zav001.dat) ;;
    *) fail "read-only portable: run file '$run_file', not in $other/.local/share/atomsim/ZAV/" ;;
    esac
    [ -f "$run_file" ] || fail "read-only portable: no run file"
    [ ! -e "$portable/ZAV/Bem_zav002.dat" ] || fail "read-only portable: written beside the program"
else
    note "skipped: a read-only folder as another user (running as root without setpriv or nobody)"
fi

# The desktop entries and the run-file type.
if command -v desktop-file-validate >/dev/null 2>&1; then
    for entry in atomsim atomeval; do
        desktop-file-validate "$prefix/share/applications/$entry.desktop" >"$tmp/validate.txt" 2>&1 ||
            fail "$entry.desktop: $(cat "$tmp/validate.txt")"
    done
else
    note "skipped: desktop-file-validate is not installed (package desktop-file-utils)"
fi
grep -q '^MimeType=application/x-atomsim-run;' "$prefix/share/applications/atomeval.desktop" ||
    fail "atomeval.desktop does not open run files"
if command -v update-mime-database >/dev/null 2>&1; then
    mime=$tmp/mime
    mkdir -p "$mime/packages"
    cp "$prefix/share/mime/packages/atomsim.xml" "$mime/packages/"
    update-mime-database "$mime" >"$tmp/mime.txt" 2>&1 || fail "update-mime-database: $(cat "$tmp/mime.txt")"
    grep -q '#~~~ZAV-II~~~#' "$mime/magic" 2>/dev/null || fail "the run-file type has no header magic"
    [ -f "$mime/application/x-atomsim-run.xml" ] || fail "the run-file type is not defined"
else
    note "skipped: update-mime-database is not installed (package shared-mime-info)"
fi

if [ "$failures" -gt 0 ]; then
    exit 1
fi
echo "install: layout, read-only installation and portable copies, desktop entries: all fine"
