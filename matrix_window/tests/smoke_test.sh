#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Starts the real program under a window manager and works it as a user would:
# lays the grid out, fills and inverts it, maximizes and restores the window,
# types a 2x2 matrix and inverts it with Enter on "Inversion", and inverts a
# pasted 3x3 block. Checks a screenshot and the texts the grid copies.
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

# Order 2, typed cell by cell; Tab leaves the grid for "Inversion", Enter clicks it.
click 64 45
key Down
eventually laid_out 298x364 || fail "not laid out for order 2: $(outer)"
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

# Order 3 again, a block pasted from a spreadsheet, inverted.
click 64 45
key Up
eventually laid_out 350x364 || fail "not laid out for order 3: $(outer)"
printf '2\t1\t0\n1\t2\t1\n0\t1\t2\n' | xclip -selection clipboard
# shellcheck disable=SC2046
click $(cell 0 0 89)
key ctrl+v
click 80 132 # Inversion
sleep 0.5
pasted_inverse=$(copy_block 3 89)
expected=$'0,750000\t-0,500000\t0,250000\n-0,500000\t1,000000\t-0,500000\n0,250000\t-0,500000\t0,750000'
[ "$pasted_inverse" = "$expected" ] || fail "the pasted block inverted to: $pasted_inverse"
echo "pasted 3x3 inverted"

quit_program
