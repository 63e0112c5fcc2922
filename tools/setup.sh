#!/usr/bin/env bash
# Installs every Debian package the game, its tests and its benchmark need. Safe to run again.
set -euo pipefail
packages=(
  build-essential cmake pkg-config
  libbox2d-dev
  libsdl2-dev libsdl2-image-dev libsdl2-mixer-dev libsdl2-ttf-dev libpng-dev libjpeg-dev
  libcurl4-openssl-dev nlohmann-json3-dev zlib1g-dev
  libgtest-dev libgmock-dev libcpp-httplib-dev libbenchmark-dev
  fonts-dejavu-core xvfb
  clang-14 libclang-rt-14-dev python3
)
missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
if [ ${#missing[@]} -eq 0 ]; then
  exit 0
fi
sudo=""
[ "$(id -u)" -eq 0 ] || sudo="sudo"
export DEBIAN_FRONTEND=noninteractive
$sudo apt-get update -q
$sudo apt-get install -y -q --no-install-recommends "${missing[@]}"
