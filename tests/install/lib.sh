# shellcheck shell=bash disable=SC2034 # INSTALL_FAILED is read by the scripts
# Helpers for the install tests: the build installed into a fresh temporary prefix.
# Sourced by the test scripts, which are called as SCRIPT CMAKE BUILD_DIR.

set -u
INSTALL_FAILED=0

fail() {
    echo "FAIL: $*" >&2
    INSTALL_FAILED=1
}

# words TEXT: the lines of TEXT on one line, for messages.
words() {
    tr '\n' ' ' <<<"$1" | sed 's/ $//'
}

note() {
    echo "NOTE: $*" >&2
}

# install_into CMAKE BUILD_DIR: installs the build into a new folder, $PREFIX, and makes
# a scratch folder $SCRATCH beside it; install_cleanup removes both (at exit, unless the
# script sets its own trap). Ends the test when the install itself fails.
install_into() {
    local cmake=$1 build=$2 log
    INSTALL_ROOT=$(mktemp -d)
    PREFIX=$INSTALL_ROOT/prefix
    SCRATCH=$INSTALL_ROOT/scratch
    mkdir "$SCRATCH" "$INSTALL_ROOT/tmp"
    export TMPDIR=$INSTALL_ROOT/tmp
    trap install_cleanup EXIT
    if ! log=$("$cmake" --install "$build" --prefix "$PREFIX" 2>&1); then
        echo "$log" >&2
        fail "cmake --install into $PREFIX failed"
        exit 1
    fi
}

install_cleanup() {
    [[ -n ${INSTALL_ROOT:-} ]] && rm -rf "$INSTALL_ROOT"
}
