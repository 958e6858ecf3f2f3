#!/usr/bin/env bash
# A save killed at random moments: a program of the game's own saves (save_forever, the
# engine's Save in a loop, so that the kill falls anywhere inside a real save) is killed
# with SIGKILL after a random time, $E2E_KILLS times (60 unless set). After every kill
# the saved game is the old or the new file, whole; the next save succeeds and leaves no
# temporary file, whatever the killed saves left.
#   killed_save.sh SAVE_FOREVER
source "$(dirname "$0")/lib.sh"
program=$1
kills=${E2E_KILLS:-60}

E2E_ROOT=$(mktemp -d)
trap e2e_stop EXIT
e2e_folder play
file=$E2E_DIR/game.kvs
mkdir "$E2E_ROOT/images"
"$program" --images "$E2E_ROOT/images" || {
    fail "the two games could not be saved"
    exit 1
}
"$program" --once "$file" || fail "the first save failed"

# leftovers: the temporary files beside the saved game.
leftovers() {
    find "$E2E_DIR" -name 'game.kvs.~*.tmp' | wc -l
}

interrupted=0
for ((i = 1; i <= kills; i++)); do
    "$program" "$file" 2>>"$E2E_DIR/stderr.log" &
    pid=$!
    # 0 to 0.2 seconds: the first saves of the program, or any of the hundreds after.
    sleep "0.$(printf '%03d' $((RANDOM % 200)))"
    kill -KILL "$pid" 2>/dev/null || fail "kill $i: the program had already ended"
    wait "$pid" 2>/dev/null
    if ! cmp -s "$file" "$E2E_ROOT/images/a.kvs" && ! cmp -s "$file" "$E2E_ROOT/images/b.kvs"; then
        fail "kill $i: the saved game is neither the old nor the new file ($(stat -c %s "$file" 2>/dev/null) bytes)"
    fi
    (($(leftovers) > 0)) && interrupted=$((interrupted + 1))
    "$program" --once "$file" || fail "kill $i: the next save failed"
    (($(leftovers) == 0)) || fail "kill $i: the next save left $(leftovers) temporary files"
    cmp -s "$file" "$E2E_ROOT/images/a.kvs" || fail "kill $i: the next save is not whole"
done
echo "$kills saves killed, $interrupted of them inside a save (a temporary file left); every file whole"
((interrupted > 0)) || fail "no kill fell inside a save"

exit "$E2E_FAILED"
