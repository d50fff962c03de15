#!/usr/bin/env bash
# Installs every Debian package the project builds, tests and runs with, and
# with --validator also the glTF validator the tests use (from npm's registry).
# Idempotent: apt-get is only called when something is missing.
set -euo pipefail

packages=(
  build-essential cmake ninja-build pkg-config git
  clang clang-format libclang-rt-14-dev
  libgtest-dev libgmock-dev libbenchmark-dev
  nlohmann-json3-dev libtinygltf-dev libstb-dev
  libembree-dev
  libgles-dev libegl-dev libegl-mesa0 libgl1-mesa-dri
  libfreetype-dev libharfbuzz-dev libfontconfig-dev
  libsdl2-dev xvfb
  libespeak-ng-dev espeak-ng-data
  fonts-noto-core fonts-wqy-microhei fonts-material-design-icons-iconfont
)

# Node and npm run the glTF validator; a machine that already has them from
# elsewhere (a node distribution that bundles npm conflicts with Debian's npm)
# keeps its own.
command -v node >/dev/null && command -v npm >/dev/null || packages+=(nodejs npm)

missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done

if ((${#missing[@]})); then
  echo "installing: ${missing[*]}"
  sudo_cmd=()
  [ "$(id -u)" -eq 0 ] || sudo_cmd=(sudo)
  export DEBIAN_FRONTEND=noninteractive
  "${sudo_cmd[@]}" apt-get update -q
  "${sudo_cmd[@]}" apt-get install -y -q --no-install-recommends "${missing[@]}"
fi

# The Khronos glTF validator, which checks the generated body model in the
# tests, comes from npm's registry at the versions the lock file pins; only the
# test command asks for it, with --validator.
[ "${1:-}" = "--validator" ] && bash "$(dirname "$0")/install-validator.sh"
exit 0
