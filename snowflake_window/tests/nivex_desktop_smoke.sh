#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# The real program on a laptop's screen under a window manager, at the scales that make the form
# larger than the screen: the whole window on the screen, title bar and frame included; and a
# long step whose progress dialog the window manager minimises, which comes back at once with
# its Annuler.
# Usage: nivex_desktop_smoke.sh NIVEX   (run under the Xvfb wrapper with --openbox --screen)
set -euo pipefail

nivex=$1
fail() {
    echo "FAIL: $*" >&2
    exit 1
}
read -r screen_w screen_h < <(xdpyinfo | awk '/dimensions:/ {split($2, d, "x"); print d[1], d[2]}')

# The frame's geometry "X Y WIDTH HEIGHT" of window $1.
outer() {
    local x y w h left right top bottom e
    read -r x y w h < <(xwininfo -id "$1" | awk '/Absolute upper-left X/ {x=$NF}
        /Absolute upper-left Y/ {y=$NF} /Width:/ {w=$NF} /Height:/ {h=$NF} END {print x, y, w, h}')
    e=$(xprop -id "$1" _NET_FRAME_EXTENTS 2>/dev/null | grep -o '[0-9, ]*$' | tr -d ',')
    read -r left right top bottom <<<"${e:-0 0 0 0}"
    echo "$((x - left)) $((y - top)) $((w + left + right)) $((h + top + bottom))"
}
on_screen() {
    local x y w h
    read -r x y w h < <(outer "$1")
    [ "$x" -ge 0 ] && [ "$y" -ge 0 ] && [ $((x + w)) -le "$screen_w" ] && [ $((y + h)) -le "$screen_h" ]
}
eventually() {
    for _ in $(seq 40); do
        "$@" && return 0
        sleep 0.5
    done
    return 1
}
viewable() { xwininfo -id "$1" | grep -q 'Map State: IsViewable'; }

for scale in 1.5 2; do
    QT_SCALE_FACTOR=$scale "$nivex" &
    program=$!
    trap 'kill $program 2>/dev/null || true; wait $program 2>/dev/null || true' EXIT
    window=$(timeout 60 xdotool search --sync --onlyvisible --name '^Flocons de von Koch$' | head -n 1)
    [ -n "$window" ] || fail "no window at scale $scale"
    eventually on_screen "$window" ||
        fail "at scale $scale the window is not on the ${screen_w}x${screen_h} screen: $(outer "$window")"
    echo "at scale $scale the window is on the screen: $(outer "$window")"
    kill $program
    wait $program 2>/dev/null || true
done

# Suivant, clicked and then pressed by Enter, which it keeps, until a step lasts long enough
# for its dialog; each dialog that comes is minimised, and must come back at once while its step
# runs on, with the window. On one processor, so that the step to generation 14 lasts a couple
# of seconds on any machine.
taskset -c 0 "$nivex" &
program=$!
trap 'kill $program 2>/dev/null || true; wait $program 2>/dev/null || true' EXIT
window=$(timeout 60 xdotool search --sync --onlyvisible --name '^Flocons de von Koch$' | head -n 1)
xdotool windowactivate --sync "$window"
# Suivant stands 16 pixels from the client's left, 528 below its top, under the menu bar.
xdotool mousemove --window "$window" 50 560 click 1
exists() { xwininfo -id "$1" >/dev/null 2>&1; }
back=false
# Up to generation 14, at most.
for generation in $(seq 2 14); do
    dialog=""
    for _ in $(seq 30); do
        dialog=$(xdotool search --onlyvisible --name "^Flocons de von Koch$" 2>/dev/null | grep -v "^$window$" | head -n 1 || true)
        [ -n "$dialog" ] && break
        sleep 0.1
    done
    if [ -n "$dialog" ]; then
        xdotool windowminimize "$dialog" 2>/dev/null || true
        for _ in $(seq 40); do
            sleep 0.05
            exists "$dialog" || break
            if viewable "$dialog" 2>/dev/null && viewable "$window" 2>/dev/null; then
                back=true
                break 2
            fi
        done
        # The step ended meanwhile, or the dialog stayed away.
        exists "$dialog" && fail "the minimised progress dialog did not come back"
        eventually viewable "$window" || fail "the window is gone from the screen after its step"
    fi
    [ "$generation" -lt 14 ] && xdotool key Return
done
$back || fail "no step lasted long enough to minimise its progress dialog"
echo "the minimised progress dialog came back with its window"
xdotool windowactivate --sync "$dialog" key Escape 2>/dev/null || true
