#!/usr/bin/env bash
# Builds everything and runs every test: the release build with its unit, audio-thread, window,
# VST3-host and standalone tests and a one-iteration run of each benchmark and tool; then the
# unit, audio-thread, window and VST3-host tests under AddressSanitizer + UndefinedBehaviorSanitizer
# and the unit tests under ThreadSanitizer; then the fuzz targets for a bounded time. Every test
# has a time limit, and a skipped test fails.
#   scripts/test.sh          the full run (what CI runs)
#   scripts/test.sh --quick  the release build and its tests only
set -euo pipefail

cd "$(dirname "$0")/.."
root=$(pwd)
jobs=$(nproc)

phase() { echo "=== $1 (at ${SECONDS} s)"; }

phase setup
scripts/setup.sh

# Tests never touch the real home folder or settings.
export HOME="$(mktemp -d)"
trap 'rm -rf "$HOME"' EXIT

# Everything the tests need is installed above: a test that skips fails here.
export ZTR_NO_SKIPS=1

configure_and_build() {
    local dir=$1; shift
    local targets=$1; shift
    cmake -S "$root" -B "$dir" -DCMAKE_BUILD_TYPE=Release "$@" > "$dir.configure.log" 2>&1 \
        || { cat "$dir.configure.log"; exit 1; }
    # shellcheck disable=SC2086
    cmake --build "$dir" --parallel "$jobs" --target $targets
}

# Each test sets its own limit; this one catches any entry that sets none.
run_tests() {
    ctest --test-dir "$@" --output-on-failure --parallel "$jobs" --timeout 900
}

mkdir -p build
phase "release build"
configure_and_build build/release "all" -DZTR_BENCH=ON
phase "release tests"
run_tests build/release

[ "${1:-}" = "--quick" ] && { phase done; exit 0; }

export CC=clang-14 CXX=clang++-14

export ASAN_OPTIONS=detect_leaks=1:abort_on_error=1
export UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1
phase "asan build"
configure_and_build build/asan "ztr_tests ztr_rt_tests ztr_window_tests ztr_vst3_host make_skin_sheets" -DZTR_SANITIZE=address,undefined
phase "asan tests"
run_tests build/asan

export TSAN_OPTIONS=halt_on_error=1:second_deadlock_stack=1
phase "tsan build"
configure_and_build build/tsan "ztr_tests" -DZTR_SANITIZE=thread
phase "tsan tests"
run_tests build/tsan -L unit

if [ -d tests/fuzz ]; then
    phase "fuzz build"
    configure_and_build build/fuzz "all" -DZTR_FUZZ=ON -DZTR_TESTS=OFF -DZTR_SANITIZE=address,undefined
    phase "fuzz runs"
    run_tests build/fuzz
fi
phase done
