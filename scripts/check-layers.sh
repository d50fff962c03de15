#!/usr/bin/env bash
# Fails when an include runs back up: the engine (platform/) includes from the
# viewer's folders, the app, the tools or the tests, or an engine file outside
# platform/backends/ includes a backend or a backend's system library.
# (The build's configure step checks that the engine library links none of them.)
set -euo pipefail
cd "$(dirname "$0")/.."
viewer='app|demo|model|navigation|views|language|search|speech|drawing|sharing|tools|tests'
sources=(--include='*.h' --include='*.cpp' --include='*.inl')
up=$(grep -rnE "^#include \"($viewer)/" platform "${sources[@]}" |
  sed 's/$/ (the engine may not use the viewer'"'"'s folders)/' || true)
system=$(grep -rnE '^#include ("platform/backends/|<(SDL|GLES[0-9]*/|EGL/|espeak))' platform \
  "${sources[@]}" | grep -v '^platform/backends/' |
  sed 's/$/ (only a backend may use a system library)/' || true)
found=$(printf '%s\n%s\n' "$up" "$system" | sed '/^$/d')
if [ -n "$found" ]; then
  printf 'include runs back up: %s\n' "${found//$'\n'/$'\n'include runs back up: }"
  exit 1
fi
echo "layers ok"
