# SPDX-License-Identifier: GPL-3.0-or-later
# Shared steps of the smoke tests: the real program in an X server, driven as
# a user drives it. Sourced by the smoke test scripts.

fail() { echo "$*" >&2; exit 1; }

# Starts the program under a French locale and waits for its window.
start_program() {
  LC_ALL= LC_NUMERIC=fr_FR.UTF-8 "$1" &
  pid=$!
  trap 'kill $pid 2>/dev/null || true; wait $pid 2>/dev/null || true' EXIT
  window=$(timeout 60 xdotool search --sync --onlyvisible --name 'Pan & Reiff' | head -n 1)
  [ -n "$window" ] || fail "no window"
}

# Polls a check for up to 20 seconds: the program may be slow to start.
eventually() {
  for _ in $(seq 40); do
    "$@" && return 0
    sleep 0.5
  done
  return 1
}

# With SCREENSHOT set, saves the window's inside there, without the pointer's hover.
screenshot() {
  [ -n "${SCREENSHOT:-}" ] || return 0
  xdotool mousemove 0 0
  sleep 0.3
  import -window "$window" "$SCREENSHOT"
}

# Clicks at a point of the window's inside.
click() { xdotool mousemove --window "$window" "$1" "$2" click 1; }
shift_click() { xdotool mousemove --window "$window" "$1" "$2" keydown shift click 1 keyup shift; }
key() { xdotool key --window "$window" "$@"; }

# The window's inside on the screen, and the frame the window manager puts round it.
inside() {
  xwininfo -id "$window" | awk '/Absolute upper-left X/ {x=$NF} /Absolute upper-left Y/ {y=$NF}
    /Width:/ {w=$NF} /Height:/ {h=$NF} END {print x, y, w, h}'
}
extents() {
  local e
  e=$(xprop -id "$window" _NET_FRAME_EXTENTS 2>/dev/null | grep -o '[0-9, ]*$' | tr -d ',')
  echo "${e:-0 0 0 0}"
}
# The outer geometry: "X Y WIDTH HEIGHT" of the frame.
outer() {
  local x y w h left right top bottom
  read -r x y w h < <(inside)
  read -r left right top bottom < <(extents)
  echo "$((x - left)) $((y - top)) $((w + left + right)) $((h + top + bottom))"
}
outer_size() { outer | awk '{print $3 "x" $4}'; }
state() { xprop -id "$window" _NET_WM_STATE; }

# A double-click on the title bar, as a user maximizes and restores.
double_click_title() {
  local x y w h
  read -r x y w h < <(outer)
  xdotool mousemove $((x + w / 2)) $((y + 8)) sleep 0.2 click --repeat 2 --delay 100 1
}

# The centre of cell (column, row) of a grid whose top is given, cells 50 wide
# with a line after each, inside a one-pixel frame at 164.
cell() { echo "$((164 + 1 + 51 * $1 + 25)) $(($3 + 1 + 51 * $2 + 25))"; }

# Selects the block from cell (0, 0) to (n-1, n-1) and copies it; prints the clipboard.
copy_block() {
  local n=$1 top=$2
  # shellcheck disable=SC2046
  click $(cell 0 0 "$top")
  # shellcheck disable=SC2046
  shift_click $(cell $((n - 1)) $((n - 1)) "$top")
  key ctrl+c
  sleep 0.3
  xclip -o -selection clipboard
}

# "Quitte" ends the program cleanly (under the sanitizers, without leaks).
quit_program() {
  click 80 212
  trap - EXIT
  timeout 30 tail --pid="$pid" -f /dev/null || { kill "$pid"; fail "Quitte did not end the program"; }
  local status=0
  wait "$pid" || status=$?
  [ "$status" -eq 0 ] || fail "the program ended with status $status"
}
