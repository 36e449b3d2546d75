#!/usr/bin/env bash
# The checks CI runs after the suite: the code's layout (.clang-format),
# then the whole suite again, built with
# AddressSanitizer and UndefinedBehaviorSanitizer (g++, tree build-asan, no
# benchmarks), then the fuzz targets built with clang (tree build-fuzz),
# each replaying its seed corpus once. No open-ended fuzzing here.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/install_ci_deps.sh
JOBS="${JOBS:-$(nproc)}"

# Every tracked C++ file as the formatter writes it.
bash scripts/check_format.sh

# -O1 -g1: quicker to build, and line numbers in every report. The project's
# own libraries are shared here, so the ~200 sanitized test executables stay
# small (statically linked they would need some 45 GB of disk).
cmake -S . -B build-asan -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DCMAKE_CXX_FLAGS_RELWITHDEBINFO="-O1 -g1 -DNDEBUG" \
  -DVELATRO_SANITIZE=ON -DVELATRO_BUILD_BENCH=OFF -DVELATRO_SHARED_LIBS=ON -DVELATRO_WERROR="${VELATRO_WERROR:-OFF}"
cmake --build build-asan --parallel "$JOBS"
# Three quarters as many at once: sanitized tests run slower, and the screen
# tests wait on real time. Each test's ASAN_OPTIONS (tests/CMakeLists.txt)
# also check the initialisation order strictly: a namespace-scope object that
# reads another file's object before it is made fails the run.
(cd build-asan && QT_QPA_PLATFORM=offscreen ctest --output-on-failure --parallel "$(( (JOBS * 3 + 3) / 4 ))" --timeout 300)

cmake -S . -B build-fuzz -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DCMAKE_CXX_COMPILER=clang++ \
  -DVELATRO_BUILD_TESTS=OFF -DVELATRO_BUILD_BENCH=OFF -DVELATRO_BUILD_FUZZ=ON -DVELATRO_WERROR="${VELATRO_WERROR:-OFF}"
cmake --build build-fuzz --target velatro_fuzz_all --parallel "$JOBS"
(cd build-fuzz && ctest --output-on-failure -L fuzz)
