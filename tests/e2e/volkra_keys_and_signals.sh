#!/usr/bin/env bash
# Runs volkra in an 80x25 tmux pane and sends it what a careless or hostile user might: bytes
# that are no UTF-8 before command keys and before a paste, Ctrl-S and Ctrl-Q, and SIGTERM and
# SIGINT while thousands of slow keys are queued. Each byte that is no UTF-8 costs one key and
# nothing more, Ctrl-S and Ctrl-Q are keys that do nothing, a signal ends the program before the
# next queued key with its usual status, and the terminal's modes are always as they were before.
#
# usage: volkra_keys_and_signals.sh path/to/volkra
set -euo pipefail

# shellcheck source-path=SCRIPTDIR/.. source=tmux_harness.sh
source "$(dirname "$(realpath "${BASH_SOURCE[0]}")")/../tmux_harness.sh" keys

volkra=$(realpath "$1")
queued_keys=5000

# The pane records the program's process id, the terminal's modes around it (with flow control
# on, as a terminal has it by default) and its exit status; then it counts the keys that the
# program left unread, until the terminal has sent nothing for a second.
cat >"$work/pane.sh" <<PANE
stty ixon
stty -a >"$work/modes.before"
sh -c 'echo \$\$ >"$work/pid"; exec "$volkra"'
status=\$?
stty -a >"$work/modes.after"
echo \$status >"$work/status"
stty -icanon -echo min 0 time 10
wc -c >"$work/unread"
read -r _
PANE

scenario=
screen() { tmx capture-pane -p -t keys; }

fail() {
    echo "FAIL ($scenario): $1" >&2
    echo "--- the screen:" >&2
    screen >&2 || true
    exit 1
}

# The "A" field of the input data panel.
working_a() { screen | sed -n 5p | cut -c 26-34; }
a_reads() { [[ $(working_a) == "$1" ]]; }
wait_for_a() { wait_until "\"A\" to read $1" a_reads "$1"; }
is_running() { [[ ! -s $work/status ]]; }

# A fresh server whose pane runs volkra; the nine values are typed on one line, F first.
start() {
    scenario=$1
    rm -f "$work"/{pid,status,unread,modes.*}
    tmx start-server \; set-option -g escape-time 0 \; set-option -g -w alternate-screen off \; \
        new-session -d -s keys -x 80 -y 25 "env LANG=C.UTF-8 TERM=xterm-256color sh $work/pane.sh"
    wait_for "I(nput program data now), M(ore notes) or E(xit program)"
    tmx send-keys -t keys I
    wait_for "Enter operating frequency, Mega-hertz"
    tmx send-keys -t keys -l "$2 50 20 30 1.5 200 1500 1000 100"
    tmx send-keys -t keys Enter
    wait_for "Hit F,I,R,X,A,Q,C,M,W to change data."
}

# Ends the server and waits until it is gone, so that the next one does not meet it on its way
# out.
close_terminal() {
    local server_pid
    server_pid=$(tmx display-message -p '#{pid}')
    tmx kill-server
    wait_until "the tmux server to end" eval "[[ ! -e /proc/$server_pid ]]"
}

expect_exit() {
    wait_until "the program to end" test -s "$work/status"
    [[ $(cat "$work/status") == "$1" ]] || fail "exit status $(cat "$work/status"), not $1"
    grep -E '(^| )ixon( |$)' "$work/modes.before" >/dev/null ||
        fail "the terminal had no flow control to give back"
    cmp -s "$work/modes.before" "$work/modes.after" ||
        fail "the terminal modes were not restored: $(diff "$work/modes.before" "$work/modes.after")"
}

start "bytes that are no UTF-8, a paste, Ctrl-S and Ctrl-Q" 7
wait_for_a "    1.500"
tmx send-keys -t keys -H ff 32 32 32 32  # one byte that begins no character, four nudges
wait_for_a "    1.512"
tmx send-keys -t keys -H e9 32  # é in Latin-1
wait_for_a "    1.515"
tmx send-keys -t keys -H c3 32  # a character cut short
wait_for_a "    1.518"

# A paste that holds the exit key, right after a stray byte, does nothing; the keys after it
# show that it has been read.
screen_before=$(screen)
tmx set-buffer -b pasted -- "$(printf 'z%.0s' {1..137})e"
tmx send-keys -t keys -H ff
tmx paste-buffer -p -d -b pasted -t keys
tmx send-keys -t keys 2
wait_for_a "    1.521"
tmx send-keys -t keys 1
wait_for_a "    1.518"
is_running || fail "the pasted e ended the program"
[[ $(screen) == "$screen_before" ]] || fail "the paste changed the screen"

# Ctrl-S would stop all output until Ctrl-Q if flow control were on.
tmx send-keys -t keys C-s 2
wait_for_a "    1.521"
tmx send-keys -t keys C-q 2
wait_for_a "    1.524"
tmx send-keys -t keys E
expect_exit 0
close_terminal

# About 2 ms of work a key at F 1e-100: the queue would take seconds to work off.
for signal in TERM:143 INT:130; do
    start "SIG${signal%:*} with $queued_keys slow keys queued" 1e-100
    tmx send-keys -t keys -l "$(printf '2%.0s' $(seq "$queued_keys"))"
    kill "-${signal%:*}" "$(cat "$work/pid")"
    expect_exit "${signal#*:}"
    wait_until "the unread keys to be counted" test -s "$work/unread"
    unread=$(cat "$work/unread")
    ((unread > queued_keys / 2)) ||
        fail "the program read $((queued_keys - unread)) of the queued keys before it ended"
    close_terminal
done
echo "PASS"
