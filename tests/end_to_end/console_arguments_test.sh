#!/bin/sh
# SPDX-License-Identifier: GPL-3.0-or-later
# atomsim's arguments before any window: the help and the version create no data folder, and an
# unknown option or argument ends with the usage text and status 2, creating nothing either.
# Usage: console_arguments_test.sh ATOMSIM CATALOGUE
set -u
atomsim=$1
catalogue=$2
unset DISPLAY WAYLAND_DISPLAY QT_QPA_PLATFORM

failures=0
fail() {
    echo "FAIL: $*" >&2
    failures=$((failures + 1))
}
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT
# A portable copy: its data folder is ZAV beside it.
cp "$atomsim" "$tmp/atomsim"
cp "$catalogue" "$tmp/ZAV.ini"

# expect STATUS NAME ARGS...
expect() {
    want=$1 name=$2
    shift 2
    env HOME="$tmp/home" XDG_DATA_HOME="$tmp/xdg" "$tmp/atomsim" "$@" \
        >"$tmp/$name.out" 2>"$tmp/$name.err"
    got=$?
    [ "$got" -eq "$want" ] || fail "$name: status $got, expected $want"
    [ -e "$tmp/ZAV" ] && fail "$name: the data folder was created"
    rm -rf "$tmp/ZAV"
}

expect 0 help --help
grep -q "Usage:" "$tmp/help.out" || fail "help: no usage text"
grep -q "FILE.sav" "$tmp/help.out" || fail "help: the snapshot argument is not named"
expect 0 version --version
expect 2 bad_option --no-such-option
grep -q "Usage:" "$tmp/bad_option.err" || fail "bad_option: no usage text"
expect 2 stray_argument notes.txt
grep -q "unknown argument notes.txt" "$tmp/stray_argument.err" || fail "stray_argument: not named"
expect 2 two_files a.gyak b.sav
expect 2 missing_scenario --scenario

[ "$failures" -eq 0 ] || exit 1
echo "console arguments: all checks passed"
