#!/usr/bin/env bash
# The frames under a real window manager (openbox): the main window may be minimised but
# not maximised; the dialogs have a caption and ask for no close box, no minimise and no
# maximise button (their Motif hints), and the window manager offers no maximising.
# Skips (77) without openbox.
source "$(dirname "$0")/lib.sh"
command -v openbox >/dev/null || { echo "SKIP: openbox is not installed" >&2; exit 77; }
e2e_display
openbox --sm-disable >/dev/null 2>&1 &
E2E_WM=$!
for _ in $(seq 100); do
    xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q 'window id' && break
    sleep 0.05
done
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

# dialog NAME: checks the frame of the dialog called NAME, then closes it with Escape.
dialog() {
    local w functions top
    w=$(window_named "$1" 5) || {
        fail "no dialog '$1'"
        return
    }
    # The window manager sets its properties once it has framed the window.
    for _ in $(seq 100); do
        xprop -id "$w" _NET_FRAME_EXTENTS _NET_WM_ALLOWED_ACTIONS | grep -q 'not found' || break
        sleep 0.05
    done
    functions=$(motif "$w")
    [[ $functions != all ]] && !((functions & (8 | 16 | 32))) ||
        fail "'$1': Motif functions $functions ask for a close, minimise or maximise box"
    [[ $(allowed "$w") != *_NET_WM_ACTION_MAXIMIZE* ]] || fail "'$1' can be maximised"
    top=$(xprop -id "$w" _NET_FRAME_EXTENTS | sed -n 's/.*= //p' | cut -d, -f3 | tr -d ' ')
    ((${top:-0} > 0)) || fail "'$1' has no title bar"
    key "$w" Escape
    window_gone "$w" 5 || fail "Escape does not close '$1'"
}

key "$main" F10
dialog "Ставорин"
menu "$main" Cyrillic_ES Cyrillic_O
dialog "О программе"
menu "$main" Cyrillic_O Cyrillic_EN
dialog "Опции"
menu "$main" Cyrillic_I Cyrillic_TE
dialog "Таблица рекордов"

quit_game "$main"
kill "$E2E_WM" 2>/dev/null
exit "$E2E_FAILED"
