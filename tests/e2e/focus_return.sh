#!/usr/bin/env bash
# When a dialog or the help viewer closes, the keyboard focus is back with the main window:
# the game's keys work at once, without a click on its window. Checked on a bare X server
# and again under a window manager (openbox, when installed). The help viewer closes with
# Esc and with Ctrl+W.
source "$(dirname "$0")/lib.sh"
e2e_display
e2e_folder play
game_start "$1"
main_window
manager=
# A game, so that it can be saved.
key "$main" F2


# typed KEYS...: keys to whatever window has the focus, as a player types them.
typed() {
    xdotool key --delay 80 "$@"
}

# answers_keys WHEN: the main window gets the focus back by itself, and F10, typed
# without focusing any window, brings the exit question; Escape then closes it.
answers_keys() {
    local question
    if has_focus "$main" && typed F10 && question=$(window_named "Ставорин" 10); then
        key "$question" Escape
        window_gone "$question" || fail "$manager: Escape does not close the exit question"
    else
        fail "$manager: after $1 the game's keys do nothing until its window is clicked"
    fi
}

# closes WINDOW KEYS WHAT: the keys close the window.
closes() {
    key "$1" "$2"
    window_gone "$1" || fail "$manager: $2 does not close $3"
}

for manager in "no window manager" openbox; do
    if [[ $manager == openbox ]]; then
        command -v openbox >/dev/null || {
            echo "openbox is not installed: the focus under a window manager is not checked" >&2
            break
        }
        e2e_openbox
    fi
    focus "$main"

    # A file dialog, left with Escape.
    menu "$main" Cyrillic_I Cyrillic_ES
    if files=$(window_named "Сохранить игру" 10); then
        closes "$files" Escape "the file dialog"
        answers_keys "the file dialog"
    else
        fail "$manager: no file dialog for saving the game"
    fi

    # The About box, closed with Enter.
    menu "$main" Cyrillic_ES Cyrillic_O
    if about=$(window_named "О программе" 10); then
        closes "$about" Return "the About box"
        answers_keys "the About box"
    else
        fail "$manager: no About box"
    fi

    # The help viewer, closed with Esc and then with Ctrl+W. Help pauses the game; F3 at
    # the end of the round lets it go on.
    for keys in Escape ctrl+w; do
        typed F1
        if viewer=$(window_named ".* — Справка «Ставорин»" 10); then
            closes "$viewer" "$keys" "the help viewer"
            answers_keys "the help viewer"
        else
            fail "$manager: F1 opens no help viewer"
        fi
    done
    key "$main" F3
done

quit_game "$main"
exit "$E2E_FAILED"
