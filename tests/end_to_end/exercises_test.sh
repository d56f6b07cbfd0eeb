#!/bin/sh
# SPDX-License-Identifier: GPL-3.0-or-later
# Runs each exercise scenario through a fresh copy of the console, from the folder of the shipped
# exercises, and compares the tagged lines of its run file's end block (penalty points, energy,
# score, objectives) with the scenario's "# expect " lines (in order): no penalty line where none
# is expected, and the energy of the exercise alone.
# Usage: exercises_test.sh ATOMSIM EXERCISE_FOLDER SCENARIO_FOLDER
set -u
. "$(dirname "$0")/program_copy.sh"
atomsim=$1
exercises=$2
scenarios=$3
export LC_ALL=C
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

failures=0
for scenario in "$scenarios"/*.scenario; do
    name=$(basename "$scenario" .scenario)
    bin=$work/$name
    mkdir -p "$bin"
    program=$(copy_program "$atomsim" "$bin")
    (cd "$exercises" && start_program "$program" --scenario "$scenario") >"$bin/report" 2>"$bin/errors"
    status=$?
    if [ "$status" -ne 0 ]; then
        echo "FAIL: $name: atomsim exited with $status: $(cat "$bin/errors")" >&2
        failures=$((failures + 1))
        continue
    fi
    run_file=$(sed -n 's/^run file: //p' "$bin/report")
    sed -n 's/^# expect //p' "$scenario" >"$bin/expected"
    # The end block: the tagged lines after the last tick record's last readout (&GWS&).
    tr -d '\r' <"$run_file" |
        awk '/^&GWS& / { n = 0; next } /^&/ { block[++n] = $0 } END { for (i = 1; i <= n; i++) print block[i] }' \
            >"$bin/actual"
    if ! diff "$bin/expected" "$bin/actual" >&2; then
        echo "FAIL: $name: objectives differ (< expected, > recorded)" >&2
        failures=$((failures + 1))
    fi
done
[ "$failures" -eq 0 ] || exit 1
echo "exercise scenarios: all objectives as expected"
