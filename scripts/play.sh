#!/usr/bin/env bash
# Builds and starts one game in its working folder: scripts/play.sh NAME
set -euo pipefail
top=$(cd "$(dirname "$0")/.." && pwd)
games=()
for d in "$top"/games/*/; do
  [ -f "$d/CMakeLists.txt" ] && games+=("$(basename "$d")")
done
name=${1:-}
if [ -z "$name" ] || [ ! -f "$top/games/$name/CMakeLists.txt" ]; then
  echo "usage: scripts/play.sh NAME, where NAME is one of: ${games[*]:-none yet}" >&2
  exit 2
fi
"$top/scripts/setup.sh"
"$top/scripts/build.sh" "$top/build"
cd "$top/build/run/$name"
exec "./$name"
