#!/usr/bin/env bash
# A person loses to the computer and reviews the game: crosses play scattered stones along
# the edges until the computer's noughts win; after the notice, "Игра → Разбор партии..."
# opens the review, whose verdicts come in; the move list, copied with Ctrl+C, marks as an
# error the crosses' move after which the computer's forced win began.
source "$(dirname "$0")/lib.sh"
e2e_start "$1"
command -v xclip >/dev/null || {
    echo "xclip is missing: the review's move list cannot be read" >&2
    exit 77
}

main_window
board_geometry "$main"
key "$main" F2
sleep 0.3

# Stones two squares apart along the top and the bottom edge never make a line.
edge=()
for x in 0 2 4 6 8 10 12 14; do edge+=("$x 0" "$x 15"); done
for x in 1 3 5 7 9 11 13 15; do edge+=("$x 2" "$x 13"); done
notice=
for square in "${edge[@]}"; do
    read -r x y <<<"$square"
    place "$main" "$x" "$y" || exit 1
    # The computer answers on the next tick; its win shows the notice.
    if notice=$(window_named "Игра кончена" 1); then
        break
    fi
done
[[ -n $notice ]] || {
    fail "the computer did not win against stones on the edges"
    exit 1
}
key "$notice" Return
window_gone "$notice" || fail "the notice stayed"

menu "$main" Cyrillic_i Cyrillic_er
review=$(window_named "Разбор партии" 10) || {
    fail "Игра → Разбор партии... opened no review"
    exit 1
}

# The move list as the review copies it, once every verdict is in.
list=
for _ in $(seq 120); do
    key "$review" ctrl+c
    list=$(xclip -selection clipboard -out 2>/dev/null)
    [[ -n $list && $list != *"| ? |"* ]] && break
    sleep 0.5
done
[[ -n $list && $list != *"| ? |"* ]] || {
    fail "the verdicts did not all come in: $list"
    exit 1
}
# The first crosses' move after which the noughts, to move, win by force.
turn=$(grep -m 1 -E '^[0-9]+\. X .*\| Выигрыш ноликов' <<<"$list")
[[ -n $turn ]] || fail "no crosses' move leads to a forced win of the noughts: $list"
[[ ${turn##*| } == *ошибка ]] ||
    fail "the move where the computer's win began is not marked as an error: $turn"
# The computer's own moves are no errors.
if grep -E '^[0-9]+\. 0 .*ошибка$' <<<"$list"; then
    fail "a move of the winning computer is marked as an error"
fi

key "$review" Escape
quit_game "$main"
e2e_stop
exit $((E2E_FAILED))
