#!/usr/bin/env bash
# The whole test suite built with AddressSanitizer (leaks included) and
# UndefinedBehaviorSanitizer, in ./build-san (or $BUILD_DIR). Any report
# ends its test with a failure.
set -euo pipefail
cd "$(dirname "$0")/.."
export BUILD_DIR="${BUILD_DIR:-build-san}"
export HOOPLEDGER_SANITIZE=ON
export ASAN_OPTIONS="${ASAN_OPTIONS:-detect_leaks=1:detect_stack_use_after_return=1:check_initialization_order=1:strict_init_order=1}"
export UBSAN_OPTIONS="${UBSAN_OPTIONS:-print_stacktrace=1:halt_on_error=1}"
exec scripts/test.sh
