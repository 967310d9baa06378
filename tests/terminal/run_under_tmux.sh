#!/usr/bin/env bash
# Runs terminal_check in 80x25 tmux panes, once as a 256-colour and once as an 8-colour
# terminal, and checks what a person would see and what is left behind: the text, colours,
# blink and half blocks of the regions and the cursor; a typed word with Backspace and Escape;
# cursor and function keys and pasted text that do nothing; a terminal too small and then
# large enough again; Ctrl-Z and back, with Ctrl-S still a key and no stop; a wait for a key that uses no processor time; and every
# way out (E, Ctrl-C, Ctrl-\, SIGTERM, the terminal closed) with its exit status, the
# terminal's modes as they were before, and no process left behind.
#
# usage: run_under_tmux.sh path/to/terminal_check
set -euo pipefail

here=$(dirname "$(realpath "${BASH_SOURCE[0]}")")
# shellcheck source-path=SCRIPTDIR/.. source=tmux_harness.sh
source "$here/../tmux_harness.sh" terminal

program=$(realpath "$1")
record=$work/record

scenario=
screen() { tmx capture-pane -p -t check; }

fail() {
    echo "FAIL ($scenario): $1" >&2
    echo "--- the terminal's modes: $(terminal_flags 2>/dev/null)" >&2
    echo "--- the screen:" >&2
    screen >&2 || true
    exit 1
}
prompt_is_empty() { [[ $(screen | tail -1) == "  Type a word ...." ]]; }
wait_for_record() { wait_until "the record $1" test -s "$record/$1"; }

# The fields of /proc/PID/stat after the command name (which may hold blanks): state, parent,
# process group, session, ...; user and system time are the 12th and 13th.
process_fields() {
    local stat
    read -r stat 2>/dev/null <"/proc/$1/stat" || return 1
    echo "${stat##*) }"
}

# The processes of the pane's session (tmux makes the pane's shell a session leader), with the
# command name of each.
session_processes() {
    local path stat fields
    for path in /proc/[0-9]*; do
        read -r stat 2>/dev/null <"$path/stat" || continue
        read -ra fields <<<"${stat##*) }"
        if [[ ${fields[3]} == "$pane_session" ]]; then
            echo "${path#/proc/} $(cat "$path/comm" 2>/dev/null)"
        fi
    done
    return 0
}
session_is_gone() { [[ -z $(session_processes) ]]; }

# Pastes $1 into the pane as a terminal does where the program asked for pastes to be bracketed.
paste_text() {
    tmx set-buffer -b pasted -- "$1"
    tmx paste-buffer -p -d -b pasted -t check
}

# Modes and cursor keys of the terminal as tmux sees them: alternate screen, cursor visible,
# cursor-key mode, keypad mode.
terminal_flags() {
    tmx display-message -p -t check '#{alternate_on}#{cursor_flag}#{keypad_cursor_flag}#{keypad_flag}'
}

# The SGR parameters in force at the start of screen row $1, sorted, and the row's text: the
# form of the .rows fixtures.
styled_row() {
    local row=$1 line parameters=() some
    local leading_sgr=$'^\e\\[([0-9;]*)m(.*)$'
    line=$(tmx capture-pane -p -e -t check -S $((row - 1)) -E $((row - 1)))
    while [[ $line =~ $leading_sgr ]]; do
        IFS=';' read -ra some <<<"${BASH_REMATCH[1]}"
        parameters+=("${some[@]}")
        line=${BASH_REMATCH[2]}
    done
    local sgr
    sgr=$(printf '%s\n' "${parameters[@]}" | { grep -vxE '0?' || true; } | sort -un |
        paste -sd, -)
    printf '%s|%s|%s\n' "$row" "$sgr" "$line"
}

# Compares the rows a fixture lists with the screen, until they match or the bound of
# wait_until has passed: tmux may still be drawing what the program sent.
check_rows() {
    local fixture=$1 expected actual
    expected=$(grep -v '^#' "$fixture")
    for _ in $(seq 2400); do
        actual=$(while IFS='|' read -r row _; do styled_row "$row"; done <<<"$expected")
        [[ $actual == "$expected" ]] && return 0
        sleep 0.05
    done
    diff -u <(echo "$expected") <(echo "$actual") >&2 || true
    fail "the screen differs from $(basename "$fixture")"
}

# Starts terminal_check in a fresh server's pane for TERM $1 and waits for its first screen.
# $2 names the scenario; $3 is tmux's alternate-screen option; $4 says whether the pane's shell
# has job control.
start() {
    term=$1
    scenario="$term, $2"
    tmx kill-server 2>/dev/null || true
    rm -rf "$record"
    mkdir "$record"
    tmx start-server \; set-option -s escape-time 0 \; \
        set-option -g -w alternate-screen "$3" \; \
        new-session -d -s check -x 80 -y 25 \
        "env -u LC_ALL -u LC_CTYPE -u LINES -u COLUMNS LANG=C.UTF-8 TERM=$term \
         sh '$here/pane.sh' '$record' $4 '$program'"
    pane_session=$(tmx display-message -p -t check '#{pane_pid}')
    tmx send-keys -t check Enter  # the pane's shell starts the program
    wait_for "  Press T or E ...."
    program_pid=$(session_processes | awk '$2 == "terminal_check" { print $1 }')
    [[ -n $program_pid ]] || fail "terminal_check is not running"
}

# Waits for the program's exit status and checks it, and that the pane's shell found the
# terminal's modes as they were before the program started.
expect_exit() {
    local status=$1
    wait_for_record status
    [[ $(cat "$record/status") == "$status" ]] ||
        fail "exit status $(cat "$record/status"), not $status"
    cmp -s "$record/modes.before" "$record/modes.after" ||
        fail "the terminal modes were not restored: $(cat "$record/modes.after")"
}

# Closes the terminal and waits until every process of its session has ended.
close_terminal() {
    tmx kill-server
    wait_until "the pane's processes to end" session_is_gone
}

processor_ticks() {
    local fields
    read -ra fields <<<"$(process_fields "$program_pid")"
    echo "${fields[0]} $((fields[11] + fields[12]))"  # state, user + system time
}
program_is_asleep() { [[ $(processor_ticks) == S* ]]; }

# How often the program has gone to sleep: once more each time it has taken what came in.
times_asleep() {
    awk '$1 == "voluntary_ctxt_switches:" { print $2 }' "/proc/$program_pid/status"
}
# Sends keys and waits until the program has read them and waits again: for keys that show
# nothing.
send_unseen_keys() {
    wait_until "the program to wait for a key" program_is_asleep
    local before
    before=$(times_asleep)
    tmx send-keys -t check "$@"
    wait_until "the program to read $*" eval '(($(times_asleep) > before)) && program_is_asleep'
}

screen_is_blank() { [[ -z $(screen | tr -d ' \n') ]]; }
# Alternate screen off, cursor visible, cursor and keypad keys in their normal mode.
terminal_is_given_back() { [[ $(terminal_flags) == 0100 ]]; }

for term in xterm-256color xterm; do
    rows=$here/$term.rows

    start "$term" "the screen, keys and E" off no-job-control
    check_rows "$rows"
    [[ $(tmx display-message -p -t check '#{cursor_x},#{cursor_y}') == 22,24 ]] ||
        fail "the cursor is not after the key line's prompt"
    wait_until "the program to wait for a key" program_is_asleep
    before=$(processor_ticks)
    sleep 1  # the time over which the waiting program must use no processor time
    [[ $(processor_ticks) == "$before" ]] ||
        fail "the wait for a key is not asleep: $before, then $(processor_ticks)"

    # Keys without a character and pasted text change nothing; T shows that they have been
    # read.
    rows_before=$(screen | sed -n 1,24p)
    tmx send-keys -t check Up Down Left Right Home End PageUp PageDown IC DC F1 F5 F12 M-x
    paste_text "Te"
    tmx send-keys -t check T
    wait_for "  Type a word ...."
    [[ $(screen | sed -n 1,24p) == "$rows_before" ]] || fail "a key without a character acted"

    tmx send-keys -t check -l 123
    wait_for "  Type a word ....   123"
    tmx send-keys -t check Escape
    wait_until "Escape to clear the line" prompt_is_empty
    # Home and End come as sequences that the terminal's description does not name.
    tmx send-keys -t check Up F5 Home End M-x
    tmx send-keys -t check -l 14.27
    paste_text $'99\r'
    tmx send-keys -t check BSpace 5 Enter
    wait_for "  Press T or E ...."
    [[ $(screen | sed -n 2p) == "  Typed word           14.25" ]] ||
        fail "the typed word is not in its field"

    tmx send-keys -t check e
    expect_exit 0
    wait_until "the program's text to be cleared" screen_is_blank
    wait_until "the terminal to be given back" terminal_is_given_back
    close_terminal

    start "$term" "a small terminal, Ctrl-Z and Ctrl-C" on job-control
    tmx resize-window -t check -x 80 -y 24
    wait_for "VOLKRA needs 80 x 25 characters;"
    wait_for "this terminal has 80 x 24."
    send_unseen_keys T  # ignored while the terminal is too small
    tmx resize-window -t check -x 80 -y 25
    wait_for "  VOLKRA terminal check"
    check_rows "$rows"

    tmx send-keys -t check C-z
    wait_for_record modes.stopped
    cmp -s "$record/modes.before" "$record/modes.stopped" ||
        fail "the terminal modes were not restored for Ctrl-Z"
    wait_until "the terminal to be given back when stopped" terminal_is_given_back
    tmx send-keys -t check Enter  # the pane's shell continues the program
    wait_for "  VOLKRA terminal check"
    check_rows "$rows"
    # Ctrl-S is a key, not a stop of the output, also after the program has been continued.
    tmx send-keys -t check C-s T
    wait_for "  Type a word ...."
    tmx send-keys -t check Enter
    wait_for "  Press T or E ...."

    tmx send-keys -t check C-c
    expect_exit 130
    wait_until "the terminal to be given back" terminal_is_given_back
    close_terminal

    start "$term" "Ctrl-\\" on no-job-control
    tmx send-keys -t check 'C-\'
    expect_exit 131
    close_terminal

    start "$term" "SIGTERM" on no-job-control
    kill -TERM "$program_pid"
    expect_exit 143
    close_terminal

    start "$term" "the terminal closed" on no-job-control
    close_terminal
    [[ $(cat "$record/status" 2>/dev/null) == 129 ]] ||
        fail "exit status $(cat "$record/status" 2>/dev/null), not 129"
done
echo "PASS"
