# Shared steps of the end-to-end tests: a private X server, a program started in its working
# folder, its window found by process id, screenshots of it and the checks made on them. Every wait
# is bounded. Source it from a test script.
set -euo pipefail

E2E_TOOL=${E2E_TOOL:?path of x11tool}
e2e_pids=()

e2e_cleanup() {
    for p in "${e2e_pids[@]}"; do kill "$p" 2>/dev/null || true; done
    [ -n "${E2E_XVFB_PID:-}" ] && kill "$E2E_XVFB_PID" 2>/dev/null || true
}
trap e2e_cleanup EXIT

# Starts Xvfb on a display it picks itself (so parallel tests never share one) and exports DISPLAY.
e2e_start_x() {
    local fifo log n attempt
    log=$(mktemp)
    for attempt in 1 2 3; do
        fifo=$(mktemp -u)
        mkfifo "$fifo"
        Xvfb -displayfd 3 -screen 0 1280x1024x24 -nolisten tcp 3>"$fifo" >"$log" 2>&1 &
        E2E_XVFB_PID=$!
        n=""
        read -r -t 10 n <"$fifo" || true
        rm -f "$fifo"
        if [ -n "$n" ] && kill -0 "$E2E_XVFB_PID" 2>/dev/null; then
            export DISPLAY=":$n"
            rm -f "$log"
            return 0
        fi
        kill "$E2E_XVFB_PID" 2>/dev/null || true
        sleep 0.5
    done
    echo "e2e: no X server could be started:" >&2
    cat "$log" >&2
    return 1
}

# e2e_start DIR PROGRAM [ENV=VALUE...]: starts the program in DIR; sets E2E_PID.
e2e_start() {
    local dir=$1 prog=$2
    shift 2
    (cd "$dir" && exec env SDL_AUDIODRIVER=dummy "$@" "./$prog") &
    E2E_PID=$!
    e2e_pids+=("$E2E_PID")
}

# Waits up to 10 s for the program's window; sets E2E_WIN.
e2e_wait_window() {
    for _ in $(seq 1 200); do
        if E2E_WIN=$("$E2E_TOOL" find "$E2E_PID" 2>/dev/null); then return 0; fi
        kill -0 "$E2E_PID" 2>/dev/null || { echo "e2e: program ended before its window appeared" >&2; return 1; }
        sleep 0.05
    done
    echo "e2e: no window within 10 s" >&2
    return 1
}

# e2e_open DIR PROGRAM SECONDS "W H": starts the program in DIR and waits for its window, which is
# looked up again after SECONDS (the first window seen may be replaced while the program sets up its
# drawing, so it is looked up by process id before every use); fails unless its client size is W H.
e2e_open() {
    local size
    e2e_start "$1" "$2"
    e2e_wait_window
    sleep "$3"
    e2e_wait_window
    size=$("$E2E_TOOL" size "$E2E_WIN" 2>/dev/null || true)
    [ "$size" = "$4" ] || e2e_fail "client size is '$size'"
}

# e2e_focus: the input focus to the program window.
e2e_focus() {
    "$E2E_TOOL" focus "$E2E_WIN" 2>/dev/null || true
    xdotool windowfocus "$E2E_WIN" 2>/dev/null || true
}

# alive: fails unless the program still runs.
alive() { kill -0 "$E2E_PID" 2>/dev/null || e2e_fail "the program ended early"; }

# e2e_wait_exit SECONDS: waits for the program to end; sets E2E_STATUS (124 on time-out).
e2e_wait_exit() {
    local limit=$1 i
    for i in $(seq 1 $((limit * 20))); do
        if ! kill -0 "$E2E_PID" 2>/dev/null; then
            set +e
            wait "$E2E_PID"
            E2E_STATUS=$?
            set -e
            return 0
        fi
        sleep 0.05
    done
    E2E_STATUS=124
}

# e2e_key KEY...: presses keys (xdotool names) into the focused program window.
e2e_key() { xdotool key --delay 60 "$@"; }

# press KEY: held for a few frames, as the game reads key state once a frame.
press() {
    xdotool keydown "$1"
    sleep 0.15
    xdotool keyup "$1"
    sleep 0.15
}

# e2e_shot FILE: screenshot of the program window.
e2e_shot() { import -window "$E2E_WIN" "$1"; }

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

# differ A B MIN: the two screenshots differ in more than MIN pixels.
differ() {
    local n
    n=$(compare -metric AE "$1" "$2" null: 2>&1 || true)
    n=${n%% *}
    awk -v n="$n" -v m="$3" 'BEGIN { exit !(n + 0 > m) }' || e2e_fail "$1 and $2 differ in only $n pixels"
}

e2e_fail() {
    echo "FAIL: $*" >&2
    exit 1
}
