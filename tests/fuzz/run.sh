#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Runs one fuzzer with the project's limits:
#   tests/fuzz/run.sh BUILD_DIR TARGET SECONDS [WORK_DIR [more libFuzzer flags...]]
# New inputs go to WORK_DIR/corpus/TARGET (the seeds in tests/data/fuzz/TARGET stay untouched),
# crashes to WORK_DIR/artifacts/, the fuzzing log to WORK_DIR/logs/TARGET/fuzz-0.log (with -jobs
# libFuzzer writes it into the current folder, so each target runs in its own).
set -euo pipefail
here="$(cd "$(dirname "$0")" && pwd)"
build=$(realpath "$1") target=$2 seconds=$3 work=${4:-$build/fuzz-work}
shift $(($# < 4 ? $# : 4))
mkdir -p "$work/corpus/$target" "$work/artifacts" "$work/logs/$target"
work=$(realpath "$work")
cd "$work/logs/$target"
dict=()
case "$target" in
  fuzz_rtf) dict=(-dict="$here/rtf.dict") ;;
  fuzz_scenario) dict=(-dict="$here/scenario.dict") ;;
  fuzz_snapshot) dict=(-dict="$here/snapshot.dict") ;;
  fuzz_exercise) dict=(-dict="$here/exercise.dict") ;;
esac
exec "$build/bin/$target" "$work/corpus/$target" "$here/../data/fuzz/$target" "${dict[@]}" \
  -max_total_time="$seconds" -max_len=65536 -timeout=5 -rss_limit_mb=2048 -jobs=1 -workers=1 \
  -artifact_prefix="$work/artifacts/$target-" -print_final_stats=1 "$@"
