#!/usr/bin/env bash
# shellcheck disable=SC2034 # the regions of the window are read through name references
# A game against the computer saved through "&Игра" / "&Сохранить...", the program quit
# and started again in the same folder, the game resumed through "&Доиграть...": the
# board and the panel look as they did, the clock goes on from where it stood, and the
# game goes on with the computer's answer that the position calls for.
source "$(dirname "$0")/lib.sh"
E2E_WATCH=$2
e2e_start "$1"

main_window
board_geometry "$main"
read -r width height < <(window_size "$main")
n=$E2E_N
# The clock's text (static 1107); the board; the information column above and below the
# clock; the whole window above and below the clock.
clock=($((81 * n)) $((E2E_MENU + 44 * n)) $((60 * n)) $((4 * n + 6)))
board=(0 "$E2E_MENU" $((80 * n)) $((80 * n)))
texts=($((81 * n)) "$E2E_MENU" $((60 * n)) $((44 * n)))
texts2=($((81 * n)) $((clock[1] + clock[3])) $((60 * n)) $((20 * n - clock[3])))
above=(0 0 "$width" "${clock[1]}")
between=(0 $((clock[1] + clock[3])) "$width" $((E2E_MENU + 80 * n - clock[1] - clock[3])))
# The panel buttons: start/end (11), pause (12), hint (15), undo (13), skip (14), and the
# column of help and exit.
b11=(0 $((E2E_MENU + 80 * n)) $((80 * n)) $((4 * n + 10)))
b12=(0 $((E2E_MENU + 84 * n + 12)) $((40 * n)) $((4 * n + 10)))
b15=($((40 * n)) $((E2E_MENU + 84 * n + 12)) $((40 * n)) $((4 * n + 10)))
b13=(0 $((E2E_MENU + 88 * n + 24)) $((40 * n)) $((4 * n + 10)))
b14=($((40 * n)) $((E2E_MENU + 88 * n + 24)) $((40 * n)) $((4 * n + 10)))
b17=($((81 * n)) $((E2E_MENU + 80 * n)) $((60 * n)) $((12 * n + 34)))
# The square clicked last keeps the keyboard focus, whose frame the resumed game need not
# show; the resumed game has the keyboard on the board where a fresh start puts it, the
# centre square. The board is compared without those two, and their insides on their own.
last=(7 6)
last_square=($((5 * n * last[0])) $((E2E_MENU + 5 * n * last[1])) $((5 * n)) $((5 * n)))
last_inside=($((last_square[0] + 5)) $((last_square[1] + 5)) $((5 * n - 10)) $((5 * n - 10)))
centre_square=($((5 * n * 7)) $((E2E_MENU + 5 * n * 7)) $((5 * n)) $((5 * n)))
centre_inside=($((centre_square[0] + 5)) $((centre_square[1] + 5)) $((5 * n - 10)) $((5 * n - 10)))
# board_only IMAGE OUT: the image with the two squares painted over.
board_only() {
    masked "$1" "$2" "${last_square[@]}"
    masked "$2" "$2" "${centre_square[@]}"
}
# The pointer rests on an empty part of the panel for the screenshots; it moves there so
# that no button keeps the look of one under the pointer.
rest() {
    xdotool mousemove --window "$1" $((100 * n + 9)) $((E2E_MENU + 72 * n))
    xdotool mousemove --window "$1" $((100 * n)) $((E2E_MENU + 72 * n))
}

key "$main" F2
started=$(date +%s%N)
sleep 0.3
# The first moves of the won game of beat_computer.sh, with the computer's answers.
place "$main" 7 7 6 6 || exit 1
place "$main" 6 8 5 9 || exit 1
place "$main" "${last[@]}" 8 6 || exit 1
rest "$main"
shot "$main" "$E2E_DIR/saved.png"
# Let the clock pass 3 seconds, far from the values a clock started afresh would show.
while (($(date +%s%N) - started < 3500000000)); do sleep 0.1; done

menu "$main" Cyrillic_i Cyrillic_es
dialog=$(window_named "Сохранить игру") || {
    fail "no save dialog"
    exit 1
}
focus "$dialog"
type_text partie
# The clock from the moment the dialog closes: every value it shows for four seconds.
watch_start "$E2E_DIR/clock1.txt" "$main" "${clock[@]}" 4000 || exit 1
xdotool key Return
window_gone "$dialog" || fail "Return does not close the save dialog"
watch_end
[[ $(stat -c %s "$E2E_DIR/partie.KVS" 2>/dev/null) == 283 ]] ||
    fail "the game was not saved as partie.KVS of 283 bytes: $(ls "$E2E_DIR")"
quit_game "$main"

# --- Started again in the same folder.
game_start "$1"
main_window "after the start again"
menu "$main" Cyrillic_i Cyrillic_de
dialog=$(window_named "Доиграть игру") || {
    fail "no resume dialog"
    exit 1
}
focus "$dialog"
type_text partie.KVS
watch_start "$E2E_DIR/clock2.txt" "$main" "${clock[@]}" 1500 || exit 1
xdotool key Return
window_gone "$dialog" || fail "Return does not close the resume dialog"
rest "$main"
board_only "$E2E_DIR/saved.png" "$E2E_DIR/saved-board.png"
# The screen shows the resumed game once the window has been drawn again.
for _ in $(seq 50); do
    shot "$main" "$E2E_DIR/resumed.png"
    board_only "$E2E_DIR/resumed.png" "$E2E_DIR/resumed-board.png"
    same "$E2E_DIR/saved-board.png" "$E2E_DIR/resumed-board.png" "${board[@]}" &&
        same "$E2E_DIR/saved.png" "$E2E_DIR/resumed.png" "${texts[@]}" && break
    sleep 0.1
done
watch_end

# The board, stones and pressed squares alike, and the information texts exactly.
if ! same "$E2E_DIR/saved-board.png" "$E2E_DIR/resumed-board.png" "${board[@]}" ||
    ! same "$E2E_DIR/saved.png" "$E2E_DIR/resumed.png" "${last_inside[@]}" ||
    ! same "$E2E_DIR/saved.png" "$E2E_DIR/resumed.png" "${centre_inside[@]}"; then
    fail "the resumed board does not look as when the game was saved"
fi
for region in texts texts2; do
    declare -n box=$region
    same "$E2E_DIR/saved.png" "$E2E_DIR/resumed.png" "${box[@]}" ||
        fail "the resumed game's information texts are not as when it was saved (${box[*]})"
done
# Everything else by its black text: the menu and the captions of the enabled buttons.
for region in above between b12 b15 b14 b17; do
    declare -n box=$region
    same_ink "$E2E_DIR/saved.png" "$E2E_DIR/resumed.png" "${box[@]}" ||
        fail "the resumed game does not look as when it was saved (region $region: ${box[*]})"
done
((E2E_FAILED)) && keep "$E2E_DIR/saved.png" "$E2E_DIR/resumed.png"
# The start/end and undo buttons are enabled again, as when the game was saved.
for region in b11 b13; do
    declare -n box=$region
    same_ink "$E2E_DIR/saved.png" "$E2E_DIR/resumed.png" "${box[@]}" ||
        fail "the resumed game's button $region does not look as when it was saved"
done

# Between 0.4 and 1.4 seconds after the resume the clock shows values that it also showed
# in the four seconds after the save, and it runs. On a loaded machine a late tick skips a
# tenth now and then, before the save or after the resume, so most values must match, not
# all; a clock started afresh or jumped matches none.
shown=$(awk '$1 >= 400 && $1 <= 1400 { print $2 }' "$E2E_DIR/clock2.txt")
(($(wc -l <<<"$shown") >= 5)) || fail "the resumed clock does not run: $(wc -l <<<"$shown") values in a second"
matched=0
for value in $shown; do
    grep -q " $value\$" "$E2E_DIR/clock1.txt" && ((++matched))
done
((matched * 4 >= $(wc -l <<<"$shown") * 3)) ||
    fail "the resumed clock shows times that the saved game never reached ($matched of $(wc -l <<<"$shown") seen)"

# The game goes on from the saved position: the computer answers as it would have.
place "$main" 5 7 4 6 || exit 1
quit_game "$main"
exit "$E2E_FAILED"
