#!/usr/bin/env bash
# Runs volkra in an 80x25 tmux pane and uses it as a person would: the title page, I, the nine
# values of the full example, the results screen (compared row by row with a fixture), a power
# too wide for its field and back, one nudge, B back to the title page and E. Then the exit
# status must be 0 and the terminal's modes as they were before the program started, on a
# blank screen.
#
# usage: volkra_end_to_end.sh path/to/volkra path/to/full_example.screen
set -euo pipefail

# shellcheck source-path=SCRIPTDIR/.. source=tmux_harness.sh
source "$(dirname "$(realpath "${BASH_SOURCE[0]}")")/../tmux_harness.sh" e2e

volkra=$(realpath "$1")
expected_screen=$2

# The pane records the terminal modes around the program and its exit status, then waits so
# that the screen it left can still be read.
cat >"$work/pane.sh" <<PANE
stty -g >"$work/modes.before"
"$volkra"
status=\$?
stty -g >"$work/modes.after"
echo \$status >"$work/status"
read -r _
PANE

screen() { tmx capture-pane -p -t e2e; }

fail() {
    echo "FAIL: $1" >&2
    echo "--- the screen:" >&2
    screen >&2 || true
    exit 1
}

# escape-time 0 before the pane starts, so that no key waits for an escape sequence.
# The alternate screen is off so that the blank screen the program leaves can be seen.
tmx start-server \; set-option -g escape-time 0 \; set-option -g -w alternate-screen off \; \
    new-session -d -s e2e -x 80 -y 25 "env LANG=C.UTF-8 TERM=xterm-256color sh $work/pane.sh"

wait_for "I(nput program data now), M(ore notes) or E(xit program)"
screen | grep -F "▌" >/dev/null || fail "the network drawing lacks its half blocks"

tmx send-keys -t e2e I
prompts=(
    "Enter operating frequency, Mega-hertz"
    "Enter the required network input resistance, ohms"
    "Enter resistive component of load impedance, ohms"
    "Enter +/- reactive component of load impedance, ohms"
    "Enter value of arbitrary parameter \"A\""
    "Enter coil Q"
    "Enter Q of capacitors C1 and C2"
    "Enter maximum capacitor settings, picofarads"
    "Enter RF power input to the network, watts"
)
values=(7 50 20 30 1.5 200 1500 1000 100)
for i in "${!prompts[@]}"; do
    wait_for "${prompts[$i]}"
    tmx send-keys -t e2e -l "${values[$i]}"
    tmx send-keys -t e2e Enter
done

wait_for "Hit F,I,R,X,A,Q,C,M,W to change data."
if ! diff -u "$expected_screen" <(screen) >"$work/diff"; then
    cat "$work/diff" >&2
    fail "the results screen differs from $expected_screen"
fi

# A power too large for its field, and back: its 26-character exponent form runs from the end
# of row 4 into row 5, and the power fields grow as wide; once it is 100 again the terminal
# shows the standard screen again, nothing of the wide values left.
same_as_expected() { diff -u "$expected_screen" <(screen) >"$work/diff"; }
for power in 1e300 100; do
    tmx send-keys -t e2e W
    wait_for "Enter RF power input to the network, watts"
    tmx send-keys -t e2e -l "$power"
    tmx send-keys -t e2e Enter
    wait_for "Hit F,I,R,X,A,Q,C,M,W to change data."
    [[ $power == 100 ]] || wait_for "00000005E+0300y parameter"
done
wait_until "the standard screen after the wide power" same_as_expected

# Key 8: coil Q up by 1 %, and every result recomputed at once. The wait is for the lower of
# the two rows, which the terminal is sent after the upper one.
tmx send-keys -t e2e 8
wait_for "Dissipation in coil      2.7"
screen | grep -F "Q. Q of coil ..............      202" >/dev/null || fail "the nudge was not echoed"

tmx send-keys -t e2e B
wait_for "Program name: VOLKRA.exe"
tmx send-keys -t e2e E
wait_until "the program to end" test -s "$work/status"

[[ $(cat "$work/status") == 0 ]] || fail "exit status $(cat "$work/status"), not 0"
cmp -s "$work/modes.before" "$work/modes.after" || fail "the terminal modes were not restored"
[[ -z $(screen | tr -d ' \n') ]] || fail "the program left text on the screen"
echo "PASS"
