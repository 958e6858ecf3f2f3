#!/usr/bin/env bash
# The frames under a real window manager (openbox): the main window may be minimised but
# not maximised; the demonstration's notice has no title bar; the dialogs (messages,
# options, winner, record tables, clear question) have a caption and ask for no close box,
# no minimise and no maximise button (their Motif hints), and the window manager offers no
# maximising. Skips (77) without openbox.
source "$(dirname "$0")/lib.sh"
command -v openbox >/dev/null || { echo "SKIP: openbox is not installed" >&2; exit 77; }
e2e_display
e2e_openbox
e2e_folder play
game_start "$1"
main_window

# motif WINDOW: the functions word of the window's Motif hints ("all" when it sets none).
motif() {
    local words
    read -r -a words < <(xprop -id "$1" _MOTIF_WM_HINTS | sed -n 's/.*= //p' | tr -d ',')
    if ((${#words[@]} < 2)) || ((!(words[0] & 1))); then
        echo all
    else
        echo $((words[1]))
    fi
}
allowed() { xprop -id "$1" _NET_WM_ALLOWED_ACTIONS; }

# Motif function bits: minimise 8, maximise 16, close 32.
functions=$(motif "$main")
[[ $functions != all ]] && ((functions & 8)) && !((functions & 16)) ||
    fail "main window: Motif functions $functions, not minimise without maximise"
[[ $(allowed "$main") == *_NET_WM_ACTION_MINIMIZE* ]] || fail "main window cannot be minimised"
[[ $(allowed "$main") != *_NET_WM_ACTION_MAXIMIZE* ]] || fail "main window can be maximised"

# framed WINDOW: waits until the window manager has framed the window and set its
# properties.
framed() {
    for _ in $(seq 100); do
        xprop -id "$1" _NET_FRAME_EXTENTS _NET_WM_ALLOWED_ACTIONS | grep -q 'not found' || return 0
        sleep 0.05
    done
}

# frame_top WINDOW: the height of the frame above the window (its title bar).
frame_top() {
    xprop -id "$1" _NET_FRAME_EXTENTS | sed -n 's/.*= //p' | cut -d, -f3 | tr -d ' '
}

# captioned NAME: checks the frame of the dialog called NAME and sets $w to it.
captioned() {
    local functions
    w=$(window_named "$1") || {
        fail "no dialog '$1'"
        return 1
    }
    framed "$w"
    functions=$(motif "$w")
    [[ $functions != all ]] && !((functions & (8 | 16 | 32))) ||
        fail "'$1': Motif functions $functions ask for a close, minimise or maximise box"
    [[ $(allowed "$w") != *_NET_WM_ACTION_MAXIMIZE* ]] || fail "'$1' can be maximised"
    (($(frame_top "$w") > 0)) || fail "'$1' has no title bar"
}

# dialog NAME: checks the frame of the dialog, then closes it with Escape.
dialog() {
    captioned "$1" || return
    key "$w" Escape
    window_gone "$w" || fail "Escape does not close '$1'"
}

# The demonstration's notice at the end of its first game: a thin border, no title bar.
# The game is as long as its random moves make it; at 0.6 s a move even a full board
# ends within three minutes.
notice=
for _ in $(seq 1800); do
    for id in $(xdotool search --onlyvisible --class KOLVENDA 2>/dev/null); do
        [[ $id != "$main" && $(xdotool getwindowname "$id" 2>/dev/null) != "Ставорин 1.0" ]] &&
            notice=$id
    done
    [[ -n $notice ]] && break
    sleep 0.1
done
if [[ -n $notice ]]; then
    framed "$notice"
    read -r -a hints < <(xprop -id "$notice" _MOTIF_WM_HINTS | sed -n 's/.*= //p' | tr -d ',')
    ((${#hints[@]} >= 3 && (hints[0] & 2) && hints[2] == 0)) ||
        fail "the demonstration's notice asks for decorations (Motif hints ${hints[*]})"
    (($(frame_top "$notice") == 0)) ||
        fail "the demonstration's notice has a title bar"
    key "$notice" Escape
    window_gone "$notice" || fail "Escape does not close the demonstration's notice"
else
    fail "no notice at the end of the demonstration's game within 180 s"
fi

key "$main" F10
dialog "Ставорин"
menu "$main" Cyrillic_ES Cyrillic_O
dialog "О программе"
menu "$main" Cyrillic_O Cyrillic_EN
dialog "Опции"
menu "$main" Cyrillic_I Cyrillic_TE
dialog "Таблица рекордов"

# A won game: the winner dialog, the record tables and, from their "Очистить", the clear
# question.
board_geometry "$main"
key "$main" F2
crosses=("7 7" "6 8" "7 6" "5 7" "7 9" "7 8" "7 10")
noughts=("6 6" "5 9" "8 6" "4 6" "8 10" "7 5")
for i in "${!crosses[@]}"; do
    read -r x y <<<"${crosses[i]}"
    if ((i < ${#noughts[@]})); then
        read -r ax ay <<<"${noughts[i]}"
        place "$main" "$x" "$y" "$ax" "$ay" || break
    else
        place "$main" "$x" "$y"
    fi
done
if captioned "Вы выиграли!!"; then
    key "$w" Return
    if captioned "Таблица рекордов"; then
        records=$w
        # "Очистить" at (180, 128, 156, 16) dialog units of Arial 9 pt (7 x 14 pixels).
        click "$records" $((180 * 7 / 4 + 156 * 7 / 8)) $((128 * 14 / 8 + 14))
        dialog "Ставорин"
        key "$records" Escape
        window_gone "$records" || fail "Escape does not close the record tables"
    fi
fi

quit_game "$main"
exit "$E2E_FAILED"
