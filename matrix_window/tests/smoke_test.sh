#!/usr/bin/env bash
# Starts the real program in an X server, clicks the spin edit, "Remplissage
# aléatoire" and "Inversion" as a user would, and checks on a screenshot that
# the grid is there with its cells written.
# Usage: smoke_test.sh INVERMAT SCREENSHOT   (run under the Xvfb wrapper)
set -euo pipefail

program=$1
shot=$2

# The leak checker takes one suppressions file: the shared one plus this test's.
work=$(mktemp -d)
shared=$(sed -En 's/^(.*:)?suppressions=([^:]*).*/\2/p' <<<"${LSAN_OPTIONS:-}")
cat ${shared:+"$shared"} "$(dirname "$0")/smoke_lsan.supp" >"$work/lsan.supp"
export LSAN_OPTIONS="${LSAN_OPTIONS:+$LSAN_OPTIONS:}suppressions=$work/lsan.supp"

"$program" &
pid=$!
trap 'kill $pid 2>/dev/null || true; wait $pid 2>/dev/null || true; rm -rf "$work"' EXIT

window=$(timeout 30 xdotool search --sync --onlyvisible --name 'Pan & Reiff' | head -n 1)
[ -n "$window" ] || { echo "no window" >&2; exit 1; }

size() { xdotool getwindowgeometry --shell "$window" | grep -E '^(WIDTH|HEIGHT)=' | tr '\n' ' '; }
click() { xdotool mousemove --window "$window" "$1" "$2" click 1; sleep 0.5; }

# Designed places inside the window: the spin edit's text, then two buttons.
sleep 1
click 64 45
[[ "$(size)" == "WIDTH=350 HEIGHT=364 " ]] || { echo "not laid out for order 3: $(size)" >&2; exit 1; }
click 80 92
click 80 132
kill -0 $pid || { echo "the program ended" >&2; exit 1; }

import -window root "$shot"

# Window origin on the screen, then the grid at 164, 89 with its 169-pixel side.
eval "$(xdotool getwindowgeometry --shell "$window")"
pixel() { convert "$shot" -format "%[fx:int(255*mean)]" -crop "1x1+$1+$2" +repage info:; }
region() { convert "$shot" -crop "$3x$4+$1+$2" +repage -format "%[fx:$5]" info:; }

gx=$((X + 164)); gy=$((Y + 89))
# Inside the first cell: white ground with dark text.
ground=$(pixel $((gx + 40)) $((gy + 40)))
ink=$(region $((gx + 2)) $((gy + 2)) 48 16 "int(255*minima)")
# Left of the grid, the window's own face is not the cells' white.
face=$(pixel $((X + 160)) $((Y + 300)))
# A grid line between the first two cells of the top row.
line=$(region $((gx + 1)) $((gy + 30)) 60 1 "int(255*minima)")

echo "cell ground $ground, text $ink, window face $face, grid line $line"
[ "$ground" -ge 250 ] || { echo "no white cell" >&2; exit 1; }
[ "$ink" -le 100 ] || { echo "no text in the first cell" >&2; exit 1; }
[ "$face" -lt 250 ] || { echo "no window face beside the grid" >&2; exit 1; }
[ "$line" -lt "$ground" ] || { echo "no grid line" >&2; exit 1; }
echo "grid shown"

# "Quitte" ends the program cleanly (under the sanitizers, without leaks).
click 80 212
trap 'rm -rf "$work"' EXIT
status=0
timeout 30 tail --pid=$pid -f /dev/null || { kill $pid; echo "Quitte did not end the program" >&2; exit 1; }
wait $pid || status=$?
[ "$status" -eq 0 ] || { echo "the program ended with status $status" >&2; exit 1; }
