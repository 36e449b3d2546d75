#!/usr/bin/env bash
# Installs the dependencies, builds everything and runs the whole test suite.
# VELATRO_WERROR=ON in the environment makes warnings errors (CI sets it).
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/install_deps.sh
BUILD_DIR="${BUILD_DIR:-build}"
# Line tables only (-g1), and the project's own libraries shared, so that some
# two hundred test executables need not each carry a copy of the client.
cmake -S . -B "$BUILD_DIR" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DCMAKE_CXX_FLAGS_RELWITHDEBINFO="-O2 -g1 -DNDEBUG" \
  -DVELATRO_SHARED_LIBS=ON -DVELATRO_WERROR="${VELATRO_WERROR:-OFF}"
cmake --build "$BUILD_DIR" --parallel "$(nproc)"
cd "$BUILD_DIR"
QT_QPA_PLATFORM=offscreen ctest --output-on-failure --parallel "$(nproc)" --timeout 300
