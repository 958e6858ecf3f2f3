#!/usr/bin/env bash
# On a bare X server the game's window has the keyboard from the start: F2, typed without
# a click or any focusing, starts a game, and Space then places a cross on the centre
# square (the keyboard is on the board, not on the start button, where Space would ask
# whether to end the game).
source "$(dirname "$0")/lib.sh"
e2e_start "$1"
main_window

has_focus "$main" || fail "the main window does not have the keyboard at start"

board_geometry "$main"
box=$(square_box 7 7)
# shellcheck disable=SC2086 # box holds four numbers
before=$(region_sum "$main" $box)
# Typed to whatever window has the keyboard, as a player types.
xdotool key --delay 150 F2 space
# shellcheck disable=SC2086
wait_region "$main" $box "$before" 5 || fail "F2 and Space placed no stone on the centre square"
if question=$(window_named "Ставорин" 1); then
    fail "Space after F2 asked a question"
    key "$question" Escape
fi

quit_game "$main"
exit "$E2E_FAILED"
