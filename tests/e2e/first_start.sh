#!/usr/bin/env bash
# First start in an empty folder: the main window comes up with its caption and the
# settings file with the default options, F2 starts a game, a click places a cross, the
# computer answers, and F10 quits through the exit question.
source "$(dirname "$0")/lib.sh"
e2e_start "$1"

main=$(window_named "Ставорин 1.0") || { fail "no main window"; exit 1; }
sleep 0.5

holds "$E2E_DIR/brelk.ini" "$E2E_DEFAULT_SETTINGS" || fail "brelk.ini does not hold the default options"

# The window is fixed at 141 n by 98 n + 14 plus the menu bar; at 1280 x 1024, n = 6.
read -r width height < <(xwininfo -id "$main" | awk '/Width:/{w=$2} /Height:/{h=$2} END{print w, h}')
[[ $width == 846 ]] || fail "main window width $width, not 846"
(( height > 602 && height < 640 )) || fail "main window height $height"
menu=$((height - 602))

key "$main" F2
sleep 0.4
shot "$main" "$E2E_DIR/before.png"
# A cross on (8, 8): the square's centre at 30 * 8 + 15, below the menu bar.
click "$main" 255 $((menu + 255))
sleep 0.6
shot "$main" "$E2E_DIR/after.png"
differs "$E2E_DIR/before.png" "$E2E_DIR/after.png" 244 $((menu + 244)) 22 22 ||
    fail "the clicked square shows no cross"
# The computer blocks a lone cross at its upper left: (7, 7).
differs "$E2E_DIR/before.png" "$E2E_DIR/after.png" 214 $((menu + 214)) 22 22 ||
    fail "the computer did not answer on (7, 7)"

quit_game "$main"

exit $E2E_FAILED
