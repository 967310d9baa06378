# shellcheck shell=bash
# What the tests that drive a program in tmux panes share: the check that tmux is there, a
# private tmux server and a work folder that are both gone when the test ends, and polling of
# what the pane shows.
#
# usage, first thing in a script under set -euo pipefail:
#   source path/to/tmux_harness.sh NAME
# The server is named volkra-NAME-PID, the work folder is $work. Before it polls, the script
# defines screen (prints the text of the pane it watches) and fail MESSAGE (reports what went
# wrong and exits 1).

# Without tmux the test cannot run: a skip on a developer's machine, a failure in CI, which
# must run it.
if ! command -v tmux >/dev/null; then
    if [[ ${CI:-} == true ]]; then
        echo "FAIL: tmux is missing, and CI needs this test" >&2
        exit 1
    fi
    echo "SKIP: tmux is missing"
    exit 77
fi

unset TMUX  # the private server is the same whether or not the test runs inside tmux
server=volkra-$1-$$
work=$(mktemp -d)

# The private server reads no configuration file, so that no user's settings change the test.
tmx() { tmux -L "$server" -f /dev/null "$@"; }

tmux_harness_cleanup() {
    tmx kill-server 2>/dev/null || true
    rm -f "${TMUX_TMPDIR:-/tmp}/tmux-$(id -u)/$server"  # the server's socket outlives it
    rm -rf "$work"
}
trap tmux_harness_cleanup EXIT

# Polls until the command succeeds; the bound, two minutes of polls, only guards against a
# hang, and holds a loaded machine many times over.
wait_until() {
    local what=$1
    shift
    for _ in $(seq 2400); do
        if "$@"; then
            return 0
        fi
        sleep 0.05
    done
    fail "waited in vain for $what"
}
# grep reads the whole screen (no -q), so that tmux never writes into a closed pipe.
screen_shows() { screen | grep -F -- "$1" >/dev/null; }
wait_for() { wait_until "\"$1\"" screen_shows "$1"; }
