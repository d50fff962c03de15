#!/usr/bin/env bash
# Installs what is missing, then builds and runs every test: the release build,
# the same tests under AddressSanitizer and UndefinedBehaviorSanitizer, the
# speech service's threaded tests under ThreadSanitizer, and the formatting check.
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

# A build of its own that compiles only the speech service and its test (about
# 20 s of CPU), since ThreadSanitizer cannot share a build with AddressSanitizer.
cmake -S tests/speech_service/tsan -B build-tsan-speech -G Ninja
cmake --build build-tsan-speech -j "$jobs"
ctest --test-dir build-tsan-speech --output-on-failure
