#!/bin/sh
# SPDX-License-Identifier: GPL-3.0-or-later
# Byte-for-byte pin of what the console records: each scenario in the folder is run through a fresh
# copy of atomsim (or of its headless runner, native or WebAssembly) and the SHA-256 of its run
# file and of its report is compared with the list.
# A change that alters any recorded byte fails here; renew the list only for an intended change
# of the recording (tests/end_to_end/recorded_runs_test.sh ATOMSIM FOLDER --renew).
# Usage: recorded_runs_test.sh ATOMSIM FOLDER [--renew]
set -u
. "$(dirname "$0")/program_copy.sh"
atomsim=$1
folder=$2
renew=${3:-}
export LC_ALL=C
list=$folder/expected.sha256
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

actual=$work/actual
: >"$actual"
for scenario in "$folder"/*.scenario; do
    name=$(basename "$scenario" .scenario)
    bin=$work/$name
    mkdir -p "$bin"
    program=$(copy_program "$atomsim" "$bin")
    start_program "$program" --scenario "$scenario" >"$bin/report" 2>"$bin/errors"
    echo "exit $?" >>"$bin/report"
    sed -i "s#$bin/##" "$bin/report"
    run_file=$(ls "$bin"/ZAV/*.dat 2>/dev/null | head -n 1)
    printf '%s run %s\n' "$name" "$(sha256sum <"${run_file:-/dev/null}" | cut -d' ' -f1)" >>"$actual"
    printf '%s report %s\n' "$name" "$(sha256sum <"$bin/report" | cut -d' ' -f1)" >>"$actual"
done

if [ "$renew" = --renew ]; then
    cp "$actual" "$list"
    echo "renewed $list"
    exit 0
fi
if ! diff "$list" "$actual"; then
    echo "FAIL: the recording changed (lines above: < expected, > now)" >&2
    exit 1
fi
echo "recorded runs: $(wc -l <"$actual") hashes as pinned"
