#!/usr/bin/env bash
# Installs the Debian packages QUINDLE needs. Idempotent: asks apt only for
# what is missing, and updates the package lists at most once.
#   tools/setup.sh           what building and playing the game need
#   tools/setup.sh --tests   that and what the tools, the tests, the
#                            sanitizer build and the package check need
# apt's own output goes to a log file, shown only when it fails.
set -euo pipefail

play_packages=(
  build-essential cmake pkg-config
  libsdl2-dev libepoxy-dev libopenal-dev libassimp-dev libembree-dev libstb-dev
  libgl1-mesa-dri libglx-mesa0
)
test_packages=(
  libgtest-dev libgmock-dev libbenchmark-dev
  mesa-utils
  clang libclang-rt-14-dev llvm
  xvfb xauth x11-utils
  fonts-dejavu-core fonts-ipafont-gothic
  desktop-file-utils appstream file man-db
)

packages=("${play_packages[@]}")
purpose="build and play"
case "${1:-}" in
  "") ;;
  --tests)
    packages+=("${test_packages[@]}")
    purpose="build and test"
    ;;
  *)
    echo "usage: tools/setup.sh [--tests]" >&2
    exit 2
    ;;
esac

missing=()
for p in "${packages[@]}"; do
  if [[ "$(dpkg-query -W -f='${Status}' "$p" 2>/dev/null)" != *"install ok installed"* ]]; then
    missing+=("$p")
  fi
done

if [ ${#missing[@]} -eq 0 ]; then
  exit 0
fi

echo "QUINDLE needs these Debian packages to $purpose: ${missing[*]}"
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

log="$(mktemp "${TMPDIR:-/tmp}/quindle-setup.XXXXXX.log")"
export DEBIAN_FRONTEND=noninteractive
# sudo asks for a password on the terminal itself, so the log hides no prompt.
if ! { "${sudo_cmd[@]}" apt-get update -qq &&
       "${sudo_cmd[@]}" apt-get install -y -qq --no-install-recommends "${missing[@]}"; } >"$log" 2>&1; then
  cat "$log" >&2
  echo "setup: apt-get could not install them (log above, kept in $log)" >&2
  exit 1
fi
rm -f "$log"
echo "Installed."
