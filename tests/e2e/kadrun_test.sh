#!/usr/bin/env bash
# Kadrun under a real X server: the menu, a battle played with keys held until it ends and the
# best score is saved in ./score.txt, the result screen, training, and Escape ending the program
# with 0. Screenshots are checked for the game's own colours.
source "$(dirname "$0")/lib.sh"
src=$1
work=$(mktemp -d)
trap 'e2e_cleanup; rm -rf "$work"' EXIT
# A copy of the working folder, so the run's score.txt is the test's own.
cp -r "$src" "$work/kadrun"
rm -f "$work/kadrun/score.txt"
dir=$work/kadrun
e2e_start_x

e2e_open "$dir" kadrun 1 "640 480"
e2e_focus

# pixels FILE COLOUR: how many pixels of the screenshot have exactly that colour.
pixels() {
    convert "$1" -alpha off -fill black +opaque "$2" -fill white -opaque "$2" -colorspace Gray \
        -format "%[fx:round(mean*w*h)]" info:
}

# health_text FILE: white pixels of the health text's corner below the field.
health_text() { convert "$1" -crop 110x96+0+384 +repage png:- | { cat >"$1.corner.png"; pixels "$1.corner.png" "#FFFFFF"; }; }

# has FILE COLOUR MIN WHAT: at least MIN pixels of the colour.
has() {
    local n
    n=$(pixels "$1" "$2")
    [ "$n" -ge "$3" ] || e2e_fail "$1: $4 ($2) covers $n pixels, expected $3 or more"
}

# The menu: the red bar under the cursor's entry, the yellow title.
shot "$work/menu.png"
has "$work/menu.png" "#AA0000" 20000 "the menu bar"
has "$work/menu.png" "#FFFF00" 2000 "the yellow title"

# Down and Up: the bar moves to the second entry and back.
press Down
shot "$work/menu2.png"
bar=$(convert "$work/menu2.png" -format "%[hex:p{5,310}]" info:)
[ "${bar:0:6}" = "AA0000" ] || e2e_fail "the bar is not on the second entry after Down (pixel $bar)"
press Up

# The battle: sky, the green status panel, the soldier keyed onto the sky. X held all the while
# keeps him jumping into the blocks until his health is gone (about 15 s; never near a minute).
press z
sleep 1
alive
shot "$work/battle.png"
has "$work/battle.png" "#99D9EA" 100000 "the sky"
has "$work/battle.png" "#00AA00" 20000 "the status panel"
has "$work/battle.png" "#AAAA00" 5000 "the slot marker"
[ "$(pixels "$work/battle.png" "#FF00FF")" = 0 ] || e2e_fail "the sheet's background shows"
[ "$(health_text "$work/battle.png")" -gt 200 ] || e2e_fail "no health shown in the battle"
xdotool keydown x
for _ in $(seq 1 180); do
    [ -f "$dir/score.txt" ] && break
    alive
    sleep 0.5
done
xdotool keyup x
[ -f "$dir/score.txt" ] || e2e_fail "no score.txt after 90 s of battle"
line=$(iconv -f CP932 -t UTF-8 "$dir/score.txt")
[[ "$line" =~ ^『足軽』戦闘\ :\ +[0-9]+点$ ]] || e2e_fail "score.txt holds '$line'"

# The result screen: white text on black, no field.
sleep 0.5
shot "$work/result.png"
has "$work/result.png" "#FFFFFF" 3000 "the result texts"
[ "$(pixels "$work/result.png" "#99D9EA")" = 0 ] || e2e_fail "the result screen shows the field"
press space

# Training: the field without the battle's texts; Space held goes back to the menu.
sleep 0.3
press Down
press z
sleep 0.5
xdotool keydown x
sleep 0.3
shot "$work/training.png"
xdotool keyup x
has "$work/training.png" "#99D9EA" 100000 "the training field"
has "$work/training.png" "#00AA00" 20000 "the status panel"
[ "$(health_text "$work/training.png")" = 0 ] || e2e_fail "the training panel shows a health text"
press space
sleep 0.3
shot "$work/menu3.png"
has "$work/menu3.png" "#AA0000" 20000 "the menu bar after training"

press Escape
e2e_wait_exit 10
[ "$E2E_STATUS" = 0 ] || e2e_fail "exit status after Escape: $E2E_STATUS"
[ -f "$dir/score.txt.new" ] && e2e_fail "a temporary score file was left behind"
echo "kadrun e2e: ok"
