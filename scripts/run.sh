#!/usr/bin/env bash
# Installs what is missing, builds the viewer and starts it with the given arguments.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/setup.sh
cmake --preset default >/dev/null
cmake --build --preset default -j "$(nproc)" --target bellquist
exec ./build/bellquist "$@"
