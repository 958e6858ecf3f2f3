#!/usr/bin/env bash
# A folder the player may read but not write: the brelk.ini and brelk.hst in it are used
# (the panel shows the stored options and the record tables the stored results, exactly
# as from a writable copy of the folder), storing the options says that they were not
# stored, and nothing in the folder changes. As root the game runs without the
# capabilities that override permission bits, as a player would.
source "$(dirname "$0")/lib.sh"
game=$(realpath "$1")
e2e_display

stored="[Ставорин 1.0] PLR1=0 PLR2=1 PATT=7 TURN=1 UNDO=1 MISS=0 HINT=1 "

# le32 N: the 4 little-endian bytes of N.
le32() {
    # shellcheck disable=SC2059 # the format is the bytes
    printf "$(printf '\\x%02x\\x%02x\\x%02x\\x%02x' $(($1 & 255)) $(($1 >> 8 & 255)) \
        $(($1 >> 16 & 255)) $(($1 >> 24 & 255)))"
}
# entry NAME SYMBOL MOVES TIME HINTS: one 73-byte place of a record table.
entry() {
    local length
    length=$(printf '%s' "$1" | iconv -f UTF-8 -t CP1251 | wc -c)
    printf '%s' "$1" | iconv -f UTF-8 -t CP1251
    head -c $((60 - length)) /dev/zero
    # shellcheck disable=SC2059
    printf "$(printf '\\x%02x' "$2")"
    le32 "$3"
    le32 "$4"
    le32 "$5"
}
# table: a winner on top, then four places not yet won.
table() {
    entry "Читательница Вера" 2 11 345 1
    for _ in 1 2 3 4; do entry "Неизвестный" 0 999 864000 0; done
}

e2e_folder files
printf '%s' "$stored" | iconv -f UTF-8 -t CP1251 >"$E2E_DIR/brelk.ini"
{ table; table; } >"$E2E_DIR/brelk.hst"
[[ $(stat -c %s "$E2E_DIR/brelk.hst") == 730 &&
    $(record_name "$E2E_DIR/brelk.hst" 1 0) == "Читательница Вера" ]] || {
    fail "the record file was not made as meant"
    exit 1
}
originals=$E2E_DIR

# look FOLDER: starts the game there and takes screenshots of the panel's options
# (panel-FOLDER.png) and of the record tables (records-FOLDER.png); leaves it running.
look() {
    local folder=$1 records
    game_start "$player"
    main_window "in the folder $folder"
    board_geometry "$main"
    local n=$E2E_N
    panel=($((81 * n)) $((E2E_MENU + 8 * n)) $((60 * n)) $((22 * n + 6)))
    sleep 0.5
    shot "$main" "$E2E_ROOT/panel-$folder.png"
    menu "$main" Cyrillic_i Cyrillic_te
    records=$(window_named "Таблица рекордов") || {
        fail "no record tables in the folder $folder"
        return 1
    }
    sleep 0.3
    shot "$records" "$E2E_ROOT/records-$folder.png"
    key "$records" Return
    window_gone "$records" || fail "the record tables do not close in the folder $folder"
}

# The player's program: without permission overrides when run as root.
player=$E2E_ROOT/as-player
if ((EUID == 0)); then
    command -v setpriv >/dev/null || {
        echo "SKIP: running as root without setpriv, a read-only folder cannot be made" >&2
        exit 77
    }
    printf '#!/bin/sh\nexec setpriv --bounding-set=-dac_override,-dac_read_search,-fowner -- "%s" "$@"\n' \
        "$game" >"$player"
else
    printf '#!/bin/sh\nexec "%s" "$@"\n' "$game" >"$player"
fi
chmod +x "$player"

# --- A writable copy of the folder: what the stored files look like.
e2e_folder writable
cp "$originals/brelk.ini" "$originals/brelk.hst" "$E2E_DIR/"
look writable || exit 1
quit_game "$main"

# --- The same files in a read-only folder.
e2e_folder readonly
cp "$originals/brelk.ini" "$originals/brelk.hst" "$E2E_DIR/"
: >"$E2E_DIR/stdout.log"
: >"$E2E_DIR/stderr.log"
chmod a-w "$E2E_DIR"
look readonly || exit 1
same "$E2E_ROOT/panel-writable.png" "$E2E_ROOT/panel-readonly.png" "${panel[@]}" || {
    fail "in the read-only folder the panel does not show the stored options"
    keep "$E2E_ROOT/panel-writable.png" "$E2E_ROOT/panel-readonly.png"
}
read -r width height < <(identify -format '%w %h' "$E2E_ROOT/records-writable.png")
same "$E2E_ROOT/records-writable.png" "$E2E_ROOT/records-readonly.png" 0 0 "$width" "$height" || {
    fail "in the read-only folder the record tables do not show the stored results"
    keep "$E2E_ROOT/records-writable.png" "$E2E_ROOT/records-readonly.png"
}

# "&Опции" / "&Сохранить": the options cannot be stored, and the player is told.
menu "$main" Cyrillic_o Cyrillic_es
if message=$(window_named "Ставорин"); then
    key "$message" Return
    window_gone "$message" || fail "the message does not close"
else
    fail "storing the options in a read-only folder says nothing"
fi
quit_game "$main"

cmp -s "$originals/brelk.ini" "$E2E_DIR/brelk.ini" || fail "brelk.ini changed"
cmp -s "$originals/brelk.hst" "$E2E_DIR/brelk.hst" || fail "brelk.hst changed"
leftover=$(find "$E2E_DIR" -name '*.tmp')
[[ -z $leftover ]] || fail "files left in the read-only folder: $leftover"
chmod u+w "$E2E_DIR"
exit "$E2E_FAILED"
