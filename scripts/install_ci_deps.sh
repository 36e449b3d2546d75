#!/usr/bin/env bash
# The packages CI needs beyond the client's own: clang and its runtime
# libraries (libFuzzer, sanitizers) for the fuzz targets.
set -euo pipefail
cd "$(dirname "$0")/.."
exec bash scripts/install_deps.sh clang libclang-rt-dev
