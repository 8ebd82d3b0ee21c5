#!/usr/bin/env bash
# Sorvin under a real X server: the opening runs into the title, Z starts a game, a few seconds of
# play with the arrows, Z and X, screenshots at the title and in play that show the game, and
# Escape ending the program with 0 and the five high scores saved in ./score.dat.
source "$(dirname "$0")/lib.sh"
src=$1
work=$(mktemp -d)
trap 'e2e_cleanup; rm -rf "$work"' EXIT
# A copy of the working folder, so the run's score.dat is the test's own.
cp -r "$src" "$work/sorvin"
rm -f "$work/sorvin/score.dat"
dir=$work/sorvin
e2e_start_x

e2e_start "$dir" sorvin
# The first window seen is replaced within a moment while the program sets up its drawing, so
# the window is looked up again by process id before every use.
e2e_wait_window
sleep 1.5
e2e_wait_window
size=$("$E2E_TOOL" size "$E2E_WIN" 2>/dev/null || true)
[ "$size" = "800 450" ] || e2e_fail "client size is '$size'"
"$E2E_TOOL" focus "$E2E_WIN" 2>/dev/null || true
xdotool windowfocus "$E2E_WIN" 2>/dev/null || true

# shot FILE: a screenshot of the program's window as it is now (looked up again, up to three
# times, should the window be replaced between the look-up and the shot).
shot() {
    local i
    for i in 1 2 3; do
        e2e_wait_window
        e2e_shot "$1" 2>/dev/null && return 0
        sleep 0.3
    done
    e2e_fail "no screenshot of the window"
}

# shows_game FILE: the screenshot is neither blank nor black (some brightness, some variety).
shows_game() {
    local stats mean dev colours
    stats=$(convert "$1" -colorspace Gray -format "%[fx:mean] %[fx:standard_deviation]" info:)
    mean=${stats% *}
    dev=${stats#* }
    colours=$(convert "$1" -unique-colors -format "%w" info:)
    awk -v m="$mean" -v d="$dev" -v c="$colours" 'BEGIN { exit !(m > 0.05 && d > 0.02 && c > 16) }' ||
        e2e_fail "$1 looks blank: mean $mean, deviation $dev, $colours colours"
}

alive() { kill -0 "$E2E_PID" 2>/dev/null || e2e_fail "the program ended early"; }

# The opening lasts 600 frames (10 s) from the moment the window is active; the title follows.
sleep 12
alive
shot "$work/title.png"
shows_game "$work/title.png"

e2e_key z
# The stage introduction lasts 300 frames (5 s).
sleep 6.5
alive
xdotool keydown Right; sleep 1; xdotool keyup Right
e2e_key x
e2e_key z
sleep 0.5
xdotool keydown Left; sleep 1; xdotool keyup Left
e2e_key x
alive
shot "$work/play.png"
shows_game "$work/play.png"
# Play shows another picture than the title: the stage, the trees and the status panel.
differ=$(compare -metric AE "$work/title.png" "$work/play.png" null: 2>&1 || true)
differ=${differ%% *}
awk -v n="$differ" 'BEGIN { exit !(n + 0 > 50000) }' || e2e_fail "play looks like the title ($differ pixels differ)"

e2e_key Escape
e2e_wait_exit 10
[ "$E2E_STATUS" = 0 ] || e2e_fail "exit status after Escape: $E2E_STATUS"
[ -f "$dir/score.dat" ] || e2e_fail "no score.dat"
bytes=$(stat -c %s "$dir/score.dat")
[ "$bytes" = 20 ] || e2e_fail "score.dat is $bytes bytes"
echo "sorvin e2e: ok"
