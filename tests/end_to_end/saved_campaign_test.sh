#!/bin/sh
# SPDX-License-Identifier: GPL-3.0-or-later
# A campaign over two scenarios in one folder: lesson1 saves a snapshot and closes, lesson2 loads
# it and continues the run file. The SHA-256 of both reports, of the snapshot after each lesson
# (without its time of saving) and of the run file are compared with the pinned list; the native console, its headless runner
# and the WebAssembly runner must all give these bytes.
# Usage: saved_campaign_test.sh PROGRAM FOLDER [--renew]
set -u
. "$(dirname "$0")/program_copy.sh"
program=$1
folder=$2
renew=${3:-}
export LC_ALL=C
list=$folder/expected.sha256
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

copy=$(copy_program "$program" "$work")
actual=$work/actual
: >"$actual"
for lesson in lesson1 lesson2; do
    start_program "$copy" --scenario "$folder/$lesson.scenario" >"$work/$lesson.report" 2>"$work/errors"
    echo "exit $?" >>"$work/$lesson.report"
    sed -i "s#$work/##" "$work/$lesson.report"
    printf '%s report %s\n' "$lesson" "$(sha256sum <"$work/$lesson.report" | cut -d' ' -f1)" >>"$actual"
    # All of the snapshot but the wall-clock time of the save.
    printf '%s snapshot %s\n' "$lesson" \
        "$(grep -v '^Saved = ' "$work/ZAV/campaign.sav" | sha256sum | cut -d' ' -f1)" >>"$actual"
done
run_file=$(ls "$work"/ZAV/*.dat 2>/dev/null | head -n 1)
printf 'campaign run %s\n' "$(sha256sum <"${run_file:-/dev/null}" | cut -d' ' -f1)" >>"$actual"
printf 'campaign run files %s\n' "$(ls "$work"/ZAV/*.dat 2>/dev/null | wc -l)" >>"$actual"

if [ "$renew" = --renew ]; then
    cp "$actual" "$list"
    echo "renewed $list"
    exit 0
fi
if ! diff "$list" "$actual"; then
    echo "FAIL: the campaign's bytes changed (lines above: < expected, > now)" >&2
    exit 1
fi
echo "saved campaign: $(wc -l <"$actual") lines as pinned"
