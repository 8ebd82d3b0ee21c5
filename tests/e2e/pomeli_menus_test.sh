#!/usr/bin/env bash
# Pomeli under a real X server, played with the mouse: the title, the stage select, stage 1-1
# chosen with a click, back to the select through the pause menu, back to the title, the editor
# through the title's corner, a tile chosen and painted, the map saved with S ("stage.dat", 10,000
# bytes), and Escape ending the program with 0. Screenshots are checked for each screen's colours.
source "$(dirname "$0")/lib.sh"
src=$1
work=$(mktemp -d)
trap 'e2e_cleanup; rm -rf "$work"' EXIT
# A copy of the working folder, so the run's data.dat and stage.dat are the test's own.
cp -r "$src" "$work/pomeli"
rm -f "$work/pomeli/data.dat" "$work/pomeli/stage.dat"
dir=$work/pomeli
e2e_start_x

e2e_open "$dir" pomeli 1 "640 480"
e2e_focus

# pixels FILE COLOUR: how many pixels of the screenshot have exactly that colour.
pixels() {
    convert "$1" -alpha off -fill black +opaque "$2" -fill white -opaque "$2" -colorspace Gray \
        -format "%[fx:round(mean*w*h)]" info:
}

# has FILE COLOUR MIN WHAT: at least MIN pixels of the colour.
has() {
    local n
    n=$(pixels "$1" "$2")
    [ "$n" -ge "$3" ] || e2e_fail "$1: $4 ($2) covers $n pixels, expected $3 or more"
}

# has_in FILE X Y W H COLOUR MIN WHAT: the same within a box of the screenshot.
has_in() {
    local n
    convert "$1" -crop "$4x$5+$2+$3" +repage "$1.crop.png"
    n=$(pixels "$1.crop.png" "$6")
    [ "$n" -ge "$7" ] || e2e_fail "$1: $8 ($6) covers $n pixels of the box, expected $7 or more"
}

# await NAME COLOUR MIN WHAT: screenshots until at least MIN pixels have exactly the colour (the
# screen's fade is over when its colours are exact), for up to 15 s; the last one is $work/NAME.png.
await() {
    local i n
    for i in $(seq 1 50); do
        shot "$work/$1.png"
        n=$(pixels "$work/$1.png" "$2")
        if [ "$n" -ge "$3" ]; then
            sleep 0.1
            return 0
        fi
        alive
        sleep 0.3
    done
    e2e_fail "$1: $4 ($2) never covered $3 pixels (last $n)"
}

# point X Y: the cursor to a client position, held there for a few frames.
point() {
    e2e_wait_window
    xdotool mousemove --window "$E2E_WIN" "$1" "$2"
    sleep 0.2
}

# click X Y [BUTTON]: the button held for several frames, as the game reads the mouse once a frame.
click() {
    point "$1" "$2"
    xdotool mousedown "${3:-1}"
    sleep 0.15
    xdotool mouseup "${3:-1}"
    sleep 0.15
}

# The title: once the fade-in is over the start button lights under the cursor.
point 380 280
await title "#FFD040" 1000 "the lit frame of the start button"
has "$work/title.png" "#9A6A44" 20000 "the title's signboard"

# The stage select of the forest world: five leaf buttons (the sixth is closed).
click 380 280
point 300 100
await select "#5CB85A" 4000 "the stage buttons"
[ "$(pixels "$work/select.png" "#9A6A44")" -lt 100 ] || e2e_fail "the select still shows the title"

# Stage 1-1, chosen with the mouse: the forest, its grass and the white rims of its ground.
click 120 184
await stage "#5CB44C" 2000 "the grass of the stage"
has "$work/stage.png" "#FFFFFF" 500 "the white rims of the ground"

# Back: the pause button, then the pause menu's left button (lit under the cursor) leaves for the
# stage select.
click 600 40
point 160 200
await pause "#FFD040" 1000 "the lit frame of the pause menu's left button"
click 160 200
point 300 100
await select2 "#5CB85A" 4000 "the stage buttons again"

# To the title through the corner, then to the editor through the title's corner.
click 600 40
await title2 "#9A6A44" 20000 "the title's signboard again"
sleep 0.2
click 600 40
await editor "#FF0000" 3000 "the editor's grid"
has "$work/editor.png" "#000A0A" 10000 "the palette strip"
sleep 0.2

# Tile 2 (grassy earth) from the palette's third row, painted into map cell (2, 4), then saved.
click 568 120
click 120 200
sleep 0.3
shot "$work/painted.png"
has_in "$work/painted.png" 96 192 48 48 "#5CB44C" 200 "the painted grass"
press s
for _ in $(seq 1 60); do
    [ -f "$dir/stage.dat" ] && break
    alive
    sleep 0.1
done
[ -f "$dir/stage.dat" ] || e2e_fail "no stage.dat after S"
sleep 1.2
bytes=$(stat -c %s "$dir/stage.dat")
[ "$bytes" = 10000 ] || e2e_fail "stage.dat holds $bytes bytes"
[ -f "$dir/stage.dat.new" ] && e2e_fail "a temporary stage file was left behind"

press Escape
e2e_wait_exit 10
[ "$E2E_STATUS" = 0 ] || e2e_fail "exit status after Escape: $E2E_STATUS"
echo "pomeli e2e: ok"
