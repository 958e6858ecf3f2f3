#!/usr/bin/env bash
# The Debian package: made from the build with cpack, lintian finds no error in it and no
# program without a manual page; it installs on this machine, the installed game starts
# from the PATH under Xvfb in an empty folder and quits with status 0, the desktop entry
# and the icon lie where desktops look for them, the manual pages in both languages where
# man looks for them; removed, it leaves nothing of its own behind.
# Called as package.sh CMAKE BUILD_DIR; skips (77) unless run as root on a machine without
# the package installed.
here=$(dirname "$0")
source "$here/lib.sh"
source "$here/../e2e/lib.sh"
cmake=$1
build=$2
cpack=$(dirname "$cmake")/cpack

if ((EUID != 0)); then
    echo "SKIP: installing a package needs root" >&2
    exit 77
fi
if dpkg-query -W -f='${db:Status-Status}' stavorin 2>/dev/null | grep -q installed; then
    echo "SKIP: a stavorin package is installed here already; it is left alone" >&2
    exit 77
fi

INSTALL_ROOT=$(mktemp -d)
SCRATCH=$INSTALL_ROOT/scratch
mkdir "$SCRATCH" "$INSTALL_ROOT/tmp"
# What the package tools leave in the temporary folder goes with the test's folder.
export TMPDIR=$INSTALL_ROOT/tmp
installed=
cleanup() {
    e2e_stop
    [[ -n $installed ]] && dpkg --purge stavorin >/dev/null 2>&1
    install_cleanup
}
trap cleanup EXIT

if ! log=$("$cpack" -G DEB --config "$build/CPackConfig.cmake" -B "$SCRATCH/out" 2>&1); then
    echo "$log" >&2
    fail "cpack -G DEB failed"
    exit 1
fi
package=$(ls "$SCRATCH"/out/stavorin_*.deb 2>/dev/null | head -n 1)
[[ -f $package ]] || { fail "cpack made no .deb"; exit 1; }

if command -v lintian >/dev/null; then
    verdict=$(lintian "$package" 2>&1)
    errors=$(grep -E '^E: |no-manual-page' <<<"$verdict")
    [[ -z $errors ]] || fail "lintian: $errors"
else
    note "lintian is not installed: the package is not checked by it"
fi

# What the package holds, files and links.
mapfile -t files < <(dpkg-deb -c "$package" | awk '$1 !~ /^d/ { sub(/^\./, "", $6); print $6 }')
if ! log=$(dpkg -i "$package" 2>&1); then
    echo "$log" >&2
    fail "dpkg -i failed"
    exit 1
fi
installed=1

# Where desktops look: the entry in applications/, the icon in the hicolor theme.
desktop=/usr/share/applications/org.stavorin.Stavorin.desktop
[[ -f $desktop ]] || fail "no desktop entry at $desktop"
if [[ -f $desktop ]]; then
    remarks=$(desktop-file-validate "$desktop" 2>&1) && [[ -z $remarks ]] ||
        fail "desktop-file-validate: $remarks"
fi
for icon in /usr/share/icons/hicolor/48x48/apps/stavorin.png /usr/share/icons/hicolor/scalable/apps/stavorin.svg; do
    [[ -f $icon ]] || fail "no icon at $icon"
done
[[ -f /usr/share/stavorin/brelk1.wav && -f /usr/share/stavorin/brelk.hlp ]] ||
    fail "no sounds or help in /usr/share/stavorin"
# A manual page for each program, in English and in Russian, compressed as Debian keeps them.
for dir in /usr/share/man/man6 /usr/share/man/ru/man6; do
    for program in stavorin stavorin-help pbrain-stavorin; do
        [[ -f $dir/$program.6.gz ]] || fail "no manual page $dir/$program.6.gz"
    done
done

# The installed game, found on a user's PATH (Debian's default for users), started by
# name in an empty folder.
user_path=/usr/local/bin:/usr/bin:/bin:/usr/local/games:/usr/games
game=$(PATH=$user_path command -v stavorin) || fail "stavorin is not on a user's PATH"
if [[ -n $game ]]; then
    e2e_display
    trap cleanup EXIT # e2e_display set its own; cleanup stops the display too
    e2e_folder play
    system_path=$PATH
    PATH=$user_path
    game_start stavorin
    PATH=$system_path
    main_window "of the installed game"
    quit_game "$main"
    [[ -f $E2E_DIR/brelk.ini ]] || fail "the installed game wrote no brelk.ini where it was started"
    e2e_stop
    E2E_XVFB= E2E_GAME= E2E_ROOT=
fi

# Removed, nothing of it is left.
dpkg --purge stavorin >/dev/null 2>&1 || fail "dpkg --purge failed"
installed=
for file in "${files[@]}"; do
    [[ -e $file || -L $file ]] && fail "left after removal: $file"
done
for dir in /usr/share/stavorin /usr/share/doc/stavorin; do
    [[ -e $dir ]] && fail "left after removal: $dir"
done
exit $((INSTALL_FAILED || E2E_FAILED))
