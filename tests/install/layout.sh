#!/usr/bin/env bash
# The installed tree: every file in its place and nothing else; the desktop entry and the
# AppStream file valid and pointing at what is installed; the icon at every size, its SVG
# drawn like the PNGs; a manual page for every program in English and in Russian, each
# clean, and true to the program: the brain's commands and session, the game's keys, the
# viewer's call.
source "$(dirname "$0")/lib.sh"
source_dir=$(cd "$(dirname "$0")/../.." && pwd)
install_into "$1" "$2"
cd "$PREFIX" || exit 1

app=org.stavorin.Stavorin
desktop=share/applications/$app.desktop
metainfo=share/metainfo/$app.metainfo.xml
mime=share/mime/packages/$app.xml
# The manual pages in English (man6/) and in Russian (ru/man6/), each folder holding one
# page for each program.
man_dirs=(share/man/man6 share/man/ru/man6)
manuals=()
for dir in "${man_dirs[@]}"; do
    manuals+=("$dir/stavorin.6" "$dir/stavorin-help.6" "$dir/pbrain-stavorin.6")
done
sizes=(16 22 24 32 48 64 128 256)

# --- Layout: exactly these files, the programs executable, the data not empty.
expected=(bin/stavorin bin/stavorin-help bin/pbrain-stavorin
    share/stavorin/brelk1.wav share/stavorin/brelk2.wav share/stavorin/brelk3.wav
    share/stavorin/brelk4.wav share/stavorin/brelk.hlp
    "$desktop" "$metainfo" "$mime" "${manuals[@]}" share/icons/hicolor/scalable/apps/stavorin.svg)
for size in "${sizes[@]}"; do
    expected+=("share/icons/hicolor/${size}x${size}/apps/stavorin.png")
done
want=$(printf '%s\n' "${expected[@]}" | sort)
have=$(find . \( -type f -o -type l \) | sed 's|^\./||' | sort)
if [[ $have != "$want" ]]; then
    fail "the installed files are not the expected ones (- missing, + not expected):"
    diff <(echo "$want") <(echo "$have") | grep '^[<>]' | sed 's/^</-/; s/^>/+/' >&2
fi
for program in bin/*; do
    [[ -x $program ]] || fail "$program is not executable"
done
for file in share/stavorin/*; do
    [[ -s $file ]] || fail "$file is empty"
done

# --- Desktop entry: valid without a single remark, and its keys as a menu needs them.
if [[ -f $desktop ]]; then
    remarks=$(desktop-file-validate "$desktop" 2>&1) || fail "desktop-file-validate failed"
    [[ -z $remarks ]] || fail "desktop-file-validate: $remarks"
fi
entry() {
    awk -v key="$1" 'index($0, key "=") == 1 { print substr($0, length(key) + 2); exit }' \
        "$desktop" 2>/dev/null
}
while read -r key value; do
    [[ $(entry "$key") == "$value" ]] || fail "desktop entry: $key is '$(entry "$key")', not '$value'"
done <<'TABLE'
Type Application
Name Stavorin
Name[ru] Ставорин
Exec stavorin --xdg-data %f
MimeType application/x-go-sgf;application/x-piskvork-psq;
Icon stavorin
Terminal false
Categories Game;BoardGame;
StartupWMClass KOLVENDA
TABLE
[[ -n $(entry Comment) ]] || fail "desktop entry: no Comment"
[[ -n $(entry 'Comment[ru]') && $(entry 'Comment[ru]') != "$(entry Comment)" ]] ||
    fail "desktop entry: no Russian Comment"
exec=$(entry Exec)
[[ -x bin/${exec%% *} ]] || fail "desktop entry: Exec names no installed program"
icon=$(entry Icon)
for size in "${sizes[@]}"; do
    [[ -f share/icons/hicolor/${size}x${size}/apps/$icon.png ]] ||
        fail "desktop entry: no $size x $size icon called '$icon'"
done
[[ -f share/icons/hicolor/scalable/apps/$icon.svg ]] ||
    fail "desktop entry: no scalable icon called '$icon'"

# --- AppStream: the file and the tree valid (strict: warnings and hints fail too), the
# launchable is the installed entry, the binaries it provides are exactly those in bin/,
# and the Russian texts are there.
remarks=$(appstreamcli validate --no-net --strict "$metainfo" 2>&1) ||
    fail "appstreamcli validate: $remarks"
remarks=$(appstreamcli validate-tree --no-net --strict . 2>&1) ||
    fail "appstreamcli validate-tree: $remarks"
provided=$(grep -o '<binary>[^<]*</binary>' "$metainfo" | sed 's/<[^>]*>//g' | sort)
programs=$(find bin -mindepth 1 -printf '%f\n' | sort)
[[ $provided == "$programs" ]] ||
    fail "metainfo provides '$(words "$provided")', bin/ holds '$(words "$programs")'"
while IFS= read -r pattern; do
    grep -qF -- "$pattern" "$metainfo" || fail "metainfo lacks $pattern"
done <<TABLE
<id>$app</id>
<launchable type="desktop-id">$app.desktop</launchable>
<name xml:lang="ru">Ставорин</name>
<summary xml:lang="ru">
<p xml:lang="ru">
<content_rating type="oars-1.1"
<mediatype>application/x-go-sgf</mediatype>
<mediatype>application/x-piskvork-psq</mediatype>
TABLE

# --- The PSQ records' type: a valid shared-mime-info package that tells a record by its
# name and by its first line, and the SGF type the entry names is the system's own.
if [[ -f $mime ]]; then
    remarks=$(xmllint --noout "$mime" 2>&1) || fail "the mime package is no XML: $remarks"
    mkdir -p "$SCRATCH/mime/packages"
    cp "$mime" "$SCRATCH/mime/packages/"
    update-mime-database "$SCRATCH/mime" >/dev/null 2>&1 || fail "update-mime-database refuses $mime"
    grep -q '^application/x-piskvork-psq' "$SCRATCH/mime/types" || fail "no PSQ type in $mime"
    grep -q 'application/x-piskvork-psq:\*\.psq' "$SCRATCH/mime/globs" || fail "no *.psq in $mime"
fi
grep -q 'type="application/x-go-sgf"' /usr/share/mime/packages/freedesktop.org.xml ||
    fail "the system knows no application/x-go-sgf"

# --- Icon: every PNG its size, transparent at the rounded corner, opaque in the middle;
# the SVG, rasterised, looks like the PNG painted by the game's own code.
for size in "${sizes[@]}"; do
    png=share/icons/hicolor/${size}x${size}/apps/stavorin.png
    [[ -f $png ]] || continue
    read -r w h corner middle < <(convert "$png" -format '%w %h %[fx:p{0,0}.a] %[fx:p{w/2,h/2}.a]' info:)
    [[ $w == "$size" && $h == "$size" ]] || fail "$png measures $w x $h"
    awk -v c="$corner" -v m="$middle" 'BEGIN { exit !(c < 0.1 && m > 0.99) }' ||
        fail "$png: corner alpha $corner, middle alpha $middle"
done
png=share/icons/hicolor/256x256/apps/stavorin.png
svg=share/icons/hicolor/scalable/apps/stavorin.svg
if [[ -f $png && -f $svg ]]; then
    # Rasterised four times larger and scaled down, both on white; a shape moved by a
    # grid unit or a colour swapped gives a difference three times the limit.
    convert -background none -density 2304 "$svg" -resize 256x256 -background white \
        -flatten -alpha off "$SCRATCH/svg.png" || fail "the SVG cannot be rasterised"
    convert "$png" -background white -flatten -alpha off "$SCRATCH/png.png"
    rmse=$(compare -metric RMSE "$SCRATCH/png.png" "$SCRATCH/svg.png" null: 2>&1)
    rmse=${rmse#*(}
    rmse=${rmse%)*}
    awk -v d="$rmse" 'BEGIN { exit !(d != "" && d < 0.08) }' ||
        fail "the SVG icon differs from the PNG (RMSE $rmse, limit 0.08)"
fi

# --- Manual pages: one for each program in bin/ in each language, each rendering without
# a warning (UTF-8, as man reads it) and with a NAME line for whatis.
for program in bin/*; do
    for dir in "${man_dirs[@]}"; do
        [[ -f $dir/${program#bin/}.6 ]] || fail "no manual page for $program in $dir"
    done
done
for page in "${manuals[@]}"; do
    name=$(basename "$page" .6)
    if command -v groff >/dev/null; then
        remarks=$(LC_ALL=C.UTF-8 groff -k -man -ww -z -Tutf8 "$page" 2>&1)
        [[ -z $remarks ]] || fail "groff warns about $page: $remarks"
    else
        note "groff is not installed: the rendering of $page is not checked"
    fi
    if command -v man >/dev/null; then
        remarks=$(LC_ALL=C.UTF-8 MANWIDTH=80 man --warnings -l "$page" 2>&1 >/dev/null)
        [[ -z $remarks ]] || fail "man warns about $page: $remarks"
    fi
    if command -v lexgrog >/dev/null; then
        lexgrog "$page" | grep -qF "\"$name - " || fail "$page has no NAME line"
    fi
done
# The text of a section of a manual page, as man shows it: from its heading to the next
# (headings stand at the margin, the text is indented).
section_of() {
    LC_ALL=C.UTF-8 MANWIDTH=200 man -l "$1" 2>/dev/null | sed -n "/^$2\$/,/^[^ ]/p"
}

# The game's pages name every key of the game's accelerator table among their keys.
table=$(sed -n '/Accelerators\[\] = {/,/^};/p' "$source_dir/resources/menu_table.cpp" |
    grep -o '{"[^"]*"' | sed 's/^{"//; s/"$//')
[[ -n $table ]] || fail "no accelerators found in resources/menu_table.cpp"
while read -r page heading; do
    keys=$(section_of "$page" "$heading")
    [[ -n $keys ]] || fail "$page has no section $heading"
    while IFS= read -r accelerator; do
        [[ -z $accelerator ]] && continue
        grep -qE "(^|[ ,])$(sed 's/[+]/[+]/g' <<<"$accelerator")(,|\$| )" <<<"$keys" ||
            fail "$page does not give the key $accelerator"
    done <<<"$table"
done <<'TABLE'
share/man/man6/stavorin.6 KEYS
share/man/ru/man6/stavorin.6 КЛАВИШИ
TABLE

# The game's pages describe the statistics and their file.
while read -r page heading; do
    section_of "$page" "$heading" | grep -qF 'stavorin statistics 1' ||
        fail "$page does not describe the statistics file brelk.stt"
done <<'TABLE'
share/man/man6/stavorin.6 FILES
share/man/ru/man6/stavorin.6 ФАЙЛЫ
TABLE

# The viewer's page gives the call the viewer itself names when called wrongly, and the
# status it then ends with.
usage=$(QT_QPA_PLATFORM=offscreen ASAN_OPTIONS=${ASAN_OPTIONS:+$ASAN_OPTIONS:}detect_leaks=0 \
    timeout 20 bin/stavorin-help 2>&1 >/dev/null)
status=$?
[[ $usage == *"usage: stavorin-help [--over=WxH+X+Y] FILE [N]"* ]] ||
    fail "stavorin-help called without a file says: $usage"
while IFS='|' read -r page synopsis_heading call status_heading wrong_call; do
    synopsis=$(section_of "$page" "$synopsis_heading" | sed -n 2p | xargs)
    [[ $synopsis == "$call" ]] || fail "$page gives the viewer's call as '$synopsis'"
    section_of "$page" "$status_heading" | grep -q "$status$wrong_call" ||
        fail "the viewer ends with status $status when called wrongly; $page says otherwise"
done <<'TABLE'
share/man/man6/stavorin-help.6|SYNOPSIS|stavorin-help [--over=wxh+x+y] file [n]|EXIT STATUS| when it is called without a file
share/man/ru/man6/stavorin-help.6|ОБЗОР|stavorin-help [--over=wxh+x+y] файл [n]|КОД ЗАВЕРШЕНИЯ|, когда программа вызвана без файла
TABLE

# Likewise the game's page, for an argument the game does not know.
usage=$(QT_QPA_PLATFORM=offscreen ASAN_OPTIONS=${ASAN_OPTIONS:+$ASAN_OPTIONS:}detect_leaks=0 \
    timeout 20 bin/stavorin --no-such-option 2>&1 >/dev/null)
status=$?
[[ $usage == *"usage: stavorin [--xdg-data] [--review FILE | FILE]"* ]] ||
    fail "stavorin called with an unknown argument says: $usage"
while IFS='|' read -r page synopsis_heading call status_heading wrong_call; do
    synopsis=$(section_of "$page" "$synopsis_heading" | sed -n 2p | xargs)
    [[ $synopsis == "$call" ]] || fail "$page gives the game's call as '$synopsis'"
    section_of "$page" "$status_heading" | grep -q "$status$wrong_call" ||
        fail "the game ends with status $status when called wrongly; $page says otherwise"
done <<'TABLE'
share/man/man6/stavorin.6|SYNOPSIS|stavorin [--xdg-data] [--review] [file]|EXIT STATUS| when it is called with an argument it does not know
share/man/ru/man6/stavorin.6|ОБЗОР|stavorin [--xdg-data] [--review] [файл]|КОД ЗАВЕРШЕНИЯ|, когда программа вызвана с аргументом, которого она не знает
TABLE

# The brain's page documents every command the brain knows, and its example session is
# what the installed brain answers.
brain() {
    ASAN_OPTIONS=${ASAN_OPTIONS:+$ASAN_OPTIONS:}detect_leaks=0 timeout 10 bin/pbrain-stavorin
}
brain_pages=(share/man/man6/pbrain-stavorin.6 share/man/ru/man6/pbrain-stavorin.6)
# A command, and a line that uses it after START 16.
while read -r command line; do
    for manual in "${brain_pages[@]}"; do
        grep -qE "^\.(B|BI) $command\b" "$manual" || fail "$manual does not document $command"
    done
    reply=$(printf 'START 16\n%b\nEND\n' "$line" | brain)
    [[ $reply != *UNKNOWN* ]] || fail "the brain does not know $command: $reply"
done <<'TABLE'
START START 16
RESTART RESTART
INFO INFO winlength 6
BEGIN BEGIN
TURN TURN 3,4
BOARD BOARD\n1,2,1\n3,4,2\nDONE
TAKEBACK BOARD\n1,2,1\nDONE\nTAKEBACK 1,2
ABOUT ABOUT
END END
TABLE
for manual in "${brain_pages[@]}"; do
    example=$(sed -n '/^\.EX/,/^\.EE/p' "$manual")
    asked=$(sed -n 's/^> //p' <<<"$example")
    answered=$(sed -n 's/^< //p' <<<"$example")
    [[ -n $asked ]] || fail "$manual shows no example session"
    replies=$(brain <<<"$asked")
    [[ $replies == "$answered" ]] ||
        fail "$manual's example: the brain answers '$(words "$replies")', not '$(words "$answered")'"
done

exit "$INSTALL_FAILED"
