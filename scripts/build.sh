#!/usr/bin/env bash
# Configures and builds one build tree: scripts/build.sh [DIR [cmake options...]]
# Says what it does: a line before configuring and before building, then the build tool's own
# progress; nothing once the tree is up to date. Errors of the build reach the terminal in full.
set -euo pipefail
top=$(cd "$(dirname "$0")/.." && pwd)
dir=${1:-$top/build}
shift || true
first=
if [ ! -f "$dir/build.ninja" ]; then
  first=1
  echo "build: configuring ${dir#"$top"/}"
  if ! log=$(cmake -S "$top" -B "$dir" -G Ninja "$@" 2>&1); then
    printf '%s\n' "$log" >&2
    exit 1
  fi
fi
# The build tool's progress passes through, after one line that says a build is under way; the glob
# re-check that runs every time and "no work to do" are kept back, so an up-to-date tree prints nothing.
if [ -n "$first" ]; then
  what="building ${dir#"$top"/} for the first time; this takes a few minutes"
else
  what="building ${dir#"$top"/}"
fi
# On a terminal the step lines overwrite one another; anything else (warnings, errors) stays.
tty=0
[ -t 1 ] && tty=1
cols=$(tput cols 2>/dev/null || echo 100)
cmake --build "$dir" --parallel "$(nproc)" 2>&1 | awk -v what="$what" -v tty="$tty" -v cols="$cols" '
  /^\[[0-9]+\/[0-9]+\] Re-checking globbed directories/ || /^ninja: no work to do\.$/ { next }
  !said { print "build: " what; said = 1 }
  tty && /^\[[0-9]+\/[0-9]+\] / { printf "\r\033[K%s", substr($0, 1, cols - 1); open = 1; fflush(); next }
  { if (open) { printf "\r\033[K"; open = 0 } print; fflush() }
  END { if (open) printf "\n" }'
