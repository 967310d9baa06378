#!/bin/sh
# The shell of a tmux pane in the terminal test. It waits for Enter, runs the program, records
# the terminal's modes before, while stopped and after, and how the program ended, and keeps the
# pane open until the test closes it.
#
# usage: pane.sh record-folder job-control|no-job-control program
#
# With job control the program runs as an interactive shell runs a job: its own process group in
# the foreground, so that Ctrl-Z stops it; the shell continues it on Enter. Without, the shell
# can still record the end of a program whose terminal was closed, which a job-control shell
# cannot, as it fails to take the terminal back.
record=$1
[ "$2" = job-control ] && set -m
shift 2
# The shell outlives the program's end to record it: Ctrl-\ and a hang-up reach the shell as
# well, and after a program that Ctrl-C ended, the shell would end itself the same way.
trap : HUP INT QUIT
ulimit -c 0  # Ctrl-\ ends the program with a core dump where that is allowed

read -r _
stty -g >"$record/modes.before"
"$@"
status=$?
while [ "$status" -eq 148 ]; do  # 128 + SIGTSTP: stopped
    stty -g >"$record/modes.stopped"
    read -r _
    fg >/dev/null
    status=$?
done
stty -g >"$record/modes.after" 2>/dev/null
echo "$status" >"$record/status"
read -r _
