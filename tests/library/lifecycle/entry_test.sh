#!/usr/bin/env bash
# The entry point of a library program, run headless: its exit status and all it says on stderr,
# for a normal run, a worker left running at the end, and each set-up step that fails.
set -uo pipefail
program=${1:?usage: entry_test.sh PROGRAM_DIR}
cd "$program" || exit 1
fail=0
# probe | exit status | the whole of stderr
while IFS='|' read -r probe want expected; do
  err=$(ARDEK_PROBE=$probe SDL_VIDEODRIVER=offscreen SDL_AUDIODRIVER=dummy timeout 30 \
    ./"$(basename "$program")" 2>&1 >/dev/null)
  status=$?
  if [ "$status" -ne "$want" ] || [ "$err" != "$expected" ]; then
    echo "FAIL ${probe:-normal run}: exit status $status (want $want), stderr: '$err' (want '$expected')"
    fail=1
  else
    echo "ok ${probe:-normal run}: exit status $status"
  fi
done <<'CASES'
|0|
worker|0|library: worker thread 0 did not end; left running detached
class|1|library: cannot start: the window class could not be registered
window|1|library: cannot start: the game window could not be opened
device|1|library: cannot start: the graphics device could not be made
CASES
exit $fail
