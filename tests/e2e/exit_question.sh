#!/usr/bin/env bash
# The exit question: "Нет" leaves the program as it was (the demonstration plays on; a
# game's clock, stopped while the question is open, runs again and the computer still
# answers), "Да" ends the program with status 0.
source "$(dirname "$0")/lib.sh"
E2E_WATCH=$2
e2e_start "$1"

main_window
board_geometry "$main"
n=$E2E_N
board=(0 "$E2E_MENU" $((80 * n)) $((80 * n)))
clock=($((81 * n)) $((E2E_MENU + 44 * n)) $((60 * n)) $((4 * n + 6)))
# The question's template: 142 x 57 dialog units in Arial 10 pt; "Да" at (4, 36, 64, 16),
# "Нет" at (72, 36, 64, 16).
question_size="284 107"

# ask: F10 and the question, its id in $question.
ask() {
    key "$main" F10
    question=$(window_named "Ставорин") || {
        fail "F10 shows no exit question"
        exit 1
    }
    [[ $(window_size "$question") == "$question_size" ]] ||
        fail "the exit question measures $(window_size "$question"), not $question_size"
}

# During the demonstration: "Нет", and the computer goes on playing both sides.
ask
click "$question" 208 83
window_gone "$question" || fail "\"Нет\" does not close the exit question"
shot "$main" "$E2E_DIR/demo.png"
wait_unlike "$main" "$E2E_DIR/demo.png" "$E2E_DIR/demo-later.png" "${board[@]}" ||
    fail "after \"Нет\" the demonstration stands still"

# During a game: the clock stands still while the question is open and runs again after
# "Нет" (Escape here), and the computer answers the next move.
key "$main" F2
sleep 0.3
place "$main" 7 7 6 6 || exit 1
ask
watch_start "$E2E_DIR/asked.txt" "$main" "${clock[@]}" 800 || exit 1
watch_end
(($(wc -l <"$E2E_DIR/asked.txt") == 1)) || fail "the clock runs while the exit question is open"
key "$question" Escape
window_gone "$question" || fail "Escape does not close the exit question"
watch_start "$E2E_DIR/after.txt" "$main" "${clock[@]}" 800 || exit 1
watch_end
(($(wc -l <"$E2E_DIR/after.txt") >= 4)) || fail "after \"Нет\" the game's clock stands still"
place "$main" 6 8 5 9 || exit 1

# "Да": the end, with status 0.
ask
click "$question" 72 83
game_wait 10
status_is 0 "after \"Да\""
exit "$E2E_FAILED"
