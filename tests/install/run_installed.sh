#!/usr/bin/env bash
# The installed game started from a folder of its own under Xvfb: it plays its start-up
# sound from the installed data folder, its help button opens the installed viewer on the
# installed help file, it keeps brelk.ini in the folder it was started in (as its manual
# page shows it), it writes nothing into the installed tree, and F10 with Return ends it
# with status 0. Started as its desktop entry starts it, it keeps its files in the user's
# data folder (a fake HOME and XDG_DATA_HOME here).
here=$(dirname "$0")
source "$here/lib.sh"
source "$here/../e2e/lib.sh"
install_into "$1" "$2"

# Watch which files the game opens, when strace is there and a sound server answers (the
# sound library reads the file only to play it, which it cannot without one). LeakSanitizer
# cannot run under ptrace, so leaks are left to the other tests in that case.
game=$PREFIX/bin/stavorin
opened=$SCRATCH/opened.log
if ! command -v pactl >/dev/null || ! pactl info >/dev/null 2>&1; then
    note "no sound server answers: where the start-up sound is read from is not checked"
elif command -v strace >/dev/null; then
    game=$SCRATCH/stavorin-traced
    cat >"$game" <<WRAPPER
#!/bin/sh
export ASAN_OPTIONS="\${ASAN_OPTIONS:+\$ASAN_OPTIONS:}detect_leaks=0"
exec strace -f -qq -e trace=openat -o "$opened" "$PREFIX/bin/stavorin"
WRAPPER
    chmod +x "$game"
else
    note "strace is not installed: where the start-up sound is read from is not checked"
fi

touch "$SCRATCH/before-start"
e2e_start "$game"
viewer=
trap 'if [[ -n $viewer ]]; then kill "$viewer" 2>/dev/null; fi; e2e_stop; install_cleanup' EXIT

# A slow start on a busy machine is no fault: give it time.
main=$(window_named "Ставорин 1.0" 30) || { fail "no main window"; exit 1; }
sleep 0.5

[[ -f $E2E_DIR/brelk.ini ]] || fail "no brelk.ini in the folder the game was started in"
# The first start's settings file is the one the game's manual page shows.
shown=$(sed -n '/^\.EX/,/^\.EE/p' "$PREFIX/share/man/man6/stavorin.6" | grep '^\[')
settings=$(iconv -f CP1251 -t UTF-8 "$E2E_DIR/brelk.ini" 2>/dev/null | sed 's/ *$//')
[[ $settings == "$shown" ]] ||
    fail "the first start wrote brelk.ini as '$settings', its manual page shows '$shown'"
if [[ -f $opened ]]; then
    grep -qE "\"$PREFIX/share/stavorin/brelk1\.wav\", [^)]*\) = [0-9]+$" "$opened" ||
        fail "the start-up sound was not read from $PREFIX/share/stavorin"
fi

# The panel's help button: at scale n it sits at (81 n, 80 n), 60 n by 6 n + 14, below
# the menu bar; the board window is 141 n by 98 n + 14.
read -r width height < <(xwininfo -id "$main" | awk '/Width:/{w=$2} /Height:/{h=$2} END{print w, h}')
n=$((width / 141))
menu=$((height - 98 * n - 14))
click "$main" $((111 * n)) $((menu + 83 * n + 7))
if help=$(window_named ".* — Справка «Ставорин»" 10); then
    title=$(xdotool getwindowname "$help")
    [[ $title != "Файл справки не найден"* && $title != "Раздел не найден"* ]] ||
        fail "the help viewer says: $title"
    viewer=$(xdotool getwindowpid "$help")
    # The viewer beside the game, given the game window's place, the installed help file
    # and the contents topic.
    read -r x y < <(xwininfo -id "$main" | awk '/Absolute upper-left X:/{x=$4} /Absolute upper-left Y:/{y=$4} END{print x, y}')
    expected=$(printf '%s\n' "$PREFIX/bin/stavorin-help" "--over=${width}x$height+$x+$y" \
        "$PREFIX/share/stavorin/brelk.hlp" 1)
    actual=$(tr '\0' '\n' <"/proc/$viewer/cmdline" 2>/dev/null)
    [[ $actual == "$expected" ]] ||
        fail "the help viewer was started as: $(words "$actual")"
    kill "$viewer"
    viewer=
else
    fail "the help button opened no help window"
fi

key "$main" F10
question=$(window_named "Ставорин") || fail "no exit question"
[[ -n ${question:-} ]] && key "$question" Return
game_wait 10
status_is 0 "F10 and Да"

# --- Started as the desktop entry starts it from the menu (its Exec line, split into
# words without a shell; the file's field code %f stands for no word then): the files go to $XDG_DATA_HOME/stavorin,
# or ~/.local/share/stavorin without it, made on the first start and open to the user
# alone; nothing lands in the folder it was started in.
read -r -a entry_words < <(sed -n 's/^Exec=//p' "$PREFIX/share/applications/org.stavorin.Stavorin.desktop")
exec_words=()
for word in "${entry_words[@]}"; do
    [[ $word == %f ]] || exec_words+=("$word")
done
[[ ${exec_words[*]} != *%* ]] || fail "the desktop entry's Exec has other field codes: ${exec_words[*]}"
fake_home=$SCRATCH/home
mkdir -p "$fake_home"
from_menu=$SCRATCH/from-menu
# from_menu_start XDG_DATA_HOME (empty: unset): the game as the entry starts it, in a
# fresh folder, with the fake home.
from_menu_start() {
    {
        echo '#!/bin/sh'
        echo "export HOME='$fake_home'"
        if [[ -n $1 ]]; then echo "export XDG_DATA_HOME='$1'"; else echo 'unset XDG_DATA_HOME'; fi
        printf 'exec %q' "$PREFIX/bin/${exec_words[0]}"
        printf ' %q' "${exec_words[@]:1}"
        echo
    } >"$from_menu"
    chmod +x "$from_menu"
    e2e_folder "menu-$RANDOM"
    game_start "$from_menu"
}
while read -r xdg folder; do
    [[ $xdg == - ]] && xdg=
    from_menu_start "$xdg"
    main=$(window_named "Ставорин 1.0" 30) || { fail "no main window (XDG_DATA_HOME='$xdg')"; break; }
    sleep 0.5
    [[ -f $folder/brelk.ini ]] || fail "started from its menu entry (XDG_DATA_HOME='$xdg'), the game wrote no $folder/brelk.ini"
    [[ $(stat -c %a "$folder" 2>/dev/null) == 700 ]] ||
        fail "$folder was made with mode $(stat -c %a "$folder" 2>/dev/null), not 700"
    left=$(find "$E2E_DIR" -name 'brelk.*')
    [[ -z $left ]] || fail "started from its menu entry, the game wrote into the folder it was started in: $left"
    key "$main" F10
    question=$(window_named "Ставорин") && key "$question" Return
    game_wait 10
    status_is 0 "started from its menu entry, F10 and Да"
done <<TABLE
$SCRATCH/data $SCRATCH/data/stavorin
- $fake_home/.local/share/stavorin
TABLE

# A data folder that cannot be made (a file stands where its parent would be): a message
# naming it, and after it the game ends with status 1, having written nothing.
touch "$SCRATCH/not-a-folder"
from_menu_start "$SCRATCH/not-a-folder"
if message=$(window_named "Ставорин"); then
    key "$message" Return
    game_wait 10
    status_is 1 "after the message that the data folder cannot be made"
else
    fail "no message when the data folder cannot be made"
fi
grep -qF "$SCRATCH/not-a-folder" "$E2E_DIR/stderr.log" ||
    fail "the game's standard error does not name the folder it could not make"

written=$(find "$PREFIX" -newer "$SCRATCH/before-start")
[[ -z $written ]] || fail "the game wrote into the installed tree: $written"
[[ -z $(find "$PREFIX" -name brelk.ini) ]] || fail "brelk.ini was made in the installed tree"

exit "$E2E_FAILED"
