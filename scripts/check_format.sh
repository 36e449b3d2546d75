#!/usr/bin/env bash
# Checks that the tracked C++ files of src/, tests/, bench/ and fuzz/ are as
# clang-format (the root's .clang-format) writes them; lists the files that
# differ and fails. Nothing is rewritten: `clang-format -i FILE` does that.
set -euo pipefail
cd "$(dirname "$0")/.."
CLANG_FORMAT="${CLANG_FORMAT:-clang-format}"
git ls-files -z -- 'src/*.cpp' 'src/*.h' 'tests/*.cpp' 'tests/*.h' 'bench/*.cpp' 'bench/*.h' \
  'fuzz/*.cpp' 'fuzz/*.h' \
  | xargs -0 -r -n 50 -P "$(nproc)" "$CLANG_FORMAT" --dry-run --Werror --style=file
