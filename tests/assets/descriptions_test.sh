#!/bin/sh
# SPDX-License-Identifier: GPL-3.0-or-later
# The shipped description files must be what the description tool builds from its sources: an
# edit made to one side only (a file or its source) fails here.
# Usage: descriptions_test.sh PYTHON MAKE_RTF ASSETS
set -u
python=$1
make_rtf=$2
assets=$3

out=$(mktemp -d)
trap 'rm -rf "$out"' EXIT

"$python" "$make_rtf" "$out" || { echo "FAIL: $make_rtf exited with $?" >&2; exit 1; }

failures=0
count=0
for built in "$out"/*; do
    name=$(basename "$built")
    count=$((count + 1))
    if ! cmp -s "$built" "$assets/$name"; then
        echo "FAIL: $name differs from what its source builds" >&2
        failures=$((failures + 1))
    fi
done
[ "$count" -eq 18 ] || { echo "FAIL: $count files built, 18 expected" >&2; failures=$((failures + 1)); }
[ "$failures" -eq 0 ]
