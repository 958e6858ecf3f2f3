#!/usr/bin/env bash
# Options changed in the options dialog with its save box ticked are written to brelk.ini
# and are the options of the next start; options changed without the box last only until
# "В&осстановить", which brings back what the file holds.
source "$(dirname "$0")/lib.sh"
e2e_start "$1"

main_window
board_geometry "$main"
n=$E2E_N
# The panel's texts of the options: who plays crosses and noughts, the winning length and
# who moves first (statics 1101 to 1104).
panel=($((81 * n)) $((E2E_MENU + 8 * n)) $((60 * n)) $((22 * n + 6)))
defaults=$E2E_DEFAULT_SETTINGS
stored="[Ставорин 1.0] PLR1=0 PLR2=1 PATT=7 TURN=1 UNDO=1 MISS=0 HINT=1 "
holds "$E2E_DIR/brelk.ini" "$defaults" || fail "the first start did not write the default options"
sleep 0.5
shot "$main" "$E2E_DIR/default.png"

# open_options: the options dialog from the menu, its id in $options.
open_options() {
    menu "$main" Cyrillic_o Cyrillic_en
    options=$(window_named "Опции") || {
        fail "no options dialog"
        exit 1
    }
}

# Options dialog (9 pt: 7 x 14 pixels to 4 x 8 dialog units): "Только ноликами" (8, 28),
# noughts first (8, 80), hints (136, 39), the winning length's field (136, 72), the save
# box (8, 104), OK (4, 124, 56, 16).
open_options
click "$options" 30 56
click "$options" 30 147
click "$options" 250 75
click "$options" 300 136
key "$options" ctrl+a
type_text 7
click "$options" 30 189
click "$options" 56 231
window_gone "$options" || fail "OK does not close the options dialog"
for _ in $(seq 50); do
    holds "$E2E_DIR/brelk.ini" "$stored" && break
    sleep 0.1
done
holds "$E2E_DIR/brelk.ini" "$stored" ||
    fail "brelk.ini holds '$(iconv -f CP1251 -t UTF-8 "$E2E_DIR/brelk.ini")', not '$stored'"
wait_unlike "$main" "$E2E_DIR/default.png" "$E2E_DIR/stored.png" "${panel[@]}" ||
    fail "the panel still shows the default options"
sleep 0.3
shot "$main" "$E2E_DIR/stored.png"
quit_game "$main"

# --- The next start: the stored options.
game_start "$1"
main_window "after the start again"
wait_like "$main" "$E2E_DIR/stored.png" "$E2E_DIR/restarted.png" "${panel[@]}" || {
    fail "after the start again the panel does not show the stored options"
    keep "$E2E_DIR/stored.png" "$E2E_DIR/restarted.png"
}
holds "$E2E_DIR/brelk.ini" "$stored" || fail "the start again changed brelk.ini"

# "По умолчанию" (196, 124) and OK without the save box: the defaults, not written.
open_options
click "$options" 392 231
click "$options" 56 231
window_gone "$options" || fail "OK does not close the options dialog"
wait_like "$main" "$E2E_DIR/default.png" "$E2E_DIR/changed.png" "${panel[@]}" ||
    fail "the panel does not show the default options after \"По умолчанию\" and OK"
holds "$E2E_DIR/brelk.ini" "$stored" || fail "options taken without the save box were written"

# "В&осстановить": the options of the file again.
menu "$main" Cyrillic_o Cyrillic_o
wait_like "$main" "$E2E_DIR/stored.png" "$E2E_DIR/restored.png" "${panel[@]}" ||
    fail "\"Восстановить\" does not bring back the stored options"
holds "$E2E_DIR/brelk.ini" "$stored" || fail "\"Восстановить\" changed brelk.ini"

quit_game "$main"
exit "$E2E_FAILED"
