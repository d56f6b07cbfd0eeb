#!/usr/bin/env bash
# Installs what is missing (Debian 12), configures, builds, then starts the console or runs the tests.
#   ./make.sh run     build and start atomsim
#   ./make.sh eval    build and start atomeval
#   ./make.sh test    build and run the whole test suite (ctest)
#   ./make.sh asan    build with AddressSanitizer + UBSan in build-asan/ and run the suite there
set -euo pipefail
cd "$(dirname "$0")"

packages=(cmake g++ ninja-build qt6-base-dev libjpeg-dev libasound2-dev libgtest-dev libgmock-dev
          libbenchmark-dev fonts-liberation fonts-dejavu-core)

install_missing() {
  local missing=()
  for p in "${packages[@]}"; do
    dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed' || missing+=("$p")
  done
  [ ${#missing[@]} -eq 0 ] && return 0
  echo "Installing: ${missing[*]}"
  local sudo=""
  [ "$(id -u)" -eq 0 ] || sudo="sudo"
  $sudo apt-get update -qq
  DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y --no-install-recommends "${missing[@]}"
}

build() {
  local dir=$1; shift
  if [ ! -f "$dir/CMakeCache.txt" ]; then
    cmake -S . -B "$dir" -G Ninja -DCMAKE_BUILD_TYPE=Release "$@"
  fi
  cmake --build "$dir" --parallel "$(nproc)"
}

mode=${1:-run}
install_missing
case "$mode" in
  run)
    build build
    exec build/bin/atomsim "${@:2}"
    ;;
  eval)
    build build
    exec build/bin/atomeval "${@:2}"
    ;;
  test)
    build build
    QT_QPA_PLATFORM=${QT_QPA_PLATFORM:-offscreen} ctest --test-dir build --output-on-failure -j "$(nproc)"
    ;;
  asan)
    build build-asan -DCMAKE_BUILD_TYPE=RelWithDebInfo -DATOM_SANITIZE=ON
    # Leaks stay reported in every test; tests/lsan.supp lists the font cache Qt never frees.
    export ASAN_OPTIONS=${ASAN_OPTIONS:-detect_leaks=1}
    export LSAN_OPTIONS=${LSAN_OPTIONS:-suppressions=$PWD/tests/lsan.supp:print_suppressions=0}
    export UBSAN_OPTIONS=${UBSAN_OPTIONS:-print_stacktrace=1:halt_on_error=1}
    QT_QPA_PLATFORM=${QT_QPA_PLATFORM:-offscreen} ctest --test-dir build-asan --output-on-failure -j "$(nproc)"
    ;;
  *)
    echo "usage: $0 run|eval|test|asan" >&2
    exit 2
    ;;
esac
