#!/bin/sh
# SPDX-License-Identifier: GPL-3.0-or-later
# The same scenario run in English and in Hungarian, each through a fresh copy of atomsim with
# both catalogues: the run files differ only in their texts (tags and numbers the same), the
# English report and messages are English, and atomeval reads the same values from both. Without
# the English catalogue an English locale records in Hungarian.
# Usage: english_run_test.sh ATOMSIM SCENARIO ATOMEVAL
set -u
atomsim=$1
scenario=$2
atomeval=$3
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
export XDG_CONFIG_HOME="$work/config"  # no language kept in the settings

failures=0
fail() {
    echo "FAIL: $*" >&2
    failures=$((failures + 1))
}

# run NAME LOCALE [CATALOGUES]: the scenario in its own copy of the program with the catalogues
# (default: both); prints the run file's path.
run() {
    bin=$work/$1
    mkdir -p "$bin"
    cp "$atomsim" "$bin/"
    for catalogue in ${3:-ZAV.ini ZAV_en.ini}; do cp "$(dirname "$atomsim")/$catalogue" "$bin/"; done
    env LC_ALL="$2" "$bin/atomsim" --scenario "$scenario" >"$bin/report" 2>"$bin/errors" ||
        fail "$1: atomsim exited with $?"
    ls "$bin"/ZAV/*.dat 2>/dev/null | head -n 1
}

english=$(run english en_US.UTF-8)
hungarian=$(run hungarian C.UTF-8)
[ -f "$english" ] || { fail "no English run file"; exit 1; }
[ -f "$hungarian" ] || { fail "no Hungarian run file"; exit 1; }
# Without its English catalogue the program keeps to Hungarian.
fallback=$(run fallback en_US.UTF-8 ZAV.ini)
cmp -s "$fallback" "$hungarian" || fail "without ZAV_en.ini the recording is not the Hungarian one"

# Texts in the language used (messages, the demand note after a time line's hour); everything
# else byte for byte the same.
for name in english hungarian; do
    eval file=\$$name
    LC_ALL=C grep -av '^&MSG&' "$file" | LC_ALL=C sed 's/^\(&IDO& .* HHH\) .*/\1/' >"$work/$name.rest"
done
cmp -s "$work/english.rest" "$work/hungarian.rest" || fail "the run files differ beyond texts"
[ "$(LC_ALL=C grep -ac '^&MSG&' "$english")" -eq "$(LC_ALL=C grep -ac '^&MSG&' "$hungarian")" ] ||
    fail "the run files have different numbers of messages"
# Windows-1250 accented letters (bytes 0x80-0xff) would be Hungarian text.
if LC_ALL=C grep -a '^&MSG&' "$english" | LC_ALL=C grep -aq "$(printf '[\200-\377]')"; then
    fail "an English message has Hungarian letters"
fi
grep -q '^box: Result | Total score =' "$work/english/report" ||
    fail "the English report has no English result box: $(tail -n 3 "$work/english/report")"
grep -q '^box: Eredmény | Összpontszám =' "$work/hungarian/report" ||
    fail "the Hungarian report has no Hungarian result box"

env LC_ALL=en_US.UTF-8 "$atomeval" --log "$english" >"$work/log" || fail "atomeval --log failed"
grep -q 'Score' "$work/log" || fail "atomeval --log printed no Score row"
# The evaluator reads the same values from either file.
for name in english hungarian; do
    eval file=\$$name
    env LC_ALL=C.UTF-8 "$atomeval" --csv "$file" -o "$work/$name.csv" || fail "atomeval --csv $name"
done
cmp -s "$work/english.csv" "$work/hungarian.csv" || fail "the evaluator reads other values in English"
# A class graded in one language counts the emergency shutdowns of runs recorded in either: the
# two runs' rows are the same but for the operator's file name.
for language in C.UTF-8 en_US.UTF-8; do
    env LC_ALL=$language "$atomeval" --grade "$english" "$hungarian" --locale c -o "$work/grades.csv" ||
        fail "atomeval --grade in $language"
    rows=$(tail -n +2 "$work/grades.csv" | cut -d, -f3-)
    [ "$(echo "$rows" | sort -u | wc -l)" -eq 1 ] ||
        fail "graded in $language, the two languages' runs differ: $rows"
    shutdowns=$(echo "$rows" | head -n 1 | cut -d, -f9)
    [ "$shutdowns" -ge 1 ] 2>/dev/null || fail "graded in $language, no emergency shutdown: $rows"
done

[ "$failures" -eq 0 ] || exit 1
echo "english run: the Hungarian recording but for its texts, read alike by the evaluator"
