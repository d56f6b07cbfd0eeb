#!/bin/sh
# SPDX-License-Identifier: GPL-3.0-or-later
# PlantStep and the 7 200-tick campaign natively and in WebAssembly under node, one after the
# other, with the ratio of the two and the size of the headless runner's .wasm.
# Goals: PlantStep within 2x of native; the .wasm at most 1 MB.
# Usage: bench/node_compare.sh [NATIVE_BUILD [WASM_BUILD]]   (default build and build-wasm)
set -eu
native=${1:-build}/bin/node_compare_bench
wasm=${2:-build-wasm}/bin/node_compare_bench.js
echo "native:"
"$native" | tee /tmp/node_compare_native.$$
echo "WebAssembly (node $(node --version)):"
node "$wasm" | tee /tmp/node_compare_wasm.$$
step() { sed -n 's/^PlantStep full power: \([0-9.]*\) ns$/\1/p' "$1"; }
campaign() { sed -n 's/^campaign 7200 ticks: \([0-9.]*\) ms$/\1/p' "$1"; }
awk -v n="$(step /tmp/node_compare_native.$$)" -v w="$(step /tmp/node_compare_wasm.$$)" \
    'BEGIN { printf "PlantStep WebAssembly / native: %.2f (goal <= 2)\n", w / n }'
awk -v n="$(campaign /tmp/node_compare_native.$$)" -v w="$(campaign /tmp/node_compare_wasm.$$)" \
    'BEGIN { printf "campaign WebAssembly / native: %.2f\n", w / n }'
rm -f /tmp/node_compare_native.$$ /tmp/node_compare_wasm.$$
size=$(wc -c <"${2:-build-wasm}/bin/atomsim-headless.wasm")
echo "atomsim-headless.wasm: $size bytes (goal <= 1048576)"
