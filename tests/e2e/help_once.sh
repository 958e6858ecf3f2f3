#!/usr/bin/env bash
# One help viewer: F1 pressed twice leaves one viewer on the screen, and a help command
# given while it is open shows its topic there, bringing the viewer to the front with the
# keyboard even when the game's window lies over it. The viewer opens centred over the
# game's window.
source "$(dirname "$0")/lib.sh"
e2e_display
e2e_folder play
# The help file where the game looks first, so that the viewer shows its topics.
cp "$(dirname "$1")/brelk.hlp" "$E2E_DIR/" || fail "no help file beside the game"
game_start "$1"
main_window
viewers='.* — Справка «Ставорин»'

# The visible viewer windows, one id a line.
viewer_windows() {
    xdotool search --onlyvisible --name "^${viewers}\$" 2>/dev/null
}
# centre WINDOW: "x y" of its middle on the screen.
centre() {
    xwininfo -id "$1" | awk '/Absolute upper-left X:/{x=$4} /Absolute upper-left Y:/{y=$4}
        /Width:/{w=$2} /Height:/{h=$2} END{print int(x + w / 2), int(y + h / 2)}'
}
# above A B: true when window A lies above window B (no window manager: the root's
# children, which xwininfo lists from the top down).
above() {
    local order
    order=$(xwininfo -root -children | grep -oE '^ +0x[0-9a-f]+' | tr -d ' ')
    local a b
    a=$(grep -n "^$(printf '0x%x' "$1")\$" <<<"$order" | cut -d: -f1)
    b=$(grep -n "^$(printf '0x%x' "$2")\$" <<<"$order" | cut -d: -f1)
    [[ -n $a && -n $b ]] && ((a < b))
}

key "$main" F1
viewer=$(window_named "$viewers" 15) || { fail "F1 opens no help viewer"; exit 1; }
sleep 0.5
read -r gx gy < <(centre "$main")
read -r vx vy < <(centre "$viewer")
((${vx} - gx <= 2 && gx - vx <= 2 && vy - gy <= 2 && gy - vy <= 2)) ||
    fail "the viewer's middle is at ($vx, $vy), the game window's at ($gx, $gy)"

key "$main" F1
sleep 2
count=$(viewer_windows | wc -l)
((count == 1)) || fail "F1 pressed twice shows $count help viewers"
pids=$(pgrep -f -x "$(dirname "$1")/stavorin-help .*" | wc -l)
((pids == 1)) || fail "F1 pressed twice leaves $pids viewer processes"

# The game's window over the viewer, then "Справка → Клавиши": the open viewer shows the
# keys and comes to the front with the keyboard.
xdotool windowraise "$main"
above "$main" "$viewer" || fail "the game's window could not be raised over the viewer"
before=$(xdotool getwindowname "$viewer")
menu "$main" Cyrillic_ES Cyrillic_EL
for _ in $(seq 100); do
    [[ $(xdotool getwindowname "$viewer" 2>/dev/null) != "$before" ]] && break
    sleep 0.05
done
title=$(xdotool getwindowname "$viewer" 2>/dev/null)
[[ $title == "Клавиши — Справка «Ставорин»" ]] ||
    fail "after \"Справка → Клавиши\" the open viewer shows '$title'"
count=$(viewer_windows | wc -l)
((count == 1)) || fail "a help command with the viewer open shows $count viewers"
above "$viewer" "$main" || fail "the viewer did not come to the front"
has_focus "$viewer" || fail "the viewer did not take the keyboard"

key "$viewer" Escape
window_gone "$viewer" || fail "Escape does not close the viewer"
quit_game "$main"
exit "$E2E_FAILED"
