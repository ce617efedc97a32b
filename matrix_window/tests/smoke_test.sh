#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Starts the real program under a window manager and works it as a user would:
# lays the grid out, fills and inverts it, maximizes and restores the window,
# changes the order while maximized, types a 2x2 matrix and inverts it with
# Enter on "Inversion", inverts a 3x3 block pasted into a closed cell and one
# pasted into an open editor, and drags the window as small as it goes. Checks a screenshot and the texts the grid copies.
# Usage: smoke_test.sh INVERMAT SCREENSHOT   (run under the Xvfb wrapper with --openbox)
set -euo pipefail
source "$(dirname "$0")/smoke_lib.sh"

program=$1
shot=$2
start_program "$program"

pixel() { convert "$shot" -crop "1x1+$1+$2" +repage -format "%[fx:int(255*mean)]" info:; }
darkest() { convert "$shot" -crop "$3x$4+$1+$2" +repage -format "%[fx:int(255*minima)]" info:; }

# The grid stands at 164, 89 in the window, 169 pixels square, cells 50 wide.
# An integer of the fill takes the left of the first cell; an inverse element
# in fixed format runs on to its right edge.
inverse_shown() {
  import -window root "$shot"
  local x y w h
  read -r x y w h < <(inside)
  local gx=$((x + 164)) gy=$((y + 89))
  ground=$(pixel $((gx + 40)) $((gy + 40)))
  ink=$(darkest $((gx + 34)) $((gy + 2)) 14 16)
  face=$(pixel $((x + 160)) $((y + 300)))
  line=$(darkest $((gx + 1)) $((gy + 30)) 60 1)
  [ "$ground" -ge 250 ] && [ "$ink" -le 100 ] && [ "$face" -lt 250 ] && [ "$line" -lt "$ground" ]
}

# The spin edit's text, inside its group box; a click that comes before the
# window takes input is lost, so it is repeated until the grid is laid out.
laid_out() { [ "$(outer_size)" = "$1" ]; }
lay_out() { click 64 45; sleep 0.5; laid_out 350x364; }
eventually lay_out || fail "not laid out for order 3: $(outer)"
click 80 92  # Remplissage aléatoire
click 80 132 # Inversion
eventually inverse_shown || fail "no inverse in the grid: cell $ground, text $ink, face $face, line $line"
echo "inverse shown: cell ground $ground, text $ink, window face $face, grid line $line"
screenshot
inverse=$(copy_block 3 89)

# Maximize and restore by the title bar: the window manager's sizes stand, and
# the grid keeps its texts.
read -r screen_w screen_h < <(xdpyinfo | awk '/dimensions:/ {split($2, d, "x"); print d[1], d[2]}')
maximized() { state | grep -q MAXIMIZED_VERT && state | grep -q MAXIMIZED_HORZ && laid_out "${screen_w}x${screen_h}"; }
double_click_title
eventually maximized || fail "not maximized: $(state), $(outer)"
echo "maximized: $(outer)"
[ "$(copy_block 3 89)" = "$inverse" ] || fail "the grid lost its texts when maximized"
restored() { ! state | grep -q MAXIMIZED && [ "$(outer)" = "319 200 350 364" ]; }
double_click_title
eventually restored || fail "not restored: $(state), $(outer)"
echo "restored: $(outer)"
[ "$(copy_block 3 89)" = "$inverse" ] || fail "the grid lost its texts when restored"

# Order 2 chosen while maximized: the window gives the maximized state up for
# the new layout, where it stood before.
double_click_title
eventually maximized || fail "not maximized again: $(state), $(outer)"
click 64 45
key Down
relaid() { ! state | grep -q MAXIMIZED && [ "$(outer)" = "319 200 298 364" ]; }
eventually relaid || fail "order 2 chosen while maximized gave: $(state), $(outer)"
echo "order 2 chosen while maximized: $(outer)"

# Order 2, typed cell by cell; Tab leaves the grid for "Inversion", Enter clicks it.
for typed in "0 0 4" "1 0 7" "0 1 2" "1 1 6"; do
  read -r column row text <<<"$typed"
  # shellcheck disable=SC2046
  click $(cell "$column" "$row" 115)
  xdotool type --window "$window" "$text"
  key Return
done
key Tab
key Return
sleep 0.5
typed_inverse=$(copy_block 2 115)
[ "$typed_inverse" = $'0,600000\t-0,700000\n-0,200000\t0,400000' ] ||
  fail "Enter on Inversion gave: $typed_inverse"
echo "typed 2x2 inverted by Enter"

# Clicks "Inversion" and checks the 3x3 inverse that the grid copies.
inverts_to() {
  click 80 132
  sleep 0.5
  local inverse
  inverse=$(copy_block 3 89)
  [ "$inverse" = "$2" ] || fail "$1 inverted to: $inverse"
  echo "$1 inverted"
}

# Order 3 again, a block pasted from a spreadsheet, inverted.
click 64 45
key Up
eventually laid_out 350x364 || fail "not laid out for order 3: $(outer)"
printf '2\t1\t0\n1\t2\t1\n0\t1\t2\n' | xclip -selection clipboard
# shellcheck disable=SC2046
click $(cell 0 0 89)
key ctrl+v
inverts_to "the pasted block" \
  $'0,750000\t-0,500000\t0,250000\n-0,500000\t1,000000\t-0,500000\n0,250000\t-0,500000\t0,750000'

# A block pasted by the middle button into an open editor fills the cells, as
# from a closed cell.
printf '4\t0\t0\n0\t2\t0\n0\t0\t1\n' | xclip -selection primary
# shellcheck disable=SC2046
click $(cell 0 0 89)
key F2
# shellcheck disable=SC2046
xdotool mousemove --window "$window" $(cell 0 0 89) click 2
inverts_to "the block pasted in an open editor" \
  $'0,250000\t0,000000\t0,000000\n0,000000\t0,500000\t0,000000\n0,000000\t0,000000\t1,000000'

# A drag of the frame's corner far up and left stops where the left column
# would be cut; "Quitte" stays where the last step clicks it.
read -r x y w h < <(outer)
xdotool mousemove $((x + w - 2)) $((y + h - 2)) sleep 0.2 mousedown 1 sleep 0.2 \
  mousemove $((x + w - 100)) $((y + h - 100)) sleep 0.2 mousemove $((x + 10)) $((y + 10)) \
  sleep 0.2 mouseup 1
smallest() { [ "$(inside | awk '{print $3 "x" $4}')" = 161x233 ]; }
eventually smallest || fail "the drag left the inside at: $(inside)"
echo "dragged down to the left column: $(outer)"

quit_program
