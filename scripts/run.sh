#!/usr/bin/env bash
# Installs the dependencies, builds the client and starts it against the
# sample platform (a small sample school served on 127.0.0.1:8765).
# Pass --demand-update to see the update screen.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/install_deps.sh
BUILD_DIR="${BUILD_DIR:-build}"
cmake -S . -B "$BUILD_DIR" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo
cmake --build "$BUILD_DIR" --parallel "$(nproc)" --target velatro3 sample-platform

PORT="${SAMPLE_PORT:-8765}"
"$BUILD_DIR/bin/sample-platform" --port "$PORT" "$@" &
SAMPLE_PID=$!
trap 'kill $SAMPLE_PID 2>/dev/null || true' EXIT

# A settings profile of its own, pointing the client at the sample platform;
# the user's real settings are left alone.
PROFILE="$PWD/$BUILD_DIR/sample-profile"
mkdir -p "$PROFILE/velatro"
cat > "$PROFILE/velatro/velatro3.conf" <<CONF
[server]
url=http://127.0.0.1:$PORT
CONF
XDG_CONFIG_HOME="$PROFILE" "$BUILD_DIR/bin/velatro3"
