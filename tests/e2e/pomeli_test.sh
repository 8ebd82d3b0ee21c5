#!/usr/bin/env bash
# Pomeli under a real X server, played with the mouse (xdotool): the title, its start button, the
# stage select's first stage, flicks that stop the walker, set her walking and stop her again (seen
# where she stands), a right-button light (seen in its pixels), the pause button and the pause menu's
# leave button back to the stage select, then Escape ending the program with 0. Buttons are held for
# several frames: the game reads them once a frame.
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

# walker FILE: where the walker stands in a screenshot, as "X Y", the top-left corner of her smock
# (a colour nothing else on a stage has, drawn unturned whatever her legs and arms do).
walker() {
    local box
    box=$(convert "$1" -alpha off -fill black +opaque "#F6B848" -format "%@" info:)
    case $box in
    0x0* | "") e2e_fail "$1: the walker is not on the screen" ;;
    esac
    box=${box#*+}
    echo "${box%%+*} ${box#*+}"
}
# still A B: the walker stands in the same place in both screenshots.
still() {
    local a b
    a=$(walker "$1")
    b=$(walker "$2")
    [ "$a" = "$b" ] || e2e_fail "the walker moved from $a to $b between $1 and $2"
}
# walked A B: the walker is further right in B than in A, on the ground (steps of a few pixels aside).
walked() {
    local a b dy
    a=$(walker "$1")
    b=$(walker "$2")
    dy=$((${b#* } - ${a#* }))
    [ "${dy#-}" -le 8 ] || e2e_fail "the walker left her ground between $1 ($a) and $2 ($b)"
    [ "${b% *}" -gt $((${a% *} + 5)) ] || e2e_fail "the walker did not walk right between $1 ($a) and $2 ($b)"
}

# The stage starts her walking (the cursor came from the left of the screen); an upward flick of more
# than 40 pixels within one frame stops her.
at 120 60
sleep 0.4
shot "$work/stopped.png"
sleep 0.4
shot "$work/stopped2.png"
still "$work/stopped.png" "$work/stopped2.png"
# A flick to the right: 120 pixels within one frame, the button up, sets her walking; the upward
# flick stops her again before she reaches a gap (a fall would turn the leave below into a miss).
at 200 300
sleep 0.3
at 320 300
sleep 0.4
shot "$work/walking.png"
# She walks on for a fixed 18 frames or so (a pixel a frame) before the upward flick, so the
# distance to the stop never hangs on how long the checks take; they run once she stands.
sleep 0.3
at 320 140
sleep 0.4
shot "$work/standing.png"
walked "$work/stopped2.png" "$work/walking.png"
walked "$work/walking.png" "$work/standing.png"
sleep 0.4
shot "$work/standing2.png"
still "$work/standing.png" "$work/standing2.png"

# A light under the cursor: the right button held while the mouse moves puts one every frame, where
# the cursor was. Its core shows pure white over the sky (the white that makes it a foothold), there
# and nowhere else.
at 330 260
sleep 0.2
shot "$work/before.png"
xdotool mousedown 3
for x in 334 338 342 346; do at "$x" 260; sleep 0.05; done
xdotool mouseup 3
sleep 0.3
alive
shot "$work/play.png"
# lit X Y: pixels of the 64 x 40 box at (X, Y) that were not white before the lights and are now.
lit() {
    convert \( "$work/before.png" -crop "64x40+$1+$2" +repage \) \( "$work/play.png" -crop "64x40+$1+$2" +repage \) \
        -fx "v.r == 1 && v.g == 1 && v.b == 1 && (u.r < 1 || u.g < 1 || u.b < 1)" -format "%[fx:round(mean*w*h)]" info:
}
n=$(lit 306 240)
[ "$n" -ge 200 ] || e2e_fail "the lights at the cursor cover $n pixels, expected 200 or more"
n=$(lit 306 140)
[ "$n" = 0 ] || e2e_fail "$n pixels lit white above the cursor"
still "$work/standing2.png" "$work/play.png"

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
