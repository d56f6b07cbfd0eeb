#!/bin/sh
# SPDX-License-Identifier: GPL-3.0-or-later
# Runs one test file of web/tests under node's test runner; exit 77 (skipped) where node is
# missing or, for the browser tests (--browser), chromium or playwright-core.
#   run_test.sh [--browser] FILE
set -u
browser=no
[ "$1" = "--browser" ] && { browser=yes; shift; }
here=$(dirname "$0")
command -v node >/dev/null || { echo "skipped: no node"; exit 77; }
if [ $browser = yes ]; then
  [ -x "${ATOM_CHROMIUM:-/usr/bin/chromium}" ] || { echo "skipped: no chromium"; exit 77; }
  [ -d "$here/../node_modules/playwright-core" ] || {
    echo "skipped: playwright-core not installed (./make.sh web, or npm ci in web/)"; exit 77; }
fi
exec node --test "$1"
