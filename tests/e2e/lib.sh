# Helpers for the end-to-end tests: a private X display, the game started in a fresh
# folder, and a person's keys, clicks and eyes (window names and screenshots).
# Sourced by the test scripts; each script calls e2e_start with the path of the game.

set -u
E2E_FAILED=0

fail() {
    echo "FAIL: $*" >&2
    E2E_FAILED=1
}

# e2e_start GAME: starts Xvfb and the game in a new empty folder ($E2E_DIR).
e2e_start() {
    local game=$1
    E2E_DIR=$(mktemp -d)
    local n=60
    while [[ -e /tmp/.X$n-lock || -e /tmp/.X11-unix/X$n ]]; do n=$((n + 1)); done
    Xvfb :$n -screen 0 1280x1024x24 -nolisten tcp >/dev/null 2>&1 &
    E2E_XVFB=$!
    for _ in $(seq 100); do [[ -e /tmp/.X11-unix/X$n ]] && break; sleep 0.05; done
    export DISPLAY=:$n
    unset QT_QPA_PLATFORM
    trap e2e_stop EXIT
    (cd "$E2E_DIR" && exec "$game" >"$E2E_DIR/stdout.log" 2>"$E2E_DIR/stderr.log") &
    E2E_GAME=$!
}

e2e_stop() {
    if (( E2E_FAILED )) && [[ -f ${E2E_DIR:-}/stderr.log ]]; then
        echo "--- the game's standard error:" >&2
        tail -n 40 "$E2E_DIR/stderr.log" >&2
    fi
    [[ -n ${E2E_GAME:-} ]] && kill "$E2E_GAME" 2>/dev/null
    [[ -n ${E2E_XVFB:-} ]] && kill "$E2E_XVFB" 2>/dev/null
    wait 2>/dev/null
    [[ -n ${E2E_DIR:-} ]] && rm -rf "$E2E_DIR"
}

# window_named NAME [SECONDS]: prints the id of the visible window called exactly NAME.
window_named() {
    local name=$1 seconds=${2:-10} id
    for _ in $(seq $((seconds * 20))); do
        id=$(xdotool search --onlyvisible --name "^${name}\$" 2>/dev/null | head -n 1)
        [[ -n $id ]] && { echo "$id"; return 0; }
        sleep 0.05
    done
    return 1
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

# click WINDOW X Y: a left click at (X, Y) of the window.
click() {
    xdotool mousemove --window "$1" "$2" "$3" click 1
}

# shot WINDOW FILE: a screenshot of the window.
shot() {
    import -window "$1" "$2"
}

# differs A B X Y W H: true when the two images differ inside the rectangle.
differs() {
    local a=$1 b=$2 geometry="$5x$6+$3+$4" diff
    diff=$(compare -metric AE <(convert "$a" -crop "$geometry" +repage png:-) \
        <(convert "$b" -crop "$geometry" +repage png:-) null: 2>&1) || true
    [[ ${diff%% *} != 0 ]]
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
