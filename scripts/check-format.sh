#!/usr/bin/env bash
# Fails when a C++ file of the program, its tests, benchmarks or fuzz targets
# differs from the root .clang-format (clang-format 14); prints the places.
# Mend with: clang-format -i FILE
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/install-deps.sh clang-format
find src tests bench fuzz \( -name '*.cpp' -o -name '*.h' \) -print0 |
  xargs -0 clang-format --dry-run --Werror
