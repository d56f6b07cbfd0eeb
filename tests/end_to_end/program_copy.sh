# SPDX-License-Identifier: GPL-3.0-or-later
# Sourced by the end-to-end scripts. PROGRAM is the console or its headless runner: a native
# program, or the WebAssembly runner's loader NAME.js, which node runs with NAME.wasm beside it.

# copy_program PROGRAM FOLDER: a fresh copy of the program and its catalogue in FOLDER; prints
# the copy's path.
copy_program() {
    cp "$1" "$(dirname "$1")/ZAV.ini" "$2/"
    case "$1" in *.js) cp "${1%.js}.wasm" "$2/" ;; esac
    echo "$2/$(basename "$1")"
}

# start_program COPY ARGUMENTS...
start_program() {
    case "$1" in
        *.js) node "$@" ;;
        *) "$@" ;;
    esac
}
