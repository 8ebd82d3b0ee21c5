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

e2e_open "$dir" talvex 1.2 "640 480"
xdotool windowfocus "$E2E_WIN" 2>/dev/null || true

# pixels A B: how many pixels of two screenshots differ.
pixels() {
    local n
    n=$(compare -metric AE "$1" "$2" null: 2>&1 || true)
    echo "${n%% *}"
}

# The game counts frames, which a loaded machine makes late, so each scene is waited for by what
# it shows: wait_for NAME SECONDS TEST... takes screenshots to $work/NAME.png until the test
# (a command given the shot's path) holds.
wait_for() {
    local name=$1 limit=$2 i
    shift 2
    for i in $(seq 1 $((limit * 2))); do
        shot "$work/$name.png"
        "$@" "$work/$name.png" && return 0
        alive
        sleep 0.5
    done
    e2e_fail "no $name within $limit s"
}

# Tests for wait_for.
unlike() { awk -v n="$(pixels "$1" "$2")" -v m="$3" 'BEGIN { exit !(n + 0 > m) }'; }
like() { awk -v n="$(pixels "$1" "$2")" -v m="$3" 'BEGIN { exit !(n + 0 < m) }'; }
# The title: held still (two shots half a second apart nearly the same) and not the logo.
is_title() {
    cp "$1" "$work/previous.png"
    sleep 0.5
    shot "$1"
    like "$1" "$work/previous.png" 3000 && unlike "$1" "$work/logo.png" 50000
}
back_on_title() { like "$1" "$work/title.png" 20000; }
is_replay() { unlike "$1" "$work/title.png" 100000 && unlike "$1" "$work/ranking.png" 100000; }

# hold KEY SECONDS: a key held down for many frames.
hold() { xdotool keydown "$1"; sleep "$2"; xdotool keyup "$1"; }

# bytes FILE SIZE: the file exists with that size.
bytes() {
    [ -f "$1" ] || e2e_fail "no $(basename "$1")"
    local n
    n=$(stat -c %s "$1")
    [ "$n" = "$2" ] || e2e_fail "$(basename "$1") is $n bytes, not $2"
}

# waits up to 30 s for a file.
wait_file() {
    local i
    for i in $(seq 1 60); do
        [ -f "$1" ] && return 0
        alive
        sleep 0.5
    done
    e2e_fail "no $(basename "$1") within 30 s"
}

# The logo shows for 192 frames (3.2 s), fading out from frame 97; the title follows.
shot "$work/logo.png"
shows_game "$work/logo.png"
wait_for title 20 is_title
shows_game "$work/title.png"

# Start: 120 frames of the plane flying in, then the flight.
hold z 0.3
sleep 2.5
hold Up 0.6
shot "$work/play.png"
shows_game "$work/play.png"
differ "$work/title.png" "$work/play.png" 50000
# A long dive arms the crash; the ground ends the flight (should a slow start have kept the keys
# from the flight, it glides to the ground and stalls). At frame 150 of the result the result is
# saved: the boards, the last flight and its replay on every board, board 2's replay last.
hold Down 4
wait_file "$dir/Data/score200.dat"
sleep 0.5
shot "$work/result.png"
shows_game "$work/result.png"
bytes "$dir/Data/profile.dat" 360
for f in last score000 score100 score200; do bytes "$dir/Data/$f.dat" 436060; done
[ "$(head -c 4 "$dir/Data/profile.dat" | od -An -tu4 | tr -d ' ')" != 0 ] || e2e_fail "the first score is still 0"
# The panel rises into the boards by frame 270; Z then leaves for the title.
sleep 5
hold z 0.3
wait_for title_again 20 back_on_title

# The ranking view: down to its entry, Z; down from the back entry to the first row; Z plays it.
hold Down 0.3
hold z 0.3
sleep 1.5
hold Down 0.3
shot "$work/ranking.png"
shows_game "$work/ranking.png"
hold z 0.3
wait_for replay 20 is_replay
shows_game "$work/replay.png"
# The replay ends in the same crash and fades back to the title.
wait_for title_after_replay 40 back_on_title

# Quit: up from start to the quit entry, Z.
hold Up 0.3
hold z 0.3
e2e_wait_exit 10
[ "$E2E_STATUS" = 0 ] || e2e_fail "exit status after quit: $E2E_STATUS"
bytes "$dir/Data/profile.dat" 360
echo "talvex e2e: ok"
