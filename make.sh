#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Installs what is missing (Debian 12), configures, builds, then starts the console or runs the tests.
#   ./make.sh run     build and start atomsim
#   ./make.sh eval    build and start atomeval
#   ./make.sh test    build and run the whole test suite (ctest)
#   ./make.sh asan    build with AddressSanitizer + UBSan in build-asan/ and run the suite there
#   ./make.sh nogui   build the Qt-free libraries alone in build-nogui/ and run their tests
#   ./make.sh nogui-debug  the same as a Debug build in build-nogui-debug/: every assert runs
#   ./make.sh wasm    build the Qt-free libraries, their tests and the headless runner for
#                     WebAssembly (Emscripten) in build-wasm/ and run the tests under node
#   ./make.sh format  check that every source file is formatted as .clang-format says
#   ./make.sh web     build the console core for the browser (atomsim_web in build-wasm/) and the
#                     static web site into build-web/site/, and serve it on
#                     http://127.0.0.1:8080 (python3's http.server); --build-only builds and
#                     exits, --test builds and runs the browser tests (Debian's chromium)
#   ./make.sh install [PREFIX]  build the programs and install them into PREFIX (default
#                               /usr/local, with sudo where needed), then update its caches
#   ./make.sh package           build atomsim_VERSION_ARCH.deb here with CPack
# Each build folder is a preset of CMakePresets.json (default, asan, nogui, nogui-debug, wasm;
# package for the programs alone; fuzz for the fuzzers).
set -euo pipefail
cd "$(dirname "$0")"

packages=(cmake g++ ninja-build qt6-base-dev libjpeg-dev libasound2-dev libgtest-dev libgmock-dev
          libbenchmark-dev fonts-liberation fonts-dejavu-core qt6-translations-l10n
          desktop-file-utils poppler-utils shared-mime-info libglib2.0-bin appstream)

install_missing() {
  local missing=()
  for p in "$@"; do
    dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed' || missing+=("$p")
  done
  [ ${#missing[@]} -eq 0 ] && return 0
  echo "Installing: ${missing[*]}"
  local sudo=""
  [ "$(id -u)" -eq 0 ] || sudo="sudo"
  $sudo apt-get update -qq
  DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y --no-install-recommends "${missing[@]}"
}

# as_owner DIR COMMAND...: runs COMMAND with sudo where this user cannot write into DIR (or the
# folder it would be made in), as for a system prefix; directly otherwise.
as_owner() {
  local dir=$1
  shift
  while [ ! -e "$dir" ]; do dir=$(dirname "$dir"); done
  if [ -w "$dir" ] || [ "$(id -u)" -eq 0 ]; then "$@"; else sudo "$@"; fi
}

# build PRESET: configures the preset's folder once, then builds it.
build() {
  local preset=$1 dir=build
  [ "$preset" = default ] || dir=build-$preset
  [ -f "$dir/CMakeCache.txt" ] || cmake --preset "$preset"
  cmake --build --preset "$preset" --parallel "$(nproc)"
}

run_tests() {
  QT_QPA_PLATFORM=${QT_QPA_PLATFORM:-offscreen} ctest --preset "$1" -j "$(nproc)"
}

mode=${1:-run}
case "$mode" in
  format)
    install_missing clang-format
    git ls-files '*.cpp' '*.h' | xargs clang-format --dry-run -Werror
    echo "formatting: clean"
    exit 0
    ;;
  web)
    # The site is made by python3 from the forms, catalogues and pictures; the browser tests run
    # under node with npm's playwright-core (pinned in web/package-lock.json) driving Debian's
    # chromium: no browser is downloaded. Debian's node and npm only where no node is on PATH
    # (one from elsewhere brings its own npm, which Debian's npm would clash with).
    # The console core is the wasm preset's target atomsim_web (Debian's Emscripten).
    install_missing python3 chromium emscripten googletest
    command -v node >/dev/null || install_missing nodejs npm
    (cd web && npm ci --no-audit --no-fund --ignore-scripts)
    [ -f build-wasm/CMakeCache.txt ] || cmake --preset wasm
    cmake --build --preset wasm --target atomsim_web --parallel "$(nproc)"
    ATOM_WEB_CORE=build-wasm/bin python3 tools/web_site/build_site.py . build-web/site
    case "${2:-}" in
      --build-only) echo "site: build-web/site" ;;
      --test) node --test web/tests/ ;;
      *) exec python3 web/serve.py build-web/site 8080 ;;
    esac
    exit 0
    ;;
esac
install_missing "${packages[@]}"
case "$mode" in
  run)
    build default
    exec build/bin/atomsim "${@:2}"
    ;;
  eval)
    build default
    exec build/bin/atomeval "${@:2}"
    ;;
  test)
    build default
    run_tests default
    ;;
  asan)
    build asan
    # Leaks stay reported in every test; tests/lsan.supp lists the font cache Qt never frees.
    run_tests asan
    ;;
  nogui)
    build nogui
    run_tests nogui
    ;;
  nogui-debug)
    build nogui-debug
    run_tests nogui-debug
    ;;
  wasm)
    # Debian's Emscripten and GoogleTest's sources; Debian's node only where no node is on PATH
    # (one from elsewhere brings its own npm, which Debian's npm would clash with).
    install_missing emscripten googletest
    command -v node >/dev/null || install_missing nodejs
    build wasm
    run_tests wasm
    ;;
  install)
    # The caches of the prefix: file types, which program opens them, icons.
    install_missing shared-mime-info gtk-update-icon-cache
    prefix=${2:-/usr/local}
    build package
    as_owner "$prefix" cmake --install build-package --prefix "$prefix"
    as_owner "$prefix" update-mime-database "$prefix/share/mime"
    as_owner "$prefix" update-desktop-database -q "$prefix/share/applications"
    as_owner "$prefix" gtk-update-icon-cache -q -f -t "$prefix/share/icons/hicolor"
    ;;
  package)
    # dpkg-shlibdeps (dpkg-dev) and file find the package's dependencies from the programs.
    install_missing dpkg-dev file lintian
    # Compiled and linked as Debian builds its packages, hardened (fortify, bind now) included;
    # given each time, so a folder configured by `install` is built with them too.
    export DEB_BUILD_MAINT_OPTIONS=hardening=+all
    cmake --preset package \
      -DCMAKE_CXX_FLAGS="$(dpkg-buildflags --get CPPFLAGS) $(dpkg-buildflags --get CXXFLAGS)" \
      -DCMAKE_EXE_LINKER_FLAGS="$(dpkg-buildflags --get LDFLAGS)"
    build package
    cpack --config build-package/CPackConfig.cmake -B build-package/deb
    cp build-package/deb/atomsim_*.deb .
    ls atomsim_*.deb
    lintian -EvIL +pedantic --fail-on error,warning atomsim_*.deb
    ;;
  *)
    echo "usage: $0 run|eval|test|asan|nogui|nogui-debug|wasm|web [--build-only|--test]|format|install [PREFIX]|package" >&2
    exit 2
    ;;
esac
