#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Starts the real program with --convergence under a window manager: the window "Convergence"
# opens beside the form, apart from it; a matrix of order 4 pasted and inverted draws its
# convergence there, the quadratic turn marked, and the table copies with it. Leaves a picture
# of the view for the metainfo.
# Usage: smoke_convergence.sh INVERMAT   (run under the Xvfb wrapper with --openbox)
set -euo pipefail
source "$(dirname "$0")/smoke_lib.sh"

LC_ALL= LC_NUMERIC=fr_FR.UTF-8 "$1" --convergence &
pid=$!
trap 'kill $pid 2>/dev/null || true; wait $pid 2>/dev/null || true' EXIT
window=$(timeout 60 xdotool search --sync --onlyvisible --name 'Pan & Reiff' | head -n 1)
view=$(timeout 60 xdotool search --sync --onlyvisible --name '^Convergence$' | head -n 1)
[ -n "$window" ] && [ -n "$view" ] || fail "no window, or no view"
xdotool windowactivate --sync "$window"

# Order 4, laid out from the order box; the matrix whose residual first grows, pasted.
laid_out() { [ "$(outer_size)" = 402x364 ]; }
lay_out() { click 64 45; sleep 0.3; key Up; sleep 0.5; laid_out; }
eventually lay_out || fail "not laid out for order 4: $(outer)"
printf '1\t2\t-17\t-11\n-12\t-5\t-17\t18\n-10\t5\t-5\t-6\n9\t-3\t-15\t-3\n' |
  xclip -selection clipboard
# shellcheck disable=SC2046
click $(cell 0 0 63)
key ctrl+v
click 80 132 # Inversion
sleep 1

# The view beside the form, overlapping none of it.
read -r fx fy fw fh < <(outer)
read -r vx vy vw vh < <(xwininfo -id "$view" | awk '/Absolute upper-left X/ {x=$NF}
  /Absolute upper-left Y/ {y=$NF} /Width:/ {w=$NF} /Height:/ {h=$NF} END {print x, y, w, h}')
[ "$vx" -ge $((fx + fw)) ] || [ $((vx + vw)) -le "$fx" ] ||
  fail "the view at $vx $vy $vw $vh covers the form at $fx $fy $fw $fh"
echo "view beside the form: $vx $vy $vw $vh"

shot=$(mktemp --suffix .png)
xdotool mousemove 0 0
sleep 0.3
import -window "$view" "$shot"
[ -z "${SCREENSHOT:-}" ] || cp "$shot" "$SCREENSHOT"
# The turn's marker, in its own colour.
colours=$(convert "$shot" -format %c histogram:info:-)
grep -qi '#E09000' <<<"$colours" || fail "no quadratic turn drawn"
echo "convergence drawn, quadratic turn marked"
rm -f "$shot"

# Ctrl+C in the table copies it whole.
xdotool windowactivate --sync "$view"
xdotool key --window "$view" Tab Tab ctrl+c
sleep 0.3
copied=$(xclip -o -selection clipboard)
grep -q $'^17\t0,0974003570663626\t1\ttournant quadratique$' <<<"$copied" ||
  fail "the table copied as: $(head -c 300 <<<"$copied")"
echo "table copied"
