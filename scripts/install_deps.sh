#!/usr/bin/env bash
# Installs every Debian package the client, its tests and the sample platform need.
# Idempotent: packages already present are left alone. Further package names
# given as arguments are installed the same way (CI's extra tools).
set -euo pipefail

PACKAGES=(
  build-essential cmake ninja-build pkg-config
  qt6-base-dev qt6-base-dev-tools qt6-svg-dev qt6-pdf-dev qt6-tools-dev qt6-translations-l10n
  qt6-httpserver-dev qt6-websockets-dev
  qcoro-qt6-dev qtkeychain-qt6-dev
  libboost-json1.81-dev libxlsxwriter-dev libzip-dev libxml2-dev libzint-dev libqpdf-dev libzbar-dev
  libgl-dev libbenchmark-dev cups-client
  fonts-roboto-unhinted fonts-noto-core fonts-dejavu-core fonts-noto-color-emoji
)
PACKAGES+=("$@")

SUDO=""
if [ "$(id -u)" -ne 0 ]; then SUDO="sudo"; fi

missing=()
for p in "${PACKAGES[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed"; then
    missing+=("$p")
  fi
done

if [ ${#missing[@]} -eq 0 ]; then
  echo "install_deps: all packages present"
  exit 0
fi

echo "install_deps: installing ${missing[*]}"
export DEBIAN_FRONTEND=noninteractive
$SUDO apt-get update -q
$SUDO apt-get install -y -q --no-install-recommends "${missing[@]}"
