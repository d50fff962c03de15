#!/usr/bin/env bash
# Installs what is missing, then builds and runs every test: the release build,
# the same tests under AddressSanitizer and UndefinedBehaviorSanitizer, the
# threaded tests under ThreadSanitizer, and the formatting check. Ends with one
# line naming each skipped test and why it was skipped.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/setup.sh --validator
jobs=$(nproc)
skipped=()

# Runs CTest with the given arguments on the build folder named first and notes the tests it skipped, each with the
# reason its output gives: a "skipped: ..." line, or the line after GoogleTest's
# "Skipped".
run_tests() {
  local dir=$1
  shift
  local out
  out=$(mktemp)
  ctest "$@" | tee "$out"
  local name
  while read -r name; do
    local why
    why=$(awk -v name="$name" '
      /^[0-9]+\/[0-9]+ Test: / { here = substr($0, index($0, ": ") + 2) == name; next }
      !here { next }
      /^skipped: / { print substr($0, 10); exit }
      after_skip { print; exit }
      /: Skipped$/ { after_skip = 1 }
    ' "$dir/Testing/Temporary/LastTest.log")
    local entry="$name (${why:-no reason given})"
    # A test skipped in two builds for the same reason is named once.
    [[ " ${skipped[*]} " == *" $entry "* ]] || skipped+=("$entry")
  done < <(sed -n 's/^[[:space:]]*[0-9]* - \(.*\) (Skipped)$/\1/p' "$out")
  rm -f "$out"
}

bash scripts/check-format.sh
bash scripts/check-layers.sh

cmake --preset default
cmake --build --preset default -j "$jobs"
run_tests build --preset default -j "$jobs"

cmake --preset asan
cmake --build --preset asan -j "$jobs"
run_tests build-asan --preset asan -j "$jobs"

# The threaded tests (speech and pick rays) in a build of their own that compiles
# only what they use (about a minute of CPU), since ThreadSanitizer cannot share
# a build with AddressSanitizer.
cmake -S tests/tsan -B build-tsan -G Ninja -DCMAKE_COMPILE_WARNING_AS_ERROR=ON
cmake --build build-tsan -j "$jobs"
run_tests build-tsan --test-dir build-tsan --output-on-failure

line="skipped tests: none"
((${#skipped[@]})) && line="skipped tests: $(printf '%s; ' "${skipped[@]}")" && line=${line%; }
echo "$line"
