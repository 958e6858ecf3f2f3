#!/usr/bin/env bash
# The first start on a full disk: the game starts with its built-in options and says
# nothing, and leaves no brelk.ini (above all no empty one, which every later start would
# call unreadable); the next start on the still full disk says nothing either; once there
# is room, a start writes the built-in options. The disk is a small file system in memory
# filled to the last byte where one can be mounted (as root), else a limit of 0 bytes on
# the size of the files the game writes.
source "$(dirname "$0")/lib.sh"
game=$(realpath "$1")
e2e_display
e2e_folder play

mounted=
if ((EUID == 0)) && mount -t tmpfs -o size=256k,mode=0755 stavorin-full "$E2E_DIR" 2>/dev/null; then
    mounted=$E2E_DIR
    trap 'umount "$mounted" 2>/dev/null; e2e_stop' EXIT
    # The game's output cannot be written on the full disk either.
    dd if=/dev/zero of="$E2E_DIR/filler" bs=4k 2>/dev/null
    start=$game
else
    # Every file the game writes may hold 0 bytes; the signal of a file grown too large is
    # ignored, so that a write fails as on a full disk.
    start=$E2E_ROOT/full-disk
    printf '#!/bin/bash\ntrap "" XFSZ\nulimit -f 0\nexec "%s" "$@"\n' "$game" >"$start"
    chmod +x "$start"
fi

# start_on_full_disk WHEN: starts the game, fails if anything but the main window shows.
start_on_full_disk() {
    game_start "$start"
    main_window "$1"
    sleep 1
    window_named "Ставорин" 1 >/dev/null && fail "$1: a message came up"
    [[ -e $E2E_DIR/brelk.ini ]] && fail "$1: brelk.ini of $(stat -c %s "$E2E_DIR/brelk.ini") bytes left"
    [[ -z $(find "$E2E_DIR" -name '*.tmp') ]] || fail "$1: a temporary file left"
    quit_game "$main"
}

start_on_full_disk "at the first start on a full disk"
start_on_full_disk "at the next start on a full disk"

# Room again.
if [[ -n $mounted ]]; then
    rm -f "$E2E_DIR/filler"
fi
game_start "$game"
main_window "with room on the disk"
for _ in $(seq 50); do
    [[ -s $E2E_DIR/brelk.ini ]] && break
    sleep 0.1
done
holds "$E2E_DIR/brelk.ini" "$E2E_DEFAULT_SETTINGS" ||
    fail "with room on the disk the start did not write the built-in options"
window_named "Ставорин" 1 >/dev/null && fail "with room on the disk a message came up"
quit_game "$main"
exit "$E2E_FAILED"
