#!/usr/bin/env bash
# An unreadable brelk.ini: instead of the main window the message "Ставорин" asking to
# delete the file; after OK the program ends with status 1 and leaves the file as it was.
source "$(dirname "$0")/lib.sh"
e2e_display

# The message's template is 118 x 78 dialog units in Arial 10 pt (8 x 15 pixels to 4 x 8
# units), which tells it from the other messages called "Ставорин".
message_size="236 146"
read -r width height <<<"$message_size"
first=
while IFS='|' read -r case text; do
    e2e_folder "$case"
    printf '%s' "$text" | iconv -f UTF-8 -t CP1251 >"$E2E_DIR/brelk.ini"
    cp "$E2E_DIR/brelk.ini" "$E2E_DIR/written"
    game_start "$1"
    if message=$(window_named "Ставорин" 30); then
        [[ $(window_size "$message") == "$message_size" ]] ||
            fail "$case: the message measures $(window_size "$message"), not $message_size"
        window_named "Ставорин 1.0" 0 >/dev/null && fail "$case: the main window came up"
        sleep 0.3
        shot "$message" "$E2E_DIR/message.png"
        # The same message, word for word, whatever made the file unreadable.
        if [[ -z $first ]]; then
            first=$E2E_DIR/message.png
        elif ! same "$first" "$E2E_DIR/message.png" 0 0 "$width" "$height"; then
            fail "$case: the message differs from the one for the first case"
            keep "$first" "$E2E_DIR/message.png"
        fi
        key "$message" Return
    else
        fail "$case: no message"
    fi
    game_wait 10
    status_is 1 "$case: after OK"
    cmp -s "$E2E_DIR/brelk.ini" "$E2E_DIR/written" || fail "$case: brelk.ini was changed"
done <<'TABLE'
empty|
lower-case-key|[Ставорин 1.0] plr1=1 PLR2=0 PATT=5 TURN=0 UNDO=1 MISS=0 HINT=0 
length-17|[Ставорин 1.0] PLR1=1 PATT=17 
nobody-plays|[Ставорин 1.0] PLR1=0 PLR2=0 
no-brackets|PLR1=1 PLR2=0 PATT=5
TABLE
exit "$E2E_FAILED"
