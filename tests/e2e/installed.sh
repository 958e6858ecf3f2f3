#!/usr/bin/env bash
# Runs one end-to-end script on the installed game: the build installed into a fresh
# temporary prefix, the script given that prefix's stavorin.
# Usage: installed.sh CMAKE BUILD_DIR SCRIPT WATCH_REGION
here=$(dirname "$0")
source "$here/../install/lib.sh"
install_into "$1" "$2"
script=$3
E2E_NAME="installed-$(basename "$script" .sh)"
export E2E_NAME
bash "$script" "$PREFIX/bin/stavorin" "$4"
