#!/usr/bin/env bash
# The packages CI needs beyond the client's own: clang and its runtime
# libraries (libFuzzer, sanitizers) for the fuzz targets, clang-format for
# the layout check, and simdjson, the parser bench_parse sets the reply read
# against (the client does not use it).
set -euo pipefail
cd "$(dirname "$0")/.."
exec bash scripts/install_deps.sh clang clang-format libclang-rt-dev libsimdjson-dev
