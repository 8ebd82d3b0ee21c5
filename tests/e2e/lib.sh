# Shared steps of the end-to-end tests: a private X server, a program started in its working
# folder, its window found by process id. Every wait is bounded. Source it from a test script.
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

# e2e_shot FILE: screenshot of the program window.
e2e_shot() { import -window "$E2E_WIN" "$1"; }

e2e_fail() {
    echo "FAIL: $*" >&2
    exit 1
}
