#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Starts the real program on a laptop's screen under a window manager and lays
# the grid out for order 20, which is larger than the screen: the window fits
# the screen, all of it can be reached, and the grid scrolls to its last cell.
# Usage: smoke_small_screen.sh INVERMAT   (run under the Xvfb wrapper with --openbox --screen)
set -euo pipefail
source "$(dirname "$0")/smoke_lib.sh"

start_program "$1"
read -r screen_w screen_h < <(xdpyinfo | awk '/dimensions:/ {split($2, d, "x"); print d[1], d[2]}')

lay_out() { click 64 45; sleep 0.5; [ "$(outer_size)" = 350x364 ]; }
eventually lay_out || fail "not laid out for order 3: $(outer)"
key --repeat 17 --delay 50 Up
fits() {
  local x y w h
  read -r x y w h < <(outer)
  [ "$w" -eq 1234 ] && [ "$h" -eq "$screen_h" ] && [ "$x" -ge 0 ] && [ "$y" -ge 0 ] &&
    [ $((x + w)) -le "$screen_w" ] && [ $((y + h)) -le "$screen_h" ]
}
eventually fits || fail "order 20 does not fit the ${screen_w}x${screen_h} screen: $(outer)"
echo "order 20 fits: $(outer)"

# The last cell, reached by the keyboard through the grid's scrolling.
click 200 40
key ctrl+End
xdotool type --window "$window" 5
key Return ctrl+c
sleep 0.3
[ "$(xclip -o -selection clipboard)" = 5 ] || fail "the last cell was not reached"
echo "the last cell reached"

quit_program
