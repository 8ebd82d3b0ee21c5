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

e2e_open "$dir" sorvin 1.5 "800 450"
e2e_focus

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
differ "$work/title.png" "$work/play.png" 50000

e2e_key Escape
e2e_wait_exit 10
[ "$E2E_STATUS" = 0 ] || e2e_fail "exit status after Escape: $E2E_STATUS"
[ -f "$dir/score.dat" ] || e2e_fail "no score.dat"
bytes=$(stat -c %s "$dir/score.dat")
[ "$bytes" = 20 ] || e2e_fail "score.dat is $bytes bytes"
echo "sorvin e2e: ok"
