#!/usr/bin/env bash
# Talvex under a real X server: the logo, the title, a flight with Up and then Down held into a
# crash, the result screen saving the result, a replay started from the ranking board, and the
# title's quit entry ending the program with 0. The boards start empty (a profile of zeros), so
# the flight takes the first place of every board and its replays are stored.
source "$(dirname "$0")/lib.sh"
src=$1
work=$(mktemp -d)
trap 'e2e_cleanup; rm -rf "$work"' EXIT
cp -r "$src" "$work/talvex"
dir=$work/talvex
rm -f "$dir"/Data/profile.dat "$dir"/Data/last.dat "$dir"/Data/score*.dat
head -c 360 /dev/zero >"$dir/Data/profile.dat"
e2e_start_x

e2e_start "$dir" talvex
# The first window seen is replaced within a moment, so it is looked up again before every use.
e2e_wait_window
sleep 1.2
e2e_wait_window
size=$("$E2E_TOOL" size "$E2E_WIN" 2>/dev/null || true)
[ "$size" = "640 480" ] || e2e_fail "client size is '$size'"
xdotool windowfocus "$E2E_WIN" 2>/dev/null || true

shot() {
    local i
    for i in 1 2 3; do
        e2e_wait_window
        e2e_shot "$1" 2>/dev/null && return 0
        sleep 0.3
    done
    e2e_fail "no screenshot of the window"
}

# shows_game FILE: neither blank nor a flat colour.
shows_game() {
    local stats mean dev colours
    stats=$(convert "$1" -colorspace Gray -format "%[fx:mean] %[fx:standard_deviation]" info:)
    mean=${stats% *}
    dev=${stats#* }
    colours=$(convert "$1" -unique-colors -format "%w" info:)
    awk -v m="$mean" -v d="$dev" -v c="$colours" 'BEGIN { exit !(m > 0.05 && d > 0.02 && c > 16) }' ||
        e2e_fail "$1 looks blank: mean $mean, deviation $dev, $colours colours"
}

# differ A B MIN: the two screenshots differ in more than MIN pixels.
differ() {
    local n
    n=$(compare -metric AE "$1" "$2" null: 2>&1 || true)
    n=${n%% *}
    awk -v n="$n" -v m="$3" 'BEGIN { exit !(n + 0 > m) }' || e2e_fail "$1 and $2 differ in only $n pixels"
}

# hold KEY SECONDS: a key held down for many frames.
hold() { xdotool keydown "$1"; sleep "$2"; xdotool keyup "$1"; }

alive() { kill -0 "$E2E_PID" 2>/dev/null || e2e_fail "the program ended early"; }

# bytes FILE SIZE: the file exists with that size.
bytes() {
    [ -f "$1" ] || e2e_fail "no $(basename "$1")"
    local n
    n=$(stat -c %s "$1")
    [ "$n" = "$2" ] || e2e_fail "$(basename "$1") is $n bytes, not $2"
}

# The logo shows for 192 frames (3.2 s), fading out from frame 97.
shot "$work/logo.png"
shows_game "$work/logo.png"
sleep 3
alive
shot "$work/title.png"
shows_game "$work/title.png"
differ "$work/logo.png" "$work/title.png" 50000

# Start: 120 frames of the plane flying in, then the flight.
hold z 0.2
sleep 2.5
hold Up 0.6
shot "$work/play.png"
shows_game "$work/play.png"
differ "$work/title.png" "$work/play.png" 50000
# A long dive arms the crash; the ground ends the flight.
hold Down 4
sleep 1.5
alive
shot "$work/result.png"
shows_game "$work/result.png"

# Z jumps to frame 150, where the result is saved; Z again to the boards, and once more back.
hold z 0.2
sleep 0.3
bytes "$dir/Data/profile.dat" 360
for f in last score000 score100 score200; do bytes "$dir/Data/$f.dat" 436060; done
hold z 0.2
sleep 0.4
hold z 0.2
sleep 1

# The ranking view: down to its entry, Z; down from the back entry to the first row; Z plays it.
hold Down 0.2
hold z 0.2
sleep 1.3
hold Down 0.2
shot "$work/ranking.png"
shows_game "$work/ranking.png"
hold z 0.2
sleep 3
alive
shot "$work/replay.png"
shows_game "$work/replay.png"
differ "$work/title.png" "$work/replay.png" 50000
differ "$work/ranking.png" "$work/replay.png" 50000
# The replay ends in the same crash and fades back to the title.
sleep 8
alive

# Quit: up from start to the quit entry, Z.
hold Up 0.2
hold z 0.2
e2e_wait_exit 10
[ "$E2E_STATUS" = 0 ] || e2e_fail "exit status after quit: $E2E_STATUS"
bytes "$dir/Data/profile.dat" 360
echo "talvex e2e: ok"
