#!/usr/bin/env bash
# Installs what is missing, builds and runs the whole test suite on the
# offscreen platform, with the settings kept in a temporary folder.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/install-deps.sh
scripts/build.sh
settings_home="$(mktemp -d)"
trap 'rm -rf "$settings_home"' EXIT
export QT_QPA_PLATFORM=offscreen
export XDG_CONFIG_HOME="$settings_home/config"
export XDG_RUNTIME_DIR="$settings_home/runtime"
mkdir -p "$XDG_CONFIG_HOME" "$XDG_RUNTIME_DIR"
chmod 700 "$XDG_RUNTIME_DIR"
cd "${BUILD_DIR:-build}"
ctest --output-on-failure -j "$(nproc)"
