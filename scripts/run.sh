#!/usr/bin/env bash
# Installs what is missing, builds the viewer with the content it opens and
# starts it with the given arguments.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/setup.sh
cmake --preset default >/dev/null
echo "building the viewer and the content it opens in build/ (a first build takes a few minutes)"
cmake --build --preset default -j "$(nproc)" --target bellquist
exec ./build/bellquist "$@"
