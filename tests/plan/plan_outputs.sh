#!/usr/bin/env bash
# The outputs of volkra-plan as a person's files would meet them: a link's target written and
# the link kept, a pipe written in place, a file named twice or an input named as an output
# refused, a read-only file judged as the shell judges it, its mode and owner kept, an output
# that cannot be made told before any design with every other file left as it was, a signal
# or a broken pipe removing the temporary files, a summary that cannot be written replacing no
# file, the renames done together, and memory, threads or file size running short ending in
# one line, never a crash. Everything happens in a folder of its own.
#
# usage: plan_outputs.sh path/to/volkra-plan
set -euo pipefail

plan=$1
umask 022  # the modes of the folders made here, which another user's runs meet, whatever CI's
work=$(mktemp -d)
chmod 0755 "$work"  # for another user to reach the folders made in it
trap 'chattr -ai "$work/marked" "$work/fixed.csv" 2>/dev/null; rm -rf "$work"' EXIT
cd "$work"

failures=0
fail() {
    echo "FAIL: $*" >&2
    failures=$((failures + 1))
}
temporaries() {  # the temporary files of the outputs left in folder $1
    find "$1" -maxdepth 1 -name '.*.volkra-*' | wc -l
}

small=(--band 40m --points 2 --swr 2:3 --a 1.5 --cmax 1000)
# A plan of ten million tuner-mode points, which would take far longer than the test is given:
# what is refused with it is refused before the design (the timeout around such a run stops
# one that is not, a guard against a hang, far longer than any refusal takes).
long=(--grid 1:1000:1000,-1000:1000:1000 --band 40m --points 10 --tuner 10:500,10:500,0.5:30)
# Ten thousand loads at one frequency: a CSV of some 6 MB and a picture of some 450 kB.
ten_thousand=(--grid 1:1000:100,-1000:1000:100 --freq 7)
"$plan" "${small[@]}" --csv expected.csv >/dev/null

# --- Links and pipes ------------------------------------------------------------------------

echo old >real.csv
ln -s real.csv link.csv
mkdir runs && ln -s ../link.csv runs/up.csv
"$plan" "${small[@]}" --csv runs/up.csv >/dev/null
[ -L link.csv ] && [ -L runs/up.csv ] || fail "a link was replaced"
cmp -s real.csv expected.csv || fail "the link's target does not hold the CSV"

ln -s new.csv dangling.csv
"$plan" "${small[@]}" --csv dangling.csv >/dev/null
[ -L dangling.csv ] && cmp -s new.csv expected.csv || fail "a link to a new file"

# A link to a pipe, as /dev/stdout is a link to standard output: written through, in place.
mkfifo pipe
ln -s pipe pipe_link.csv
cat pipe >from_pipe.csv &
"$plan" "${small[@]}" --csv pipe_link.csv >/dev/null
wait $!
[ -L pipe_link.csv ] && [ -p pipe ] || fail "the pipe or its link was replaced"
cmp -s from_pipe.csv expected.csv || fail "the pipe did not carry the CSV"

# --- One file named twice -------------------------------------------------------------------

echo keep >keep.csv
ln -s keep.csv link_to_keep.csv
printf '# MHz S RI\n7.1 0.1 0\n' >in.s1p
cp in.s1p in.copy
ln -s in.s1p in_link.s1p
# Each case: the words, then the one line the refusal says.
cases=(
    "--csv same.out --svg same.out|--svg: 'same.out' is also written by --csv; give another name"
    "--csv same.out --svg ./same.out|--svg: './same.out' is also written by --csv; give another name"
    "--csv keep.csv --svg link_to_keep.csv|--svg: 'link_to_keep.csv' is also written by --csv; give another name"
    "--s1p in.s1p --csv in.s1p|--csv: 'in.s1p' is read by --s1p; give another name"
    "--s1p in_link.s1p --svg ./in.s1p|--svg: './in.s1p' is read by --s1p; give another name"
)
for case in "${cases[@]}"; do
    words=${case%%|*}
    expected="volkra-plan: ${case#*|}"
    status=0
    # shellcheck disable=SC2086 # the words are split on purpose
    "$plan" --band 40m --load 50,0 $words >stdout 2>stderr || status=$?
    [ "$status" -eq 2 ] || fail "$words: exit status $status, not 2"
    [ "$(cat stderr)" = "$expected" ] || fail "$words: said '$(cat stderr)'"
    [ ! -s stdout ] || fail "$words: wrote to standard output"
    [ ! -e same.out ] || fail "$words: made same.out"
done
[ "$(cat keep.csv)" = keep ] || fail "keep.csv changed"
cmp -s in.s1p in.copy || fail "the measurement was overwritten"

# --- Who may replace what -------------------------------------------------------------------

# A file of another user, read-only: root may replace it, as the shell's `>` may write it, and
# it stays the other user's with its mode.
echo old >locked.csv
chmod 0444 locked.csv
if [ "$(id -u)" -eq 0 ]; then
    chown 65534:65534 locked.csv
    "$plan" "${small[@]}" --csv locked.csv >/dev/null || fail "root could not replace a 0444 file"
    cmp -s locked.csv expected.csv || fail "the 0444 file was not replaced"
    [ "$(stat -c '%a %u %g' locked.csv)" = "444 65534 65534" ] ||
        fail "the replaced file is $(stat -c '%a %u %g' locked.csv), not 444 65534 65534"
fi
# Anyone else is refused it, as the shell would refuse it.
as_nobody=()
if [ "$(id -u)" -eq 0 ] && command -v setpriv >/dev/null; then
    as_nobody=(setpriv --reuid=65534 --regid=65534 --clear-groups)
fi
mkdir shared && chmod 0777 shared
echo old >shared/locked.csv
chmod 0444 shared/locked.csv
if [ ${#as_nobody[@]} -gt 0 ] && "${as_nobody[@]}" "$plan" --version >/dev/null 2>&1; then
    status=0
    "${as_nobody[@]}" "$plan" "${small[@]}" --csv shared/locked.csv >stdout 2>stderr || status=$?
    [ "$status" -eq 1 ] || fail "a file the user may not write: exit status $status, not 1"
    [ "$(cat stderr)" = "volkra-plan: cannot write shared/locked.csv: Permission denied" ] ||
        fail "a file the user may not write: said '$(cat stderr)'"
    [ "$(cat shared/locked.csv)" = old ] || fail "a file the user may not write was replaced"
    [ "$(temporaries shared)" -eq 0 ] || fail "a refused output left a temporary file"
elif [ "$(id -u)" -ne 0 ]; then
    status=0
    "$plan" "${small[@]}" --csv shared/locked.csv >stdout 2>stderr || status=$?
    [ "$status" -eq 1 ] && [ "$(cat shared/locked.csv)" = old ] ||
        fail "a file the user may not write: exit status $status, $(cat shared/locked.csv)"
else
    echo "skipped: no setpriv to run as another user, or that user cannot run $plan"
fi

# Another user's file in a shared folder (sticky, as /tmp is), which the user may write but not
# rename over: refused before the design, naming it, and no other output replaced either.
mkdir sticky mine && chmod 1777 sticky && echo old >sticky/s.svg && chmod 0666 sticky/s.svg
echo keep >mine/keep.csv
# A writable file in a folder the user may not write: the message names the folder.
mkdir readonly && echo old >readonly/f.csv
if [ ${#as_nobody[@]} -gt 0 ] && "${as_nobody[@]}" "$plan" --version >/dev/null 2>&1; then
    chown -R 65534:65534 mine readonly/f.csv
    cases=(
        "--csv mine/keep.csv --svg sticky/s.svg|cannot write sticky/s.svg: Operation not permitted"
        "--csv readonly/f.csv|cannot write readonly/f.csv: cannot make a file in the folder readonly: Permission denied"
    )
    for case in "${cases[@]}"; do
        words=${case%%|*}
        status=0
        # shellcheck disable=SC2086 # the words are split on purpose
        timeout 300 "${as_nobody[@]}" "$plan" "${long[@]}" $words >stdout 2>stderr || status=$?
        [ "$status" -eq 1 ] || fail "$words: exit status $status, not 1"
        [ "$(cat stderr)" = "volkra-plan: ${case#*|}" ] || fail "$words: said '$(cat stderr)'"
    done
    [ "$(cat mine/keep.csv)" = keep ] || fail "another user's file: mine/keep.csv was replaced"
    [ "$(cat sticky/s.svg)" = old ] && [ "$(cat readonly/f.csv)" = old ] ||
        fail "a file that could not be renamed over changed"
    [ "$(temporaries mine)" -eq 0 ] && [ "$(temporaries sticky)" -eq 0 ] ||
        fail "a refused output left a temporary file"
fi

# A file or a folder marked immutable or append-only (chattr +i, +a), which no one may rename
# over or remove a name from, root included: refused before the design, no temporary left.
mkdir marked && echo old >marked/kept.csv && echo old >fixed.csv
if chattr +a marked 2>/dev/null && chattr +i fixed.csv 2>/dev/null; then
    for target in marked/kept.csv marked/new.csv fixed.csv; do
        status=0
        timeout 300 "$plan" "${long[@]}" --csv "$target" >stdout 2>stderr || status=$?
        [ "$status" -eq 1 ] &&
            [ "$(cat stderr)" = "volkra-plan: cannot write $target: Operation not permitted" ] ||
            fail "$target, marked: exit status $status, said '$(cat stderr)'"
    done
    [ "$(ls -A marked)" = kept.csv ] && [ "$(cat marked/kept.csv)" = old ] ||
        fail "an append-only folder changed: $(ls -A marked)"
    chattr -a marked
    chattr -i fixed.csv
    [ "$(cat fixed.csv)" = old ] || fail "an immutable file changed"
else
    echo "skipped: no chattr marks on this file system"
fi

# --- Standard output and standard error -----------------------------------------------------

# The summary is written before any file is replaced: standard output full or closed replaces
# nothing (status 1, one line), its reader gone (`| head`) neither, quietly, with SIGPIPE's
# status.
medium=(--grid 1:1000:100,-1000:1000:100 --freq 7)
echo keep >keep.svg
# A pipe whose reader has gone: the fifo opened both ways, then for writing, then its reading
# end closed.
mkfifo gone
exec 4<>gone 5>gone 4<&-
for stdout in /dev/full closed pipe; do
    status=0
    case $stdout in
        /dev/full) "$plan" "${medium[@]}" --csv keep.csv --svg keep.svg >/dev/full 2>stderr ||
            status=$? ;;
        closed) "$plan" "${medium[@]}" --csv keep.csv --svg keep.svg >&- 2>stderr || status=$? ;;
        pipe) "$plan" "${medium[@]}" --csv keep.csv --svg keep.svg >&5 2>stderr || status=$? ;;
    esac
    expected=("volkra-plan: cannot write standard output: No space left on device" 1)
    [ "$stdout" != closed ] ||
        expected=("volkra-plan: cannot write standard output: Bad file descriptor" 1)
    [ "$stdout" != pipe ] || expected=("" 141)
    [ "$status" -eq "${expected[1]}" ] || fail "stdout $stdout: exit status $status"
    [ "$(cat stderr)" = "${expected[0]}" ] || fail "stdout $stdout: said '$(cat stderr)'"
    [ "$(cat keep.csv)" = keep ] && [ "$(cat keep.svg)" = keep ] ||
        fail "stdout $stdout: a file was replaced"
    [ "$(temporaries .)" -eq 0 ] || fail "stdout $stdout: a temporary file was left"
done
# Standard error that nobody reads costs the messages, nothing else: a usage error is still 2,
# and a plan with a warning is made.
printf '7.1 0.1 0\n' >no_options.s1p
for words in "--bogus|2" "--s1p no_options.s1p --csv warned.csv|0"; do
    status=0
    # shellcheck disable=SC2086 # the words are split on purpose
    "$plan" ${words%|*} >/dev/null 2>&5 || status=$?
    [ "$status" -eq "${words#*|}" ] || fail "${words%|*}, stderr unread: exit status $status"
done
[ -s warned.csv ] || fail "stderr unread: the CSV was not made"
exec 5>&-

# A file larger than `ulimit -f` allows: told as that file's error, the old file kept.
status=0
(ulimit -f 100 && exec "$plan" "${medium[@]}" --csv keep.csv) >/dev/null 2>stderr || status=$?
[ "$status" -eq 1 ] || fail "ulimit -f: exit status $status, not 1"
[ "$(cat stderr)" = "volkra-plan: cannot write keep.csv: File too large" ] ||
    fail "ulimit -f: said '$(cat stderr)'"
[ "$(cat keep.csv)" = keep ] || fail "ulimit -f: keep.csv changed"
[ "$(temporaries .)" -eq 0 ] || fail "ulimit -f: a temporary file was left"

# Every file through to the disk and the summary written before the first rename, the renames
# together with every signal held back, the folders' fsyncs after the last: only SIGKILL can
# come between two renames, and no wait on the disk gives it time to.
# strace is one of the test tools CI installs, so there its absence fails; a kernel that lets
# no process trace another (a container without ptrace) skips.
if ! command -v strace >/dev/null && [ "${CI:-}" = true ]; then
    fail "strace is missing, and CI needs it to see the order of the renames"
elif strace -o /dev/null true 2>/dev/null; then
    # A sanitizer's leak check cannot run under ptrace.
    ASAN_OPTIONS=${ASAN_OPTIONS:+$ASAN_OPTIONS:}detect_leaks=0 strace -qq -o trace -e trace=renameat,fsync,rt_sigprocmask,write \
        -e signal=none "$plan" "${small[@]}" --csv traced.csv --svg traced.svg >/dev/null
    order=$(sed -n -e 's/^write(1,.*/summary/p' -e 's/^fsync.*/fsync/p' \
        -e 's/^renameat(.*/rename/p' -e 's/^rt_sigprocmask(SIG_BLOCK, ~\[.*/hold/p' \
        -e 's/^rt_sigprocmask(SIG_SETMASK.*/free/p' trace | uniq | paste -sd ' ')
    [ "${order##*fsync summary hold rename free fsync}" = "" ] ||
        fail "the renames are not done together: $order"
else
    echo "skipped: no strace, or no tracing allowed, to see the order of the renames"
fi

# --- Outputs that cannot be made, and names of any length -----------------------------------

status=0
"$plan" "${long[@]}" --csv keep.csv --svg nodir/x.svg >stdout 2>stderr || status=$?
[ "$status" -eq 1 ] || fail "nodir/x.svg: exit status $status, not 1"
[ "$(cat stderr)" = "volkra-plan: cannot write nodir/x.svg: No such file or directory" ] ||
    fail "nodir/x.svg: said '$(cat stderr)'"
[ "$(cat keep.csv)" = keep ] || fail "nodir/x.svg: keep.csv changed"
[ "$(temporaries .)" -eq 0 ] || fail "nodir/x.svg: a temporary file was left"

# A CSV reckoned from the plan's own rows (some 650 bytes each here, not a fixed guess) that
# would not fit where it is to go is refused before the design, its name escaped; one that fits
# goes in, and a disk that fills later ends the run with status 1, the target untouched.
if unshare -m true 2>/dev/null; then
    mkdir small
    on_small_disk() {  # runs the plan with a file system of $1 kB mounted on small/
        local size=$1
        shift
        unshare -m sh -c 'mount -t tmpfs -o size="$1"k none small && shift && exec "$@"' \
            sh "$size" "$plan" "$@"
    }
    "$plan" "${ten_thousand[@]}" --csv whole.csv --svg whole.svg >/dev/null
    csv_kb=$(($(stat -c %s whole.csv) / 1024))
    status=0
    on_small_disk $((csv_kb * 2 / 3)) "${ten_thousand[@]}" --csv $'small/\e[2J.csv' \
        >/dev/null 2>stderr || status=$?
    [ "$status" -eq 1 ] || fail "a CSV too large for its disk: exit status $status"
    grep -qE '^volkra-plan: cannot write small/\\x1b\[2J\.csv: its 10000 rows need about [0-9.]+ MB, and [0-9.]+ (MB|kB) are free there$' stderr ||
        fail "a CSV too large for its disk: said '$(cat stderr)'"
    on_small_disk $((csv_kb + 200)) "${ten_thousand[@]}" --csv small/fits.csv >/dev/null ||
        fail "a CSV that fits its disk was refused"
    # The picture beside it takes the rest of the disk, which no reckoning of the CSV sees.
    status=0
    on_small_disk $((csv_kb + 8)) "${ten_thousand[@]}" --csv small/full.csv --svg small/full.svg \
        >/dev/null 2>stderr || status=$?
    [ "$status" -eq 1 ] && grep -q ': No space left on device$' stderr ||
        fail "a disk that fills: exit status $status, said '$(cat stderr)'"
else
    echo "skipped: no mount namespace for a small disk"
fi

long_name=$(printf 'n%.0s' {1..251}).csv
"$plan" "${small[@]}" --csv "$long_name" >/dev/null || fail "a name of 255 bytes"
cmp -s "$long_name" expected.csv || fail "a name of 255 bytes does not hold the CSV"
rm "$long_name"

# A pipe whose reader has gone when the picture comes: the run ends as a broken pipe ends
# it, and the CSV beside it is not renamed over keep.csv. The reader opens the pipe, which lets
# the plan's open return, and leaves without reading; the picture of ten thousand points is
# far larger than a pipe holds, so its writing meets the reader gone however late the reader
# leaves on a busy machine.
ln -s pipe broken.svg
(exec 3<pipe) &
status=0
"$plan" "${ten_thousand[@]}" --csv keep.csv --svg broken.svg >/dev/null 2>stderr || status=$?
wait
[ "$status" -eq $((128 + 13)) ] || fail "a broken pipe: exit status $status, not SIGPIPE's"
[ "$(cat keep.csv)" = keep ] || fail "a broken pipe: keep.csv was replaced"
[ "$(temporaries .)" -eq 0 ] || fail "a broken pipe: a temporary file was left"

# --- Signals --------------------------------------------------------------------------------

# Millions of rows of CSV: each signal the manual names comes once rows are being written, and
# ends the run with its own status, the old file kept and no temporary file beside it.
mkdir signalled
for signal in INT TERM HUP QUIT ALRM USR1 USR2 XCPU; do
    echo keep >signalled/big.csv
    # A command run in the background starts with SIGINT and SIGQUIT ignored, unless they are
    # set back.
    env --default-signal=INT,QUIT "$plan" "${long[@]}" --csv signalled/big.csv >/dev/null 2>&1 &
    pid=$!
    temporary=
    while kill -0 "$pid" 2>/dev/null; do
        temporary=$(find signalled -maxdepth 1 -name '.big.csv.volkra-??????' -size +1k)
        [ -z "$temporary" ] || break
        sleep 0.01
    done
    [ -n "$temporary" ] || fail "SIG$signal: no rows were written"
    kill -s "$signal" "$pid"
    status=0
    wait "$pid" 2>/dev/null || status=$?  # without the shell's word on how it ended
    [ "$status" -eq $((128 + $(kill -l "$signal"))) ] ||
        fail "SIG$signal: exit status $status, not $((128 + $(kill -l "$signal")))"
    [ "$(cat signalled/big.csv)" = keep ] || fail "SIG$signal: the old file changed"
    [ "$(temporaries signalled)" -eq 0 ] || fail "SIG$signal: the temporary file was left"
done

# --- Memory and threads running short -------------------------------------------------------

# The address space limited from too little for the run to far more than it needs: each run
# ends with its CSV whole (status 0) or one line and status 1, the old file kept, never with
# an abort. Too large a stack for every thread to get one leaves fewer threads to do the work.
limited() {  # runs the plan with `ulimit $1` and the words after it
    local limits=$1
    shift
    (eval "ulimit $limits" && exec "$plan" "$@")
}
if limited "-v 4000000" --version >/dev/null 2>&1; then
    medium=(--grid 1:1000:100,-1000:1000:1000 --freq 7)
    "$plan" "${medium[@]}" --csv medium.csv >/dev/null
    statuses=
    for limits in "-v 30000" "-v 100000" "-v 300000" "-s 1000000 -v 3000000" "-v 4000000"; do
        echo keep >limited.csv
        status=0
        limited "$limits" "${medium[@]}" --csv limited.csv >/dev/null 2>stderr || status=$?
        statuses="$statuses $status"
        case $status in
            0) cmp -s limited.csv medium.csv || fail "ulimit $limits: the CSV is not whole" ;;
            1) [ "$(cat stderr)" = "volkra-plan: not enough memory" ] ||
                   fail "ulimit $limits: said '$(cat stderr)'"
               [ "$(cat limited.csv)" = keep ] || fail "ulimit $limits: the old file changed" ;;
            *) fail "ulimit $limits: exit status $status: $(cat stderr)" ;;
        esac
        [ "$(temporaries .)" -eq 0 ] || fail "ulimit $limits: a temporary file was left"
    done
    [ "${statuses%% 0}" != "$statuses" ] && [ "${statuses# 1}" != "$statuses" ] ||
        fail "the limits gave the statuses$statuses, not 1 for the least and 0 for the most"
    # A small plan needs a few megabytes, whatever the number of cores: an address space of a
    # fifth of a gigabyte and more is enough.
    for limit in 200000 400000 800000 1500000; do
        status=0
        limited "-v $limit" "${medium[@]}" --csv limited.csv >/dev/null 2>stderr || status=$?
        [ "$status" -eq 0 ] && cmp -s limited.csv medium.csv ||
            fail "ulimit -v $limit: exit status $status: $(cat stderr)"
    done
else
    echo "skipped: a limit on memory, which this build cannot start under (a sanitizer's)"
fi

if [ "$failures" -gt 0 ]; then
    echo "$failures failures" >&2
    exit 1
fi
echo "every output went where it should, or nowhere"
