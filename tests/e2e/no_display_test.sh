#!/usr/bin/env bash
# A library program started with no display and no video driver asked for says so and exits
# non-zero, instead of running unseen on a headless driver.
set -uo pipefail
program=${1:?usage: no_display_test.sh PROGRAM_DIR}
cd "$program" || exit 1
err=$(env -u DISPLAY -u WAYLAND_DISPLAY -u SDL_VIDEODRIVER SDL_AUDIODRIVER=dummy ./"$(basename "$program")" 2>&1 >/dev/null)
status=$?
if [ "$status" -eq 0 ]; then
  echo "FAIL: exit status 0 with no display"
  exit 1
fi
if ! grep -q "no display" <<<"$err"; then
  echo "FAIL: no message about the display; stderr was: $err"
  exit 1
fi
echo "ok: exit status $status, stderr: $err"
