#!/usr/bin/env bash
# Measured antennas run as a person runs them: the README's example file designed within 40m
# through 30 m of coax, its summary and CSV compared with fixtures; a file with a point that is
# not passive (one line on standard error, its row without a design, exit status 0); a file
# without an option line (its warning); two files of one name told apart in the band column;
# a pipe that gives blank lines and comments without end, refused after its 10^8th line.
#
# usage: plan_measured.sh path/to/volkra-plan path/to/source
set -euo pipefail

plan=$1
source=$2
fixtures=$source/tests/plan
source "$(dirname "${BASH_SOURCE[0]}")/common.sh"
cd "$source"  # the files are named as the README names them

words=(--s1p docs/inverted_v_40m.s1p --band 40m --a 1.5 --cmax 500 --power 400
       --line 50,30,0.66,2.2@10)
"$plan" "${words[@]}" --csv "$work/measured.csv" >"$work/summary" 2>"$work/stderr"
diff -u "$fixtures/measured_plan.summary" "$work/summary" || fail "the summary differs"
diff -u "$fixtures/measured_plan.csv" "$work/measured.csv" || fail "the CSV differs"
[ ! -s "$work/stderr" ] || fail "standard error: $(cat "$work/stderr")"

# The last point of the 20 m dipole has |S| above 1.
status=0
"$plan" --s1p tests/fixtures/dipole_20m.s1p --csv - >"$work/csv" 2>"$work/stderr" || status=$?
[ "$status" -eq 0 ] || fail "a point not passive: exit status $status"
[ "$(cat "$work/stderr")" = "volkra-plan: tests/fixtures/dipole_20m.s1p: 1 of 7 points not designed: not passive (no positive resistance)" ] ||
    fail "a point not passive: standard error: $(cat "$work/stderr")"
[ "$(grep -c ',ok,' "$work/csv")" -eq 6 ] || fail "a point not passive: $(cat "$work/csv")"
[ "$(tail -n 1 "$work/csv")" = "dipole_20m.s1p,14.4,-0.6903353057199155,118.34319526627219,,,,,,,,,,,,,,,,,,,,,,,,not_passive,,,,,,,,,,," ] ||
    fail "a point not passive: its row is $(tail -n 1 "$work/csv")"

# No option line: GHz, S, MA and R 50, said on standard error; the plan is made.
printf '0.007 0.2 0\n' >"$work/no_options.s1p"
status=0
"$plan" --s1p "$work/no_options.s1p" --csv "$work/no_options.csv" >/dev/null 2>"$work/stderr" ||
    status=$?
[ "$status" -eq 0 ] || fail "no option line: exit status $status"
[ "$(cat "$work/stderr")" = "volkra-plan: $work/no_options.s1p: no option line; read as GHz, S parameters in MA, R 50" ] ||
    fail "no option line: standard error: $(cat "$work/stderr")"
[ "$(cut -d, -f1-4 "$work/no_options.csv" | tail -n 1)" = "no_options.s1p,7,75,0" ] ||
    fail "no option line: $(cat "$work/no_options.csv")"

# Two files of one name: each labelled by its name as given.
mkdir "$work/day1" "$work/day2"
printf '# MHz Z RI R 50\n7 1 0\n' >"$work/day1/ant.s1p"
printf '# MHz Z RI R 50\n7 2 0\n' >"$work/day2/ant.s1p"
"$plan" --s1p "$work/day1/ant.s1p" --s1p "$work/day2/ant.s1p" --csv - 2>"$work/stderr" |
    cut -d, -f1,3 >"$work/labels"
[ "$(cat "$work/labels")" = "$(printf 'band,load_r\n%s,50\n%s,100' "$work/day1/ant.s1p" "$work/day2/ant.s1p")" ] ||
    fail "two files of one name: $(cat "$work/labels")"
[ ! -s "$work/stderr" ] || fail "two files of one name: standard error: $(cat "$work/stderr")"

mkfifo "$work/endless.s1p"
yes $'\n! more to come' >"$work/endless.s1p" 2>/dev/null &
status=0
"$plan" --s1p "$work/endless.s1p" --freq 7 >"$work/stdout" 2>"$work/stderr" || status=$?
wait
[ "$status" -eq 2 ] || fail "an endless pipe: exit status $status"
[ "$(cat "$work/stderr")" = "volkra-plan: $work/endless.s1p:100000001: expected at most 100000000 lines, found more" ] ||
    fail "an endless pipe: said '$(cat "$work/stderr")'"

if [ "$failures" -gt 0 ]; then
    echo "$failures failures" >&2
    exit 1
fi
echo "measured plans as expected"
