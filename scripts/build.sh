#!/usr/bin/env bash
# Configures and builds HoopLedger in ./build (or $BUILD_DIR): everything, or
# only the targets named as arguments. With HOOPLEDGER_SANITIZE=ON the build
# has AddressSanitizer and UndefinedBehaviorSanitizer (give it a folder of its
# own); with HOOPLEDGER_WERROR=ON (as .ci/run sets it) a compiler warning
# fails the build.
set -euo pipefail
cd "$(dirname "$0")/.."
build_dir="${BUILD_DIR:-build}"
cmake -S . -B "$build_dir" -DCMAKE_BUILD_TYPE="${BUILD_TYPE:-RelWithDebInfo}" \
  ${HOOPLEDGER_SANITIZE:+-DHOOPLEDGER_SANITIZE="$HOOPLEDGER_SANITIZE"} \
  -DHOOPLEDGER_WERROR="${HOOPLEDGER_WERROR:-OFF}" >/dev/null
targets=()
for t in "$@"; do targets+=(--target "$t"); done
cmake --build "$build_dir" -j "${BUILD_JOBS:-$(nproc)}" "${targets[@]}"
