#!/usr/bin/env bash
# Installs what is missing, then builds and runs every test: the release build,
# the same tests under AddressSanitizer and UndefinedBehaviorSanitizer, the
# threaded tests under ThreadSanitizer, and the formatting check.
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

# The threaded tests (speech and pick rays) in a build of their own that compiles
# only what they use (about a minute of CPU), since ThreadSanitizer cannot share
# a build with AddressSanitizer.
cmake -S tests/tsan -B build-tsan -G Ninja
cmake --build build-tsan -j "$jobs"
ctest --test-dir build-tsan --output-on-failure
