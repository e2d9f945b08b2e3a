#!/usr/bin/env bash
# Installs what is missing, builds the program alone (the tests and
# benchmarks are built by scripts/test.sh) and starts HoopLedger.
#   scripts/run.sh [ARGS...]                     on the desktop's display
#   scripts/run.sh --virtual-display [ARGS...]   on a machine without one: also
#                                                installs xvfb and xauth, and
#                                                starts it under xvfb-run
set -euo pipefail
cd "$(dirname "$0")/.."
virtual=()
if [ "${1:-}" = "--virtual-display" ]; then
  shift
  scripts/install-deps.sh xvfb xauth
  virtual=(xvfb-run -a)
else
  scripts/install-deps.sh
fi
scripts/build.sh hoopledger
exec "${virtual[@]}" "${BUILD_DIR:-build}/src/hoopledger" "$@"
