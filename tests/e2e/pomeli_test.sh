#!/usr/bin/env bash
# Pomeli under a real X server, played with the mouse (xdotool): the title, its start button, the
# stage select's first stage, a flick that sets the walker off and a right-button light, the pause
# button and the pause menu's leave button back to the stage select, then Escape ending the program
# with 0. Buttons are held for several frames: the game reads them once a frame.
source "$(dirname "$0")/lib.sh"
src=$1
work=$(mktemp -d)
trap 'e2e_cleanup; rm -rf "$work"' EXIT
# A copy of the working folder, so that nothing the run writes lands in the build tree.
cp -r "$src" "$work/pomeli"
rm -f "$work/pomeli/data.dat"
dir=$work/pomeli
e2e_start_x

e2e_open "$dir" pomeli 1 "640 480"
title=$("$E2E_TOOL" title "$E2E_WIN" 2>/dev/null || true)
[ "$title" = "pomeli" ] || e2e_fail "window title is '$title'"
e2e_focus

# close A B MAX: the two screenshots differ in at most MAX pixels (the same screen, its sparkles aside).
close() {
    local n
    n=$(compare -metric AE "$1" "$2" null: 2>&1 || true)
    n=${n%% *}
    awk -v n="$n" -v m="$3" 'BEGIN { exit !(n + 0 <= m) }' || e2e_fail "$1 and $2 differ in $n pixels"
}

# at X Y: the cursor to a client position of the window.
at() { xdotool mousemove --window "$E2E_WIN" "$1" "$2"; }
# click BUTTON X Y: a press held for a few frames.
click() {
    at "$2" "$3"
    sleep 0.1
    xdotool mousedown "$1"
    sleep 0.15
    xdotool mouseup "$1"
}

# The title fades in over 66 frames.
sleep 1.5
alive
shot "$work/title.png"
at 380 280
sleep 0.3
click 1 380 280
# The start (33 frames), then the stage select's fade-in (66 frames).
sleep 2.5
alive
shot "$work/select.png"
differ "$work/title.png" "$work/select.png" 2000
click 1 120 184
# The stage select's fade-out (64 frames), then the stage's fade-in (66 frames).
sleep 3
alive
shot "$work/stage.png"
differ "$work/select.png" "$work/stage.png" 2000

# A flick to the right: 120 pixels within one frame, the button up; then an upward flick stops the
# walker again before it reaches a gap (a fall would turn the leave below into a miss).
at 200 300
sleep 0.3
at 320 300
sleep 0.5
at 320 140
sleep 0.3
# A light under the cursor: the right button held while the mouse moves.
at 330 260
xdotool mousedown 3
for x in 334 338 342 346; do at "$x" 260; sleep 0.05; done
xdotool mouseup 3
sleep 0.3
alive
shot "$work/play.png"
differ "$work/stage.png" "$work/play.png" 200

# The pause button in the top-right corner, then the pause menu.
click 1 608 32
sleep 0.5
alive
shot "$work/pause.png"
differ "$work/play.png" "$work/pause.png" 2000
# The left button leaves the stage: its fade-out, then the stage select fades in.
at 160 200
sleep 0.3
click 1 160 200
sleep 3
alive
shot "$work/back.png"
differ "$work/pause.png" "$work/back.png" 2000
close "$work/select.png" "$work/back.png" 20000

xdotool keydown Escape; sleep 0.2; xdotool keyup Escape
e2e_wait_exit 10
[ "$E2E_STATUS" = 0 ] || e2e_fail "exit status after Escape: $E2E_STATUS"
[ ! -f "$dir/data.dat" ] || e2e_fail "data.dat written without a clear"
echo "pomeli e2e: ok"
