#!/usr/bin/env bash
# Starts the real program in an X server, clicks the spin edit, "Remplissage
# aléatoire" and "Inversion" as a user would, and checks on a screenshot that
# the grid is there with the inverse written in its cells.
# Usage: smoke_test.sh INVERMAT SCREENSHOT   (run under the Xvfb wrapper)
set -euo pipefail

program=$1
shot=$2

"$program" &
pid=$!
trap 'kill $pid 2>/dev/null || true; wait $pid 2>/dev/null || true' EXIT

fail() { echo "$*" >&2; exit 1; }

window=$(timeout 60 xdotool search --sync --onlyvisible --name 'Pan & Reiff' | head -n 1)
[ -n "$window" ] || fail "no window"

# Polls a check for up to 20 seconds: the program may be slow to start.
eventually() {
  for _ in $(seq 40); do
    "$@" && return 0
    sleep 0.5
  done
  return 1
}

click() { xdotool mousemove --window "$window" "$1" "$2" click 1; }
size() { xdotool getwindowgeometry --shell "$window" | grep -E '^(WIDTH|HEIGHT)=' | tr '\n' ' '; }
laid_out() { [[ "$(size)" == "WIDTH=350 HEIGHT=364 " ]]; }

pixel() { convert "$shot" -crop "1x1+$1+$2" +repage -format "%[fx:int(255*mean)]" info:; }
darkest() { convert "$shot" -crop "$3x$4+$1+$2" +repage -format "%[fx:int(255*minima)]" info:; }

# The grid stands at 164, 89 in the window, 169 pixels square, cells 50 wide.
# An integer of the fill takes the left of the first cell; an inverse element
# in fixed format runs on to its right edge.
inverse_shown() {
  import -window root "$shot"
  eval "$(xdotool getwindowgeometry --shell "$window")"
  local gx=$((X + 164)) gy=$((Y + 89))
  ground=$(pixel $((gx + 40)) $((gy + 40)))
  ink=$(darkest $((gx + 34)) $((gy + 2)) 14 16)
  face=$(pixel $((X + 160)) $((Y + 300)))
  line=$(darkest $((gx + 1)) $((gy + 30)) 60 1)
  [ "$ground" -ge 250 ] && [ "$ink" -le 100 ] && [ "$face" -lt 250 ] && [ "$line" -lt "$ground" ]
}

# The spin edit's text, inside its group box; a click that comes before the
# window takes input is lost, so it is repeated until the grid is laid out.
lay_out() { click 64 45; sleep 0.5; laid_out; }
eventually lay_out || fail "not laid out for order 3: $(size)"
click 80 92  # Remplissage aléatoire
click 80 132 # Inversion
eventually inverse_shown || fail "no inverse in the grid: cell $ground, text $ink, face $face, line $line"
echo "inverse shown: cell ground $ground, text $ink, window face $face, grid line $line"

# "Quitte" ends the program cleanly (under the sanitizers, without leaks).
click 80 212
trap - EXIT
timeout 30 tail --pid=$pid -f /dev/null || { kill $pid; fail "Quitte did not end the program"; }
status=0
wait $pid || status=$?
[ "$status" -eq 0 ] || fail "the program ended with status $status"
