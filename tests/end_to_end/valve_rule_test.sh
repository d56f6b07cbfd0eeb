#!/bin/sh
# SPDX-License-Identifier: GPL-3.0-or-later
# The description's rule for the turbine valves, followed to the letter from the cold start to
# nominal power, must earn no penalty point: the old rule left the steam above its limit on the way.
# Usage: valve_rule_test.sh ATOMSIM SCENARIO
set -u
atomsim=$1
scenario=$2
export LC_ALL=C

failures=0
fail() {
    echo "FAIL: $*" >&2
    failures=$((failures + 1))
}

out=$(mktemp)
text=$(mktemp)
run_file=
cleanup() {
    rm -f "$out" "$text"
    if [ -n "$run_file" ]; then rm -f "$run_file"; fi
}
trap cleanup EXIT

"$atomsim" --scenario "$scenario" >"$out"
status=$?
[ "$status" -eq 0 ] || fail "atomsim exited with $status"

run_file=$(sed -n 's/^run file: //p' "$out")
if [ -z "$run_file" ] || [ "$run_file" = none ] || [ ! -f "$run_file" ]; then
    fail "no run file reported (output: $(tail -n 3 "$out"))"
    exit 1
fi
tr -d '\r' <"$run_file" >"$text"

# Nominal power reached: the thermal power at 1300 MW or more, the generators at 440 MW together.
peak() { awk -v tag="^&$1& " '$0 ~ tag { v = $2 + 0; if (v > max) max = v } END { print max + 0 }' "$text"; }
thermal=$(peak WW)
electric=$(peak EL)
awk -v p="$thermal" 'BEGIN { exit !(p >= 1300) }' || fail "peak thermal power $thermal MW, expected 1300"
awk -v p="$electric" 'BEGIN { exit !(p >= 440) }' || fail "peak electric power $electric MW, expected 440"

# The end block: not one penalty line, and the score is the whole energy.
penalties=$(grep -E '^&H(WO|XE|T1|T2|DT|PG|T3|T4|Q2|T6|Q3|G1|G2|EL)& ' "$text")
[ -z "$penalties" ] || fail "penalty lines in the end block: $(echo "$penalties" | tr '\n' ' ')"
energy=$(sed -n 's/^&SCW& //p' "$text")
score=$(sed -n 's/^&SCO& //p' "$text")
[ -n "$energy" ] || fail "no energy line"
[ -n "$score" ] && [ "$score" = "$energy" ] || fail "score '$score' is not the energy '$energy'"

if [ "$failures" -gt 0 ]; then
    kept=${TMPDIR:-/tmp}/valve_rule_failed.dat
    cp "$run_file" "$kept" && echo "run file kept for inspection: $kept" >&2
    exit 1
fi
echo "valve rule: peak $thermal MW thermal, $electric MW electric, no penalty, score $score"
