#!/usr/bin/env bash
# Installs the Debian packages Quirewell needs to build, run and test.
# Idempotent and quick when everything is present; downloads nothing but
# Debian packages.
set -euo pipefail

packages=(
  build-essential cmake pkg-config ninja-build
  qt6-base-dev qt6-base-dev-tools qt6-multimedia-dev qt6-svg-dev qt6-tools-dev-tools
  libqt6svg6 libqt6multimedia6 qt6-qpa-plugins libqt6opengl6-dev
  libxcb-keysyms1-dev libxkbcommon-dev libgl-dev
  gstreamer1.0-plugins-base gstreamer1.0-plugins-good gstreamer1.0-tools
  pulseaudio pulseaudio-utils gstreamer1.0-pulseaudio
  libbenchmark-dev
  libzip-dev
  xvfb xauth xdotool x11-utils imagemagick poppler-utils lame
  icewm
  clang libclang-rt-14-dev clang-format
  fonts-dejavu-core
  libreoffice-writer-nogui
)

missing=()
for p in "${packages[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed'; then
    missing+=("$p")
  fi
done

if [ ${#missing[@]} -eq 0 ]; then
  exit 0
fi

echo "setup: installing ${missing[*]}"
sudo=""
if [ "$(id -u)" -ne 0 ]; then
  sudo="sudo"
fi
export DEBIAN_FRONTEND=noninteractive
$sudo apt-get update -qq
$sudo apt-get install -y -qq --no-install-recommends "${missing[@]}"
