#!/usr/bin/env bash
# Installs what is missing, builds the program alone (the tests and
# benchmarks are built by scripts/test.sh) and starts HoopLedger from the
# user's home folder, never inside the checkout.
#   scripts/run.sh [ARGS...]                     on the desktop's display
#   scripts/run.sh --virtual-display [ARGS...]   on a machine without one: also
#                                                installs xvfb and xauth, and
#                                                starts it under xvfb-run
set -euo pipefail
project="$(cd "$(dirname "$0")/.." && pwd)"
virtual=()
if [ "${1:-}" = "--virtual-display" ]; then
  shift
  "$project/scripts/install-deps.sh" xvfb xauth
  virtual=(xvfb-run -a)
else
  "$project/scripts/install-deps.sh"
fi
"$project/scripts/build.sh" hoopledger
# A relative BUILD_DIR names a folder of the checkout, as build.sh takes it.
build_dir="${BUILD_DIR:-build}"
case "$build_dir" in
  /*) ;;
  *) build_dir="$project/$build_dir" ;;
esac
cd ~
exec "${virtual[@]}" "$build_dir/src/hoopledger" "$@"
