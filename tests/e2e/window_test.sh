#!/usr/bin/env bash
# The test program under a real X server: its Japanese title and client size as the X server sees
# them, a close request ending it at once with 0, and a run that ends by itself after its frames.
source "$(dirname "$0")/lib.sh"
dir=$1
e2e_start_x

e2e_start "$dir" e2e_window ARDEK_TEST_FRAMES=100000
e2e_wait_window
# Look the window up again once the program draws: the window is found by process id each time.
sleep 0.5
e2e_wait_window
title=$("$E2E_TOOL" title "$E2E_WIN")
[ "$title" = "テスト窓 ゲーム" ] || e2e_fail "title is '$title'"
size=$("$E2E_TOOL" size "$E2E_WIN")
[ "$size" = "320 240" ] || e2e_fail "client size is '$size'"
"$E2E_TOOL" focus "$E2E_WIN"
sleep 0.5
e2e_wait_window
shot=$(mktemp --suffix=.png)
e2e_shot "$shot"
pixel() { convert "$shot" -format "%[pixel:p{$1,$2}]" info:; }
for spec in "50 40 srgb(255,0,0)" "160 60 srgb(0,255,0)" "255 35 srgb(255,221,0)" "5 200 srgb(16,32,64)"; do
    set -- $spec
    got=$(pixel "$1" "$2")
    [ "$got" = "$3" ] || e2e_fail "pixel ($1, $2) is $got, want $3"
done
lit=$(convert "$shot" -crop 200x30+20+116 -colorspace Gray -threshold 60% -format '%[fx:mean]' info:)
awk -v m="$lit" 'BEGIN { exit !(m > 0.03) }' || e2e_fail "no text drawn (lit fraction $lit)"
rm -f "$shot"
"$E2E_TOOL" close "$E2E_WIN"
e2e_wait_exit 5
[ "$E2E_STATUS" = 0 ] || e2e_fail "exit status after close: $E2E_STATUS"

e2e_start "$dir" e2e_window
e2e_wait_window
e2e_wait_exit 20
[ "$E2E_STATUS" = 0 ] || e2e_fail "exit status after 120 frames: $E2E_STATUS"
echo "window e2e: ok"
