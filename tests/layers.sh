#!/usr/bin/env bash
# The layers depend one way: each folder includes headers only of itself and of the
# folders below it in this table. A header of a layer above, or of a neighbour it does
# not list, fails the check with the file and the include.
#   layers.sh SOURCE_DIR
set -euo pipefail
cd "$1"

declare -A allowed=(
    [engine]="engine"
    [search]="search engine"
    [notation]="notation engine"
    [settings]="settings engine"
    [records/data]="records/data engine"
    [resources]="resources"
    [dialogs]="dialogs resources engine"
    [records]="records records/data dialogs resources engine"
    [board]="board resources dialogs engine"
    [review]="review search engine"
    [shell]="shell board review records records/data dialogs resources settings search notation engine"
    [brain]="brain search engine"
)

# Where each header of the project lives.
declare -A home
while IFS= read -r header; do
    home[$(basename "$header")]=$(dirname "$header")
done < <(find "${!allowed[@]}" -name '*.h' | sort)

status=0
for layer in "${!allowed[@]}"; do
    # The files of the layer itself, not of a layer in a folder below it.
    while IFS= read -r file; do
        [[ $(dirname "$file") == "$layer" ]] || continue
        while IFS= read -r header; do
            folder=${home[$header]:-}
            [[ -z $folder ]] && continue # a system or toolkit header
            if [[ " ${allowed[$layer]} " != *" $folder "* ]]; then
                echo "layers: $file includes $folder/$header, above its layer" >&2
                status=1
            fi
        done < <(sed -n 's/^#include "\(.*\)"/\1/p' "$file")
    done < <(find "$layer" -name '*.cpp' -o -name '*.h')
done
exit $status
