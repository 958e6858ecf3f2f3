#!/usr/bin/env bash
# First start in an empty folder: the main window comes up with its caption and the
# settings file with the default options, F2 starts a game, a click places a cross, the
# computer answers, and F10 quits through the exit question.
source "$(dirname "$0")/lib.sh"
e2e_start "$1"

main_window
# The settings file is written before the main window shows.
holds "$E2E_DIR/brelk.ini" "$E2E_DEFAULT_SETTINGS" || fail "brelk.ini does not hold the default options"

# The window is fixed at 141 n by 98 n + 14 plus the menu bar; at 1280 x 1024, n = 6.
board_geometry "$main"
read -r width height < <(window_size "$main")
[[ $width == 846 ]] || fail "main window width $width, not 846"
((E2E_N == 6 && E2E_MENU > 0 && E2E_MENU < 38)) || fail "main window height $height"

# F2 starts a game (the X server hands the game the key before the click); a cross on
# (8, 8), and the computer blocks a lone cross at its upper left, (7, 7).
key "$main" F2
place "$main" 8 8 7 7

quit_game "$main"
exit "$E2E_FAILED"
