#!/usr/bin/env bash
# A person beats the computer under the default options: F2, then the crosses' moves that
# find_win found, each answered by the computer on the square it predicted; the winner
# dialog, taken at once with Enter, keeps the name "Неизвестный"; the record tables come,
# and brelk.hst then holds the result at place 1 of both tables.
source "$(dirname "$0")/lib.sh"
e2e_start "$1"

main_window
board_geometry "$main"

# The crosses' moves and the computer's answers, as find_win found them.
crosses=()
noughts=()
while read -r cx cy nx ny; do
    [[ -z $cx || $cx == "#"* ]] && continue
    crosses+=("$cx $cy")
    [[ -n $nx ]] && noughts+=("$nx $ny")
done <"$(dirname "$0")/winning_moves.txt"

key "$main" F2
sleep 0.3
for i in "${!crosses[@]}"; do
    read -r x y <<<"${crosses[i]}"
    if ((i < ${#noughts[@]})); then
        read -r ax ay <<<"${noughts[i]}"
        place "$main" "$x" "$y" "$ax" "$ay" || exit 1
    else
        place "$main" "$x" "$y" || exit 1
    fi
done

winner=$(window_named "Вы выиграли!!" 10) || {
    fail "the winning move brought no winner dialog"
    exit 1
}
key "$winner" Return
records=$(window_named "Таблица рекордов" 10) || {
    fail "no record tables after the winner dialog"
    exit 1
}

# Both tables: the result at place 1 (13 moves, crosses, no hints, some time), the
# default entries below it.
hst=$E2E_DIR/brelk.hst
[[ $(stat -c %s "$hst" 2>/dev/null) == 730 ]] || fail "brelk.hst is not 730 bytes long"
for table in 0 1; do
    [[ $(record_name "$hst" "$table" 0) == Неизвестный ]] ||
        fail "table $table, place 1: the name is '$(record_name "$hst" "$table" 0)'"
    [[ $(record_field "$hst" "$table" 0 symbol) == 1 ]] || fail "table $table, place 1: not crosses"
    moves=$(record_field "$hst" "$table" 0 moves)
    [[ $moves == 13 ]] || fail "table $table, place 1: $moves moves, not 13"
    time=$(record_field "$hst" "$table" 0 time)
    ((time > 0 && time < 600)) || fail "table $table, place 1: a time of $time tenths"
    [[ $(record_field "$hst" "$table" 0 hints) == 0 ]] || fail "table $table, place 1: hints taken"
    for place in 1 2 3 4; do
        [[ $(record_field "$hst" "$table" "$place" moves) == 999 &&
            $(record_field "$hst" "$table" "$place" time) == 864000 ]] ||
            fail "table $table, place $((place + 1)) is not the default entry"
    done
done

key "$records" Return
window_gone "$records" || fail "OK does not close the record tables"

# The game over, the winning line on column 7 is the only part of the board pressed: its
# crosses look alike, the crosses off the line differ from them and from each other not.
line_shown=
for _ in $(seq 30); do
    shot "$main" "$E2E_DIR/over.png"
    if ! squares_alike "$E2E_DIR/over.png" 7 8 6 8 && squares_alike "$E2E_DIR/over.png" 7 8 7 6 &&
        squares_alike "$E2E_DIR/over.png" 6 8 5 7; then
        line_shown=1
        break
    fi
    sleep 0.1
done
[[ -n $line_shown ]] || fail "the board does not show the winning line pressed"
quit_game "$main"
exit "$E2E_FAILED"
