#!/usr/bin/env bash
# The packages CI needs beyond scripts/install_deps.sh: clang and its
# runtime libraries (libFuzzer, sanitizers) for the fuzz targets.
# Idempotent: packages already present are left alone.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/install_deps.sh

PACKAGES=(clang libclang-rt-dev)

SUDO=""
if [ "$(id -u)" -ne 0 ]; then SUDO="sudo"; fi

missing=()
for p in "${PACKAGES[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed"; then
    missing+=("$p")
  fi
done

if [ ${#missing[@]} -eq 0 ]; then
  echo "install_ci_deps: all packages present"
  exit 0
fi

echo "install_ci_deps: installing ${missing[*]}"
export DEBIAN_FRONTEND=noninteractive
$SUDO apt-get update -q
$SUDO apt-get install -y -q --no-install-recommends "${missing[@]}"
