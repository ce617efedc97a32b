#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Starts nivex in the X server of DISPLAY, clicks "Suivant" and checks the screen's pixels.
set -euo pipefail

nivex=$1
dir=$(mktemp -d)
"$nivex" &
program=$!
trap 'kill $program 2>/dev/null || true; wait $program 2>/dev/null || true; rm -rf "$dir"' EXIT

fail() {
    echo "FAIL: $*" >&2
    exit 1
}

# Colour of one screen pixel, as six hex digits.
pixel() {
    convert "$1" -format "%[hex:p{$2,$3}]" info: | cut -c1-6
}

# Bounding box of the pure red pixels, as WxH+X+Y.
red_box() {
    convert "$1" -fill black +opaque '#FF0000' -format '%@' info:
}

# Takes screenshots into $1 until the square's pixel ($2, $3) turns red, for a few seconds.
await_red() {
    for _ in $(seq 50); do
        import -window root "$1"
        [[ $(pixel "$1" $((left + $2)) $((top + $3))) == FF0000 ]] && return 0
        sleep 0.2
    done
    return 1
}

window=$(xdotool search --sync --onlyvisible --name '^Flocons de von Koch$' | head -n 1)

# Waits until the program shows $1 windows: the main one, and its menu while that is open.
await_windows() {
    for _ in $(seq 50); do
        [[ $(xdotool search --onlyvisible --pid "$program" 2>/dev/null | wc -l) -eq $1 ]] && return 0
        sleep 0.2
    done
    return 1
}

# The first paint may come a moment after the window maps.
box=""
for _ in $(seq 50); do
    import -window root "$dir/start.png"
    box=$(red_box "$dir/start.png")
    [[ $box == 505x505+* ]] && break
    sleep 0.2
done
[[ $box == 505x505+* ]] || fail "no red-framed 505 x 505 square on the screen (found $box)"
IFS='+' read -r _ left top <<<"$box"

[[ $(pixel "$dir/start.png" $((left + 1)) $((top + 1))) == FFFFFF ]] || fail "square not white"
[[ $(pixel "$dir/start.png" $((left + 252)) $((top + 369))) == FF0000 ]] || fail "no triangle base"

# "Suivant" lies 520 pixels below the square's top left corner, 75 x 25.
xdotool mousemove $((left + 37)) $((top + 532)) click 1
await_red "$dir/next.png" 252 485 || fail "no bump below the base after Suivant"
[[ $(pixel "$dir/next.png" $((left + 252)) $((top + 369))) == FFFFFF ]] ||
    fail "the triangle's base is still drawn after Suivant"
[[ $(red_box "$dir/next.png") == "$box" ]] || fail "the square moved or lost its frame"

# Mode Avec from the keyboard, then "Suivant": generation 3 over generation 2, whose base
# segment keeps its middle third at (117, 369).
xdotool windowfocus --sync "$window"
xdotool key alt+o
await_windows 2 || fail "the Options menu did not open"
xdotool key a
await_windows 1 || fail "the Options menu did not close"
xdotool mousemove $((left + 37)) $((top + 532)) click 1
await_red "$dir/over.png" 117 408 || fail "no generation 3 after Suivant in mode Avec"
[[ $(pixel "$dir/over.png" $((left + 117)) $((top + 369))) == FF0000 ]] ||
    fail "generation 2 is gone beneath generation 3 in mode Avec"
# With SCREENSHOT set, the window's picture of the two generations, for the metainfo.
if [[ -n ${SCREENSHOT:-} ]]; then
    import -window "$window" "$SCREENSHOT"
fi

# The menu opened over the square and closed again leaves the picture as it was.
xdotool key alt+o
await_windows 2 || fail "the Options menu did not open"
xdotool key Escape
await_windows 1 || fail "the Options menu did not close"
# The menu bar keeps the keyboard after its menu closes; a second Escape gives it back, so that
# the Return below reaches the focused button and not the menu bar.
xdotool key Escape
sleep 0.5
import -window root "$dir/menu.png"
[[ $(pixel "$dir/menu.png" $((left + 117)) $((top + 369))) == FF0000 ]] ||
    fail "closing the menu erased generation 2"
# A window of another program mapped over the button row and closed again uncovers no part of
# the square: generation 2 stays beneath generation 3.
# In the C locale Xt asks for no fontset charsets that the server lacks, so it prints no warning.
LC_ALL=C xmessage -geometry 300x40+$((left + 20))+$((top + 515)) -name nivex-cover "cover" &
cover=$!
xdotool search --sync --onlyvisible --name '^nivex-cover$' >/dev/null
sleep 0.3
kill $cover
wait $cover 2>/dev/null || true
sleep 0.5
import -window root "$dir/uncovered.png"
[[ $(pixel "$dir/uncovered.png" $((left + 117)) $((top + 369))) == FF0000 ]] ||
    fail "uncovering the buttons erased generation 2"

# Suivant kept the focus from its click: Enter steps to generation 4, which changes the square.
crop() {
    convert "$1" -crop "505x505+$left+$top" +repage "$2"
}
crop "$dir/uncovered.png" "$dir/before-enter.png"
xdotool key Return
changed=""
for _ in $(seq 50); do
    import -window root "$dir/enter.png"
    crop "$dir/enter.png" "$dir/after-enter.png"
    if ! compare -metric AE "$dir/before-enter.png" "$dir/after-enter.png" null: 2>/dev/null; then
        changed=yes
        break
    fi
    sleep 0.2
done
[[ -n $changed ]] || fail "Enter on the focused Suivant drew nothing"
# A menu that opened over the square would change it too: the change must be the step's.
[[ $(xdotool search --onlyvisible --pid "$program" 2>/dev/null | wc -l) -eq 1 ]] ||
    fail "Enter opened a menu instead of clicking the focused Suivant"
[[ $(pixel "$dir/enter.png" $((left + 117)) $((top + 369))) == FF0000 ]] ||
    fail "the step from Enter did not draw over the earlier generations in mode Avec"
echo "nivex drew generations 2 to 4 in a real window"
