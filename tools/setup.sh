#!/usr/bin/env bash
# Installs the Debian packages the game, its tools, its tests and its package
# check need. Idempotent: asks apt only for what is missing, and updates the
# package lists at most once.
set -euo pipefail

packages=(
  build-essential cmake pkg-config
  libsdl2-dev libepoxy-dev libopenal-dev libassimp-dev libembree-dev libstb-dev
  libgtest-dev libgmock-dev libbenchmark-dev
  libgl1-mesa-dri libglx-mesa0 mesa-utils
  clang libclang-rt-14-dev llvm
  xvfb xauth
  fonts-dejavu-core fonts-ipafont-gothic
  desktop-file-utils appstream
)

missing=()
for p in "${packages[@]}"; do
  if [[ "$(dpkg-query -W -f='${Status}' "$p" 2>/dev/null)" != *"install ok installed"* ]]; then
    missing+=("$p")
  fi
done

if [ ${#missing[@]} -eq 0 ]; then
  exit 0
fi

echo "QUINDLE needs these Debian packages to build and test: ${missing[*]}"
sudo_cmd=()
if [ "$(id -u)" -ne 0 ]; then
  if ! command -v sudo >/dev/null 2>&1; then
    cat >&2 <<MESSAGE
Installing them needs root, and sudo is not available here. Ask an
administrator, or as root run:
  apt-get update && apt-get install --no-install-recommends ${missing[*]}
then run this again.
MESSAGE
    exit 1
  fi
  echo "Installing them with apt-get needs root: running it through sudo, which may ask for your password."
  sudo_cmd=(sudo)
fi

export DEBIAN_FRONTEND=noninteractive
"${sudo_cmd[@]}" apt-get update -qq
"${sudo_cmd[@]}" apt-get install -y -qq --no-install-recommends "${missing[@]}"
