#!/bin/sh
# SPDX-License-Identifier: GPL-3.0-or-later
# Runs the demonstration scenario through the built console and checks the run file it writes,
# then, when the evaluator is given, reads that file back with it.
# Usage: cold_start_test.sh ATOMSIM SCENARIO [ATOMEVAL]
set -u
atomsim=$1
scenario=$2
atomeval=${3:-}
export LC_ALL=C

failures=0
fail() {
    echo "FAIL: $*" >&2
    failures=$((failures + 1))
}

out=$(mktemp)
run_file=
cleanup() {
    rm -f "$out"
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

# Header, the operator's name in Windows-1250, CR LF on every line.
header=$(head -n 1 "$run_file" | tr -d '\r')
[ "$header" = "#~~~ZAV-II~~~#" ] || fail "header line is '$header'"
name=$(sed -n 2p "$run_file" | tr -d '\r')
[ "$name" = "$(printf 'Bemutat\363 fut\341s')" ] || fail "name line is not the identifier in Windows-1250"
awk '!/\r$/ { bad++ } END { exit bad > 0 }' "$run_file" || fail "a line does not end in CR LF"

# One tick record per tick, plus the refresh that follows Stop after a Start.
ticks=$(awk '$1 == "tick" { n += (NF > 1 ? $2 : 1) } END { print n + 0 }' "$scenario")
expected=$((ticks + 1))
records=$(grep -c '^&--------------------------------------&' "$run_file")
[ "$records" -eq "$expected" ] || fail "$records tick records, expected $expected"
# Every record is complete: its time line and all 28 value lines.
for tag in IDO Co Bo Ur Xe WW PV PG T1 T2 DT Q1 RR FL T3 T4 SG SV1 SV2 Q2 T5 T6 V3 Q3 G1 G2 EL HAT GWS; do
    count=$(grep -c "^&$tag& " "$run_file")
    [ "$count" -eq "$records" ] || fail "$count '&$tag&' lines in $records records"
done

# The unit reaches nominal electric power.
peak=$(tr -d '\r' <"$run_file" | awk '/^&EL& / { v = $2 + 0; if (v > max) max = v } END { print max + 0 }')
awk -v p="$peak" 'BEGIN { exit !(p >= 440) }' || fail "peak electric power $peak MW, expected at least 440"

# The end block closes the file: energy line, then a positive score as the last line.
last=$(tail -n 1 "$run_file" | tr -d '\r')
case "$last" in
"&SCO& "*) score=${last#"&SCO& "} ;;
*) score= ; fail "last line is '$last', not the score line" ;;
esac
grep -q '^&SCW& ' "$run_file" || fail "no energy line"
# Shut down safely: no warning line between the last record and the penalty lines.
tr -d '\r' <"$run_file" | awk '/^&GWS& / { end = NR } { line[NR] = $0 }
    END { for (i = end + 1; i <= NR; i++) if (substr(line[i], 1, 1) != "&") exit 1 }' ||
    fail "the run ended without a safe shutdown"
if [ -n "$score" ]; then
    [ "$score" -gt 0 ] 2>/dev/null || fail "score '$score' is not positive"
fi

if [ -n "$atomeval" ]; then
    "$atomeval" --log "$run_file" >"$out"
    status=$?
    [ "$status" -eq 0 ] || fail "atomeval --log exited with $status"
    # The score row's right cell: its name in the chosen language, ":" and the score.
    grep -q ":${score:-x}\$" "$out" || fail "atomeval --log printed no score row"
fi

if [ "$failures" -gt 0 ]; then
    kept=${TMPDIR:-/tmp}/cold_start_failed.dat
    cp "$run_file" "$kept" && echo "run file kept for inspection: $kept" >&2
    exit 1
fi
echo "cold start: $records tick records, peak $peak MW electric, score $score"
