#!/usr/bin/env bash
# Installs what is missing, builds the program alone (the tests and
# benchmarks are built by scripts/test.sh) and starts HoopLedger.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/install-deps.sh
scripts/build.sh hoopledger
exec "${BUILD_DIR:-build}/src/hoopledger" "$@"
