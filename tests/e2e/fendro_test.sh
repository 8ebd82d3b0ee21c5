#!/usr/bin/env bash
# Fendro under a real X server: a window that does not advertise dropped files (no XdndAware), the
# title, a round steered with the arrows and the beam held, a space hold past 30 frames that writes
# screenshot.png (a 640x480 PNG showing the planet), and Escape ending the program with 0.
source "$(dirname "$0")/lib.sh"
src=$1
work=$(mktemp -d)
trap 'e2e_cleanup; rm -rf "$work"' EXIT
# A copy of the working folder, so the run's screenshot.png is the test's own.
cp -r "$src" "$work/fendro"
rm -f "$work/fendro/screenshot.png"
dir=$work/fendro
e2e_start_x

e2e_open "$dir" fendro 1.5 "640 480"
e2e_focus

# The window refuses dropped files, so it does not tell the desktop that it takes them.
props=$(xprop -id "$E2E_WIN") || e2e_fail "xprop cannot read the window's properties"
grep -q '^_NET_WM_PID' <<<"$props" || e2e_fail "xprop shows no _NET_WM_PID on the window: $props"
! grep -q '^XdndAware' <<<"$props" || e2e_fail "the window advertises dropped files: $(grep '^XdndAware' <<<"$props")"

# colour_share FILE RGB: the share of the image's pixels within 40 of the colour in each channel.
colour_share() {
    convert "$1" -alpha off -fuzz 16% -fill white -opaque "$2" -fill black +opaque white \
        -colorspace Gray -format "%[fx:mean]" info:
}

# The title: lettering on black, no planet.
sleep 0.5
alive
shot "$work/title.png"
planet=$(colour_share "$work/title.png" "#438999")
awk -v p="$planet" 'BEGIN { exit !(p < 0.01) }' || e2e_fail "the title shows the planet ($planet)"

# Z starts a round (a short hold: normal mode); the countdown lasts 80 frames.
xdotool keydown z; sleep 0.3; xdotool keyup z
sleep 2
alive
xdotool keydown Right; xdotool keydown z; sleep 1.5; xdotool keyup z; sleep 0.5; xdotool keyup Right
xdotool keydown Left; sleep 0.8; xdotool keyup Left
alive
# Space held past 30 frames: one screenshot of the frame.
xdotool keydown space; sleep 1.2; xdotool keyup space
sleep 0.5
alive
[ -f "$dir/screenshot.png" ] || e2e_fail "no screenshot.png after holding space"
dims=$(identify -format "%w %h %m" "$dir/screenshot.png")
[ "$dims" = "640 480 PNG" ] || e2e_fail "screenshot.png is '$dims'"
# The planet (teal, a disc of radius 150: about a quarter of the screen) fills much of it.
planet=$(colour_share "$dir/screenshot.png" "#438999")
awk -v p="$planet" 'BEGIN { exit !(p > 0.15 && p < 0.30) }' || e2e_fail "screenshot.png shows no planet ($planet)"
shot "$work/play.png"
planet=$(colour_share "$work/play.png" "#438999")
awk -v p="$planet" 'BEGIN { exit !(p > 0.15 && p < 0.30) }' || e2e_fail "the window shows no planet ($planet)"

xdotool keydown Escape; sleep 0.25; xdotool keyup Escape  # held past a frame: the game reads keys once a frame
e2e_wait_exit 10
[ "$E2E_STATUS" = 0 ] || e2e_fail "exit status after Escape: $E2E_STATUS"
echo "fendro e2e: ok"
