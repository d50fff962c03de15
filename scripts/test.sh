#!/usr/bin/env bash
# Installs what is missing, then builds and runs every test: the release build,
# the same tests under AddressSanitizer and UndefinedBehaviorSanitizer, and the
# formatting check.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/setup.sh
jobs=$(nproc)

bash scripts/check-format.sh

cmake --preset default
cmake --build --preset default -j "$jobs"
ctest --preset default -j "$jobs"

cmake --preset asan
cmake --build --preset asan -j "$jobs"
ctest --preset asan -j "$jobs"
