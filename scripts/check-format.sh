#!/usr/bin/env bash
# Fails when a C++ file of the program, its tests, benchmarks or fuzz targets
# differs from the root .clang-format; prints the places. The verdict is
# clang-format 14's, whatever else is installed: another version formats
# differently. It installs the Debian package clang-format-14 when missing;
# CLANG_FORMAT may name a clang-format 14 installed otherwise.
# Mend with: clang-format-14 -i FILE
set -euo pipefail
cd "$(dirname "$0")/.."
clang_format="${CLANG_FORMAT:-clang-format-14}"
if [ -z "${CLANG_FORMAT:-}" ] && ! command -v "$clang_format" >/dev/null 2>&1; then
  if ! scripts/install-deps.sh clang-format-14 || ! command -v "$clang_format" >/dev/null 2>&1; then
    cat >&2 <<'MSG'
check-format: clang-format 14 could not be installed (Debian package
clang-format-14, packaged in Debian 12 bookworm; a later release may no longer
package it). The check uses no other version, whose verdict would differ.
Install clang-format 14 by other means and name it:
  CLANG_FORMAT=/path/to/clang-format-14 scripts/check-format.sh
MSG
    exit 1
  fi
fi
version="$("$clang_format" --version 2>/dev/null | head -n 1 || true)"
if ! [[ "$version" =~ version\ 14\. ]]; then
  echo "check-format: $clang_format is not clang-format 14 (it says: ${version:-nothing})." >&2
  exit 1
fi
find src tests bench fuzz \( -name '*.cpp' -o -name '*.h' \) -print0 |
  xargs -0 "$clang_format" --dry-run --Werror
