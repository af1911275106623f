#!/usr/bin/env bash
# Installs every Debian package Zarvenna needs to build, run, test and benchmark.
# Safe to run again: when everything is present it only checks and returns.
set -euo pipefail

packages=(
  # build
  build-essential cmake ninja-build pkg-config git clang libclang-rt-14-dev
  # engine
  libjpeg62-turbo-dev libcurl4-openssl-dev libfreetype-dev libfontconfig-dev fonts-dejavu-core
  libcli11-dev nlohmann-json3-dev libfmt-dev
  # desktop face
  qt6-base-dev
  # tests and benchmarks
  libgtest-dev libgmock-dev libbenchmark-dev python3-pyftpdlib python3-pil
  chromium chromium-driver tidy libimage-exiftool-perl exiv2 xvfb xauth
)

missing=()
for p in "${packages[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed"; then
    missing+=("$p")
  fi
done

if [ ${#missing[@]} -eq 0 ]; then
  exit 0
fi

echo "Installing: ${missing[*]}"
sudo_cmd=()
if [ "$(id -u)" -ne 0 ]; then
  sudo_cmd=(sudo)
fi
export DEBIAN_FRONTEND=noninteractive
"${sudo_cmd[@]}" apt-get update -q
"${sudo_cmd[@]}" apt-get install -y -q --no-install-recommends "${missing[@]}"
