#!/usr/bin/env bash
# Two people at one machine: the options dialog set to "И крестиками, и ноликами", F2,
# crosses and noughts placed by clicks in turn until crosses have five in a row; the
# winner enters a Cyrillic name in the winner dialog, the record tables come, and
# brelk.hst then holds the name in code page 1251 at place 1 of both tables.
source "$(dirname "$0")/lib.sh"
e2e_start "$1"

main_window
board_geometry "$main"
name="Пётр Щукин-Ёлкин"

# Options dialog (template font 9 pt: 7 x 14 pixels to 4 x 8 dialog units): the radio
# button "И крестиками, и ноликами" at (8, 40), OK at (4, 124, 56, 16).
menu "$main" Cyrillic_o Cyrillic_en
options=$(window_named "Опции") || {
    fail "no options dialog"
    exit 1
}
click "$options" 30 77
click "$options" 56 231
window_gone "$options" || fail "OK does not close the options dialog"

key "$main" F2
sleep 0.3
# Crosses along row 5, noughts below them on row 6; the ninth move wins.
for x in 3 4 5 6 7; do
    place "$main" "$x" 5 || exit 1
    ((x < 7)) && { place "$main" "$x" 6 || exit 1; }
done

winner=$(window_named "Вы выиграли!!" 10) || {
    fail "five crosses in a row brought no winner dialog"
    exit 1
}
# Winner dialog (10 pt: 8 x 15 pixels): the name field at (4, 20, 252, 12), OK at
# (4, 68, 252, 16). The name replaces "Неизвестный".
click "$winner" 100 49
key "$winner" ctrl+a
type_text "$name"
click "$winner" 260 143
records=$(window_named "Таблица рекордов" 10) || {
    fail "no record tables after the winner dialog"
    exit 1
}

hst=$E2E_DIR/brelk.hst
[[ $(stat -c %s "$hst" 2>/dev/null) == 730 ]] || fail "brelk.hst is not 730 bytes long"
# The name's bytes in code page 1251 and its terminator.
expected=$(printf '%s\0' "$name" | iconv -f UTF-8 -t CP1251 | od -An -tx1)
size=$(wc -w <<<"$expected")
for table in 0 1; do
    stored=$(od -An -tx1 -j $((365 * table)) -N "$size" "$hst")
    [[ $stored == "$expected" ]] ||
        fail "table $table, place 1: the name '$(record_name "$hst" "$table" 0)' ($stored), not '$name'"
    [[ $(record_field "$hst" "$table" 0 symbol) == 1 ]] || fail "table $table, place 1: not crosses"
    moves=$(record_field "$hst" "$table" 0 moves)
    [[ $moves == 9 ]] || fail "table $table, place 1: $moves moves, not 9"
    [[ $(record_name "$hst" "$table" 1) == Неизвестный ]] ||
        fail "table $table, place 2 is not the default entry"
done

key "$records" Return
window_gone "$records" || fail "OK does not close the record tables"

quit_game "$main"
exit "$E2E_FAILED"
