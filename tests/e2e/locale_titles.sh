#!/usr/bin/env bash
# Whatever the locale it is started in, the game's main window carries its Russian title
# in both the old-style WM_NAME (which older task bars and tools read, in the locale's
# character set) and _NET_WM_NAME (UTF-8): with every locale variable unset, with a locale
# the machine lacks, and with the plain C locale.
source "$(dirname "$0")/lib.sh"
e2e_display

title="Ставорин 1.0"
# A case: its name, then the locale variables it sets (none: all unset).
cases=(
    "unset|"
    "missing locale|LANG=ru_RU.UTF-8"
    "C locale|LC_ALL=C"
)
for c in "${cases[@]}"; do
    name=${c%%|*}
    settings=${c#*|}
    e2e_folder "${name// /-}"
    # The game gets the case's locale; the tools here keep reading UTF-8.
    while read -r variable; do unset "$variable"; done < <(env | sed -n 's/^\(LC_[A-Z_]*\|LANG\|LANGUAGE\)=.*/\1/p')
    for setting in $settings; do export "${setting?}"; done
    game_start "$1"
    while read -r variable; do unset "$variable"; done < <(env | sed -n 's/^\(LC_[A-Z_]*\|LANG\|LANGUAGE\)=.*/\1/p')
    export LC_ALL=C.UTF-8
    main_window "($name)"
    for property in WM_NAME _NET_WM_NAME; do
        shown=$(xprop -id "$main" "$property" | sed -n 's/^[^=]*= "\(.*\)"$/\1/p')
        [[ $shown == "$title" ]] ||
            fail "$name: $property is '$shown' ($(xprop -id "$main" "$property")), not '$title'"
    done
    quit_game "$main"
done
exit "$E2E_FAILED"
