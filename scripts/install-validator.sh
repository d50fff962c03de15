#!/usr/bin/env bash
# Installs the Khronos glTF validator from npm's registry into
# tools/validate_gltf/node_modules, once: a finished install is remembered (with
# the lock file it installed), and a failed one is tried again on the next call
# only, each try giving up after $BQ_NPM_TIMEOUT seconds (default 30). Where it
# fails, the reason is kept in tools/validate_gltf/install-failure.txt, which the
# validator's test reports as the reason it was skipped. Never fails itself: the
# build and every other test run without the validator.
set -uo pipefail
dir="$(cd "$(dirname "$0")/../tools/validate_gltf" && pwd)"
done_mark="$dir/node_modules/.installed-lock"
failure="$dir/install-failure.txt"
timeout_s="${BQ_NPM_TIMEOUT:-30}"

if [ -f "$done_mark" ] && cmp -s "$done_mark" "$dir/package-lock.json"; then
  exit 0
fi

echo "setup: installing the glTF validator from npm's registry (giving up after ${timeout_s} s)"
log="$(mktemp)"
trap 'rm -f "$log"' EXIT
(cd "$dir" && timeout "$timeout_s" npm ci --no-audit --no-fund --fetch-retries=0 \
  --fetch-timeout=$((timeout_s * 1000)) >"$log" 2>&1)
status=$?
if [ "$status" -eq 0 ]; then
  cp "$dir/package-lock.json" "$done_mark"
  rm -f "$failure"
  exit 0
fi

if [ "$status" -eq 124 ]; then
  reason="npm's registry did not answer within ${timeout_s} s"
elif grep -qE "ENOTFOUND|EAI_AGAIN|ECONNREFUSED|ECONNRESET|ETIMEDOUT|ENETUNREACH|EHOSTUNREACH" "$log"; then
  reason="npm could not reach its registry"
elif code=$(grep -oE '[A-Z_]*CERT[A-Z_]*' "$log" | head -n1) && [ -n "$code" ]; then
  # A proxy between here and the registry with a certificate authority npm does not know.
  reason="npm does not trust the certificate its registry answered with ($code)"
elif [ "$status" -eq 127 ]; then
  reason="npm is not installed"
else
  # npm's first error line after its code says what went wrong.
  detail=$(grep -E '^npm (ERR!|error) ' "$log" | grep -vE '^npm (ERR!|error) code ' | head -n1 |
    sed -E 's/^npm (ERR!|error) +//')
  reason="npm ci failed: ${detail:-$(tail -n1 "$log")}"
fi
printf '%s\n' "$reason" >"$failure"
echo "setup: $reason; the glTF validator's test will be skipped" >&2
exit 0
