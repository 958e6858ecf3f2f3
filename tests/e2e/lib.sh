# shellcheck shell=bash
# Helpers for the end-to-end tests: a private X display, the game started in a fresh
# folder, and a person's keys, clicks and eyes (window names and screenshots).
# Sourced by the test scripts; each script calls e2e_start with the path of the game
# (or e2e_display, e2e_folder and game_start when it starts the game more than once).

set -u
E2E_FAILED=0
E2E_LIB_DIR=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
E2E_NAME=${E2E_NAME:-$(basename "$0" .sh)}
E2E_GAME=
E2E_XVFB=
E2E_ROOT=
E2E_DIR=
E2E_WM=
E2E_SHOT_COUNT=0
# The screen watcher, watch_region; the scripts that use it set the path.
E2E_WATCH=${E2E_WATCH:-}
# Screenshots of failures go here, beside the test's output; they outlive the test.
E2E_SHOTS=${E2E_SHOTS:-$PWD/e2e-failures}
# What a new brelk.ini holds (as UTF-8; the file holds it in code page 1251).
E2E_DEFAULT_SETTINGS="[Ставорин 1.0] PLR1=1 PLR2=0 PATT=5 TURN=0 UNDO=1 MISS=0 HINT=0 "

# Leak reports of system libraries are not the game's (the test command sets the same).
export LSAN_OPTIONS=${LSAN_OPTIONS:-suppressions=$E2E_LIB_DIR/../lsan.supp:print_suppressions=0}
# Texts typed and compared are UTF-8, whatever the caller's locale.
export LC_ALL=C.UTF-8

# fail MESSAGE: records a failure, with a screenshot of what the player saw and the
# names of the windows on the screen.
fail() {
    echo "FAIL: $*" >&2
    E2E_FAILED=1
    if [[ -n $E2E_XVFB ]] && kill -0 "$E2E_XVFB" 2>/dev/null; then
        E2E_SHOT_COUNT=$((E2E_SHOT_COUNT + 1))
        local file=$E2E_SHOTS/$E2E_NAME-$E2E_SHOT_COUNT.png
        mkdir -p "$E2E_SHOTS"
        if import -window root "$file" 2>/dev/null; then
            echo "      the screen then: $file" >&2
        fi
        local id
        for id in $(xdotool search --onlyvisible --name '.' 2>/dev/null); do
            echo "      window on screen: '$(xdotool getwindowname "$id" 2>/dev/null)'" >&2
        done
    fi
}

# keep FILE...: copies images that a failure compared to the failures' folder.
keep() {
    mkdir -p "$E2E_SHOTS"
    local file
    for file in "$@"; do
        cp "$file" "$E2E_SHOTS/$E2E_NAME-$(basename "$file")" &&
            echo "      compared: $E2E_SHOTS/$E2E_NAME-$(basename "$file")" >&2
    done
}

# e2e_display: starts Xvfb on a free display and makes the folder under which the
# game's folders are made.
e2e_display() {
    E2E_ROOT=$(mktemp -d)
    trap e2e_stop EXIT
    # Temporary files of the tools the test runs (image tools, mktemp) go under the
    # test's own folder, which goes with it.
    mkdir "$E2E_ROOT/tmp"
    export TMPDIR=$E2E_ROOT/tmp
    # Xvfb takes a free display itself and writes its number once it accepts clients.
    # -noreset: by default the server resets when its last client leaves, and on a busy
    # machine a client that connects during the reset is refused ("could not connect to
    # display"); that hit the game started right after the check below or after a quit.
    Xvfb -displayfd 3 -screen 0 1280x1024x24 -nolisten tcp -noreset 3>"$E2E_ROOT/display" \
        >/dev/null 2>&1 &
    E2E_XVFB=$!
    local n=
    for _ in $(seq 200); do
        n=$(tr -dc 0-9 <"$E2E_ROOT/display")
        [[ -n $n ]] && break
        sleep 0.05
    done
    if [[ -z $n ]]; then
        echo "FAIL: Xvfb did not start" >&2
        exit 1
    fi
    export DISPLAY=:$n
    unset QT_QPA_PLATFORM
    # The game is started only once a client gets through.
    for _ in $(seq 200); do
        xdpyinfo >/dev/null 2>&1 && return 0
        sleep 0.05
    done
    echo "FAIL: Xvfb on $DISPLAY takes no client" >&2
    exit 1
}

# e2e_openbox: starts openbox on the display and waits (up to 5 s) until it manages the
# screen, which it shows by its _NET_SUPPORTING_WM_CHECK on the root window. e2e_stop ends it.
e2e_openbox() {
    openbox --sm-disable >/dev/null 2>&1 &
    E2E_WM=$!
    for _ in $(seq 100); do
        xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q 'window id' && break
        sleep 0.05
    done
}

# e2e_folder [NAME]: a new empty folder for the game to start in ($E2E_DIR).
e2e_folder() {
    E2E_DIR=$E2E_ROOT/${1:-play}
    mkdir -p "$E2E_DIR"
}

# game_start GAME: starts the game in $E2E_DIR; its output goes to files there.
game_start() {
    local game=$1
    (cd "$E2E_DIR" && exec "$game" >>"$E2E_DIR/stdout.log" 2>>"$E2E_DIR/stderr.log") &
    E2E_GAME=$!
}

# main_window [WHEN]: waits for the main window and sets $main to it; without one the
# test fails at once (WHEN says which start it was).
main_window() {
    main=$(window_named "Ставорин 1.0" 30) || {
        fail "no main window${1:+ $1}"
        exit 1
    }
}

# e2e_start GAME: starts Xvfb and the game in a new empty folder ($E2E_DIR).
e2e_start() {
    e2e_display
    e2e_folder play
    game_start "$1"
}

e2e_stop() {
    if ((E2E_FAILED)) && [[ -n $E2E_ROOT ]]; then
        local log
        for log in "$E2E_ROOT"/*/stderr.log; do
            [[ -s $log ]] || continue
            echo "--- the game's standard error ($log):" >&2
            tail -n 40 "$log" >&2
        done
    fi
    [[ -n $E2E_GAME ]] && kill "$E2E_GAME" 2>/dev/null
    [[ -n ${E2E_WATCHER:-} ]] && kill "$E2E_WATCHER" 2>/dev/null
    [[ -n $E2E_WM ]] && kill "$E2E_WM" 2>/dev/null
    [[ -n $E2E_XVFB ]] && kill "$E2E_XVFB" 2>/dev/null
    wait 2>/dev/null
    [[ -n $E2E_ROOT ]] && rm -rf "$E2E_ROOT"
}

# window_named NAME [SECONDS]: prints the id of the visible window called exactly NAME.
# The default wait is long enough for a dialog on a busy machine; a passing test does not
# wait it out.
window_named() {
    local name=$1 seconds=${2:-20} id
    for _ in $(seq $((seconds * 20))); do
        id=$(xdotool search --onlyvisible --name "^${name}\$" 2>/dev/null | head -n 1)
        [[ -n $id ]] && {
            echo "$id"
            return 0
        }
        sleep 0.05
    done
    return 1
}

# window_gone WINDOW [SECONDS]: true once the window is no longer on the screen.
window_gone() {
    local seconds=${2:-15}
    for _ in $(seq $((seconds * 20))); do
        xwininfo -id "$1" 2>/dev/null | grep -q 'IsViewable' || return 0
        sleep 0.05
    done
    return 1
}

# has_focus WINDOW [SECONDS]: true once the window has the keyboard focus. A window
# manager hands the focus back a moment after a dialog closes, as a player would not notice.
has_focus() {
    local seconds=${2:-5}
    for _ in $(seq $((seconds * 20))); do
        [[ $(xdotool getwindowfocus 2>/dev/null) == "$1" ]] && return 0
        sleep 0.05
    done
    return 1
}

# window_size WINDOW: prints its width and height.
window_size() {
    xwininfo -id "$1" | awk '/Width:/{w=$2} /Height:/{h=$2} END{print w, h}'
}

# focus WINDOW: gives the window the keyboard focus (there is no window manager).
focus() {
    xdotool windowfocus --sync "$1" 2>/dev/null || xdotool windowfocus "$1"
    sleep 0.2
}

# key WINDOW KEYS...: types keys into the window.
key() {
    local w=$1
    shift
    focus "$w"
    xdotool key --delay 80 "$@"
}

# menu WINDOW POPUP ITEM: opens a popup of the menu bar with Alt and its underlined
# letter and chooses an item by its underlined letter (X key names, e.g. Cyrillic_i).
menu() {
    local before popup=
    before=$(game_windows)
    # The item's key counts only once the popup is on screen; a busy machine may take a
    # while to show it, and a window just given the focus back may lose the Alt key: with
    # no popup after 5 s it is pressed again.
    for _ in 1 2 3; do
        key "$1" "alt+$2"
        for _ in $(seq 100); do
            popup=$(comm -13 <(echo "$before") <(game_windows) | head -n 1)
            [[ -n $popup ]] && break 2
            sleep 0.05
        done
    done
    sleep 0.1
    # A popup just mapped may not take keys yet: while it stays open, the key is typed again.
    for _ in 1 2 3; do
        xdotool key "$3"
        [[ -z $popup ]] && break
        window_gone "$popup" 2 && break
    done
}
# The ids of the game's windows on screen, popups included, sorted.
game_windows() {
    xdotool search --onlyvisible --pid "$E2E_GAME" 2>/dev/null | sort
}

# type_text TEXT: types text into the focused window. Text of the keyboard's own letters
# is typed key by key; other letters (Cyrillic) xdotool would type by mapping each onto a
# spare key for a moment, and a busy machine can read the key after the mapping has gone
# and lose the letter. Such text is pasted from the clipboard instead, where xclip is there.
type_text() {
    if [[ $1 == *[![:ascii:]]* ]] && command -v xclip >/dev/null; then
        printf '%s' "$1" | xclip -selection clipboard -in >/dev/null 2>&1
        xdotool key --clearmodifiers ctrl+v
    else
        xdotool type --delay 150 "$1"
    fi
}

# click WINDOW X Y: a left click at (X, Y) of the window.
click() {
    xdotool mousemove --window "$1" "$2" "$3" click 1
}

# shot WINDOW FILE: a screenshot of the window.
shot() {
    import -window "$1" "$2"
}

# compare_regions A B X Y W H [FILTER...]: compares the rectangle of two images, each
# first passed through the ImageMagick options FILTER if given; answers 0 when they agree
# there (up to $E2E_TOLERANCE pixels, none unless set), 1 when they differ, 2 (with a
# message) when they cannot be compared.
compare_regions() {
    local a=$1 b=$2 geometry="$5x$6+$3+$4" dir count rc=0
    shift 6
    dir=$(mktemp -d)
    if convert "$a" -crop "$geometry" +repage "$@" "$dir/a.png" &&
        convert "$b" -crop "$geometry" +repage "$@" "$dir/b.png"; then
        count=$(compare -metric AE "$dir/a.png" "$dir/b.png" null: 2>&1)
        count=${count%% *}
        if [[ $count =~ ^[0-9]+$ ]]; then
            ((count <= ${E2E_TOLERANCE:-0})) || rc=1
        else
            rc=2
        fi
    else
        rc=2
    fi
    rm -rf "$dir"
    ((rc < 2)) || echo "cannot compare $a and $b at $geometry" >&2
    return "$rc"
}

# differs A B X Y W H: true when the two images differ inside the rectangle.
differs() {
    local rc=0
    compare_regions "$@" || rc=$?
    ((rc == 1))
}

# same A B X Y W H: true when the two images agree inside the rectangle.
same() {
    compare_regions "$@"
}

# same_ink A B X Y W H: true when the two images show the same black text and marks in
# the rectangle. Only what is darker than 30 % grey counts, so the look of a button under
# the pointer or with the focus, a pressed square's face and greyed-out text all drop out:
# an enabled button shows its caption, a disabled one nothing. A few pixels at the edges
# of letters, blended with a different face, may fall either way.
same_ink() {
    E2E_TOLERANCE=12 compare_regions "$@" -colorspace Gray -threshold 30%
}

# masked IMAGE OUT X Y W H: a copy of the image with the rectangle painted over.
masked() {
    convert "$1" -fill '#ff00ff' -draw "rectangle $3,$4 $(($3 + $5 - 1)),$(($4 + $6 - 1))" "$2"
}

# wait_compare CMP WINDOW REFERENCE FILE X Y W H [SECONDS]: takes screenshots of the window
# into FILE until CMP (same or differs) holds for the rectangle against the image
# REFERENCE; false if it never does.
wait_compare() {
    local cmp=$1 w=$2 reference=$3 file=$4 seconds=${9:-5} end
    end=$((SECONDS + seconds))
    while ((SECONDS <= end)); do
        shot "$w" "$file"
        "$cmp" "$reference" "$file" "$5" "$6" "$7" "$8" && return 0
        sleep 0.1
    done
    return 1
}

# wait_like WINDOW REFERENCE FILE X Y W H [SECONDS]: until the rectangle looks as in
# REFERENCE. wait_unlike: until it no longer does.
wait_like() { wait_compare same "$@"; }
wait_unlike() { wait_compare differs "$@"; }

# holds FILE TEXT: true when the file holds exactly TEXT in code page 1251.
holds() {
    [[ $(od -An -tx1 "$1" 2>/dev/null) == "$(printf '%s' "$2" | iconv -f UTF-8 -t CP1251 | od -An -tx1)" ]]
}

# region_sum WINDOW X Y W H: a checksum of what the rectangle of the window shows now.
region_sum() {
    import -window "$1" -crop "$4x$5+$2+$3" +repage rgb:- 2>/dev/null | md5sum | cut -d' ' -f1
}

# wait_region WINDOW X Y W H BEFORE [SECONDS]: waits until the rectangle no longer shows
# what had the checksum BEFORE; false if it still does after the time.
wait_region() {
    local before=$6 seconds=${7:-10} end
    end=$((SECONDS + seconds))
    while ((SECONDS <= end)); do
        [[ $(region_sum "$1" "$2" "$3" "$4" "$5") != "$before" ]] && return 0
        sleep 0.05
    done
    return 1
}

# watch_start FILE WINDOW X Y W H MILLISECONDS: watches the rectangle of the window in
# the background (watch_region, whose path the script was given as $E2E_WATCH) and
# returns once the watcher looks; every change goes into FILE as "ms checksum".
watch_start() {
    local file=$1
    shift
    : >"$file"
    "$E2E_WATCH" "$@" >"$file" 2>/dev/null &
    E2E_WATCHER=$!
    for _ in $(seq 200); do
        [[ -s $file ]] && return 0
        kill -0 "$E2E_WATCHER" 2>/dev/null || break
        sleep 0.02
    done
    fail "the screen watcher did not start"
    return 1
}

# watch_end: waits for the watcher to finish.
watch_end() {
    wait "$E2E_WATCHER"
}

# board_geometry WINDOW: sets E2E_N (the scale factor) and E2E_MENU (the menu bar's
# height) from the main window, which is 141 n by 98 n + 14 plus the menu bar.
board_geometry() {
    local width height
    read -r width height < <(window_size "$1")
    E2E_N=$((width / 141))
    E2E_MENU=$((height - 98 * E2E_N - 14))
}

# square_box X Y: prints the inner rectangle of square (X, Y) (columns and rows from 0),
# "x y w h" in the main window, away from the square's border.
square_box() {
    local size=$((5 * E2E_N))
    echo "$(($1 * size + 4)) $((E2E_MENU + $2 * size + 4)) $((size - 8)) $((size - 8))"
}

# squares_alike IMAGE X1 Y1 X2 Y2: true when two squares of a screenshot of the main
# window look alike inside (stone and face, without the border and the focus frame).
squares_alike() {
    local image=$1 size=$((5 * E2E_N)) dir rc=0
    local inner="$((size - 10))x$((size - 10))"
    dir=$(mktemp -d)
    convert "$image" -crop "$inner+$(($2 * size + 5))+$((E2E_MENU + $3 * size + 5))" +repage "$dir/a.png"
    convert "$image" -crop "$inner+$(($4 * size + 5))+$((E2E_MENU + $5 * size + 5))" +repage "$dir/b.png"
    compare -metric AE "$dir/a.png" "$dir/b.png" null: 2>/dev/null || rc=$?
    rm -rf "$dir"
    return "$rc"
}

# click_square WINDOW X Y: a click in the middle of square (X, Y).
click_square() {
    local size=$((5 * E2E_N))
    click "$1" $(($2 * size + size / 2)) $((E2E_MENU + $3 * size + size / 2))
}

# place WINDOW X Y [ANSWER_X ANSWER_Y]: clicks square (X, Y) and waits until it shows a
# stone, and, when an answer square is given, until the computer's stone shows there.
place() {
    local w=$1 x=$2 y=$3 box answer before_answer before
    box=$(square_box "$x" "$y")
    # shellcheck disable=SC2086 # box holds four numbers
    before=$(region_sum "$w" $box)
    if (($# == 5)); then
        answer=$(square_box "$4" "$5")
        # shellcheck disable=SC2086
        before_answer=$(region_sum "$w" $answer)
    fi
    click_square "$w" "$x" "$y"
    # shellcheck disable=SC2086
    wait_region "$w" $box "$before" 5 || {
        fail "a click on square ($x, $y) placed no stone"
        return 1
    }
    if (($# == 5)); then
        # shellcheck disable=SC2086
        wait_region "$w" $answer "$before_answer" 5 || {
            fail "the computer did not answer ($x, $y) on ($4, $5)"
            return 1
        }
    fi
}

# record_name FILE TABLE PLACE: the name of a place (0 to 4) of a record table (0 by moves,
# 1 by time) of a record file, up to its terminator, converted from code page 1251; a
# name without a terminator in its 60 bytes prints as "(unterminated)".
record_name() {
    local offset=$((365 * $2 + 73 * $3)) bytes
    bytes=$(od -An -v -tu1 -j "$offset" -N 60 "$1" | tr -s ' \n' '\n' | sed '/^$/d')
    if ! grep -qx 0 <<<"$bytes"; then
        echo "(unterminated)"
        return
    fi
    dd if="$1" bs=1 skip="$offset" count=60 status=none | tr '\0' '\n' | head -n 1 |
        iconv -f CP1251 -t UTF-8
}

# record_field FILE TABLE PLACE symbol|moves|time|hints: a number of a record entry.
record_field() {
    local offset=$((365 * $2 + 73 * $3)) at size
    case $4 in
    symbol) at=60 size=1 ;;
    moves) at=61 size=4 ;;
    time) at=65 size=4 ;;
    hints) at=69 size=4 ;;
    esac
    od -An -td"$size" -j $((offset + at)) -N "$size" "$1" | tr -d ' '
}

# game_wait [SECONDS]: waits for the game to end and sets E2E_STATUS to its exit status
# ("timeout" when it goes on running).
game_wait() {
    local seconds=${1:-10}
    E2E_STATUS=timeout
    for _ in $(seq $((seconds * 20))); do
        if ! kill -0 "$E2E_GAME" 2>/dev/null; then
            wait "$E2E_GAME"
            E2E_STATUS=$?
            E2E_GAME=
            return 0
        fi
        sleep 0.05
    done
}

# status_is EXPECTED WHAT: fails unless the game, ended, had the exit status EXPECTED.
status_is() {
    [[ $E2E_STATUS == "$1" ]] && return 0
    fail "$2: the game ended with status $E2E_STATUS, not $1"
}

# quit_game MAIN: F10 and "Да" on the exit question; fails unless the game then ends
# with status 0.
quit_game() {
    local question
    key "$1" F10
    if question=$(window_named "Ставорин"); then
        key "$question" Return
    else
        fail "F10 shows no exit question"
    fi
    game_wait 10
    status_is 0 "after F10 and \"Да\""
}
