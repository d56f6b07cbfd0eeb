#!/bin/sh
# SPDX-License-Identifier: GPL-3.0-or-later
# Every source, build and script file of the tree says its licence in its first lines, and the
# tree carries the licence's text. Skipped outside a git checkout.
set -u
cd "$1" || exit 1
git rev-parse --is-inside-work-tree >/dev/null 2>&1 || exit 77
grep -q "GNU GENERAL PUBLIC LICENSE" LICENSE || { echo "LICENSE lacks the licence's text"; exit 1; }
missing=$(git ls-files '*.cpp' '*.h' '*.sh' '*.py' '*.cmake' '*.js' 'CMakeLists.txt' '*/CMakeLists.txt' \
              make.sh .ci/run |
  while read -r f; do
    [ -f "$f" ] || continue
    head -n 3 "$f" | grep -q 'SPDX-License-Identifier: GPL-3.0-or-later' || echo "$f"
  done)
if [ -n "$missing" ]; then
  echo "files without the SPDX line:"
  echo "$missing"
  exit 1
fi
echo "every file names its licence"
