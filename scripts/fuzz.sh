#!/usr/bin/env bash
# Builds the libFuzzer targets with clang into ./build-fuzz and runs one.
#   scripts/fuzz.sh                  lists the targets
#   scripts/fuzz.sh NAME [RUNS]      runs fuzz_NAME on a copy of its seed
#                                    corpus for RUNS executions (default 1000000)
# Further arguments go to libFuzzer (e.g. -max_total_time=600).
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/install-deps.sh clang libclang-rt-14-dev
build_dir="${FUZZ_BUILD_DIR:-build-fuzz}"
CXX=clang++ CC=clang cmake -S . -B "$build_dir" -DCMAKE_BUILD_TYPE=RelWithDebInfo \
    -DHOOPLEDGER_FUZZ=ON -DBUILD_TESTING=OFF >/dev/null
cmake --build "$build_dir" -j "$(nproc)"
if [ $# -eq 0 ]; then
    ls fuzz/fuzz_*.cpp | sed 's|fuzz/fuzz_\(.*\)\.cpp|\1|'
    exit 0
fi
name="$1"; shift
runs="${1:-1000000}"; [ $# -gt 0 ] && shift
work="$build_dir/corpus/$name"
mkdir -p "$work"
[ -d "fuzz/corpus/$name" ] && cp -n fuzz/corpus/"$name"/* "$work"/ 2>/dev/null || true
export QT_QPA_PLATFORM=offscreen
exec "$build_dir/fuzz/fuzz_$name" -runs="$runs" -artifact_prefix="$build_dir/" "$@" "$work"
