#!/bin/sh
# SPDX-License-Identifier: GPL-3.0-or-later
# The evaluator's command-line modes on a machine without a display: wrong arguments get the usage
# text and status 2 (the toolkit used to abort before reading them), and the modes that write
# files need no display and print nothing of the toolkit's on the standard error.
# Usage: no_display_test.sh ATOMEVAL RUN_FILE
set -u
atomeval=$1
run_file=$2
unset DISPLAY WAYLAND_DISPLAY QT_QPA_PLATFORM

failures=0
fail() {
    echo "FAIL: $*" >&2
    failures=$((failures + 1))
}
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT

# expect STATUS NAME ARGS...: runs atomeval, checks the status and keeps its output in $tmp/NAME.
expect() {
    want=$1 name=$2
    shift 2
    "$atomeval" "$@" >"$tmp/$name.out" 2>"$tmp/$name.err"
    got=$?
    [ "$got" -eq "$want" ] || fail "$name: status $got, expected $want"
}

expect 2 bad_option --no-such-option
grep -q "Usage:" "$tmp/bad_option.out" "$tmp/bad_option.err" || fail "bad_option: no usage text"
expect 2 missing_file --log
grep -q "Usage:" "$tmp/missing_file.out" "$tmp/missing_file.err" || fail "missing_file: no usage text"

for mode in log csv grade png; do
    case $mode in
        log) expect 0 log --log "$run_file" ;;
        csv) expect 0 csv --csv "$run_file" -o "$tmp/out.csv" ;;
        grade) expect 0 grade --grade "$run_file" -o "$tmp/grades.csv" ;;
        png) expect 0 png --png WW "$run_file" "$tmp/ww.png" ;;
    esac
    [ -s "$tmp/$mode.err" ] && fail "$mode: wrote on the standard error: $(head -c 300 "$tmp/$mode.err")"
done
[ -s "$tmp/out.csv" ] || fail "csv: no file"
[ -s "$tmp/grades.csv" ] || fail "grade: no file"
[ -s "$tmp/ww.png" ] || fail "png: no picture"

[ "$failures" -eq 0 ] || exit 1
echo "no display: usage on wrong arguments, every command-line mode works"
