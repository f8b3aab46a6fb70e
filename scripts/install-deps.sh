#!/usr/bin/env bash
# Installs the Debian packages Marovex needs to build, run, test and benchmark; only what is missing.
set -euo pipefail
packages=(
  build-essential cmake pkg-config
  qt6-base-dev qt6-base-dev-tools libqt6opengl6-dev libqt6svg6
  qt6-image-formats-plugins # TGA textures of imported models
  libgl-dev libglu1-mesa-dev libegl-dev libgl1-mesa-dri libegl-mesa0
  libgtest-dev libgmock-dev libbenchmark-dev
  libassimp-dev # the import of exchange formats (and the benchmarks' baseline); reads exports back in tests
  assimp-testmodels # the import's tests read its models
  libtinygltf-dev # the glTF export's document and buffers
  xvfb xauth xdotool imagemagick x11-utils
  clang libclang-rt-14-dev # fuzz targets
  clang-format git # the format check of changed files
  valgrind # the leak check of an editor session
  librsvg2-bin # the icons' sizes drawn from their SVG sources
  dpkg-dev lintian desktop-file-utils appstream libxml2-utils shared-mime-info # the package and its checks
)
# node and npm run the Khronos glTF validator in the tests; a node that brings its own npm is kept.
command -v npm >/dev/null 2>&1 || packages+=(nodejs npm)
missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
if [ ${#missing[@]} -gt 0 ]; then
  echo "Installing: ${missing[*]}"
  sudo_cmd=""
  [ "$(id -u)" -ne 0 ] && sudo_cmd="sudo"
  export DEBIAN_FRONTEND=noninteractive
  $sudo_cmd apt-get update -q
  $sudo_cmd apt-get install -y -q "${missing[@]}"
fi
# The glTF validator, from npm; the tests find it under npm's global folder.
kGltfValidator=gltf-validator@2.0.0-dev.3.10
if [ ! -d "$(npm root -g)/gltf-validator" ]; then
  echo "Installing: $kGltfValidator (npm)"
  sudo_cmd=""
  [ "$(id -u)" -ne 0 ] && sudo_cmd="sudo"
  $sudo_cmd npm install -g --no-audit --no-fund "$kGltfValidator"
fi
