#!/bin/sh
# SPDX-License-Identifier: GPL-3.0-or-later
# The run file of the browser test's scenario, recorded by a fresh copy of the desktop program,
# has the SHA-256 pinned in FOLDER/expected.sha256; the browser test checks the page's download
# against the same pin (web/tests/core_page.test.js).
# Usage: desktop_pin_test.sh ATOMSIM FOLDER
set -u
. "$(dirname "$0")/../end_to_end/program_copy.sh"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
program=$(copy_program "$1" "$work")
start_program "$program" --scenario "$2/web_run.scenario" >"$work/report" 2>&1 || {
    cat "$work/report"; echo "FAIL: the scenario did not run" >&2; exit 1; }
run_file=$(ls "$work"/ZAV/*.dat | head -n 1)
actual=$(sha256sum <"$run_file" | cut -d' ' -f1)
expected=$(cut -d' ' -f1 "$2/expected.sha256")
if [ "$actual" != "$expected" ]; then
    echo "FAIL: run file $actual, pinned $expected" >&2
    exit 1
fi
echo "web run: $actual as pinned"
