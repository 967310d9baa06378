#!/usr/bin/env bash
# Likely slips run as a person makes them: each value that is likelier a slip of the unit than
# what was meant gets one line on standard error naming it, the plan goes on (exit status 0);
# an unknown option names the nearest known one; a whole number with an exponent is whole; a
# band that selects no point of a file says what the file spans.
#
# usage: plan_slips.sh path/to/volkra-plan
set -euo pipefail

plan=$1
source "$(dirname "${BASH_SOURCE[0]}")/common.sh"
cd "$work"

printf '# MHz S RI\n18.068 0.1 0\n18.118 0.2 0\n18.168 0.1 0.1\n' >17m.s1p
printf '# GHz S RI\n7000000 0.1 0\n7100000 0.2 0\n' >in_hz.s1p

ok="--load 50,0"
# Each case: the words, then the one line standard error must hold.
cases=(
    "--freq 14200 --freq 21000 $ok|--freq: 14200 MHz is 14.2 GHz; did you mean 14.2?"
    "--freq 0.0035 $ok|--freq: 0.0035 MHz is 3.5 kHz; did you mean 3.5?"
    "--band 3500:3800 $ok|--band: 3500 MHz is 3.5 GHz; did you mean 3.5?"
    "--freq 7 $ok --min-efficiency 0.9|--min-efficiency: 0.9 % is less than one percent; did you mean 90?"
    "--freq 7 $ok --tuner 10:500,10:500,0.5:28000|--tuner: a coil of up to 28000 uH is above 1000 uH; was it given in nH (28 uH)?"
    "--freq 7 $ok --tuner 10:500000,10:500,0.5:28|--tuner: a capacitor of up to 500000 pF is above 100000 pF"
    "--freq 7 $ok --cmax 5e-10|--cmax: a capacitance of 5e-10 pF is below 1 pF; was it given in F (500 pF)?"
    "--freq 7 $ok --tuner 10:500,2.5e-11:5e-10,0.5:28|--tuner: a capacitance of 2.5e-11 pF is below 1 pF; was it given in F (25 pF)?"
    "--freq 7 $ok --setting 100,120,2.8e-6|--setting: an inductance of 2.8e-06 uH is below 0.001 uH; was it given in H (2.8 uH)?"
    "--freq 7 $ok --duty 0.3|--duty: without --rating it changes nothing"
    "--freq 7 $ok --svg plot.png|--svg: 'plot.png' does not end in .svg, but the picture written into it is SVG"
    "--s1p 17m.s1p --freq 7|17m.s1p: --freq 7 MHz picks its nearest point, at 18.068 MHz, 158 % away"
    "--s1p in_hz.s1p|in_hz.s1p: read as GHz, but its first frequency, 7000000, looks like Hz"
)
for case in "${cases[@]}"; do
    words=${case%%|*}
    expected=${case#*|}
    status=0
    # shellcheck disable=SC2086 # the words are split on purpose
    "$plan" $words >stdout 2>stderr || status=$?
    [ "$status" -eq 0 ] || fail "$words: exit status $status: $(cat stderr)"
    [ "$(wc -l <stderr)" -eq 1 ] || fail "$words: not one line on standard error: $(cat stderr)"
    grep -qF -- "volkra-plan: $expected" stderr || fail "$words: '$(cat stderr)', not '$expected'"
    grep -q '^all ' stdout || fail "$words: no summary: $(cat stdout)"
done
# A sizing's least capacitor in nF: told, and the sizing goes on.
"$plan" --freq 7 $ok --size-tuner --size-minima 0.01,0.3 >/dev/null 2>stderr ||
    fail "--size-minima 0.01,0.3: exit status $?"
[ "$(cat stderr)" = "volkra-plan: --size-minima: a capacitance of 0.01 pF is below 1 pF; was it given in nF (10 pF)?" ] ||
    fail "--size-minima 0.01,0.3: '$(cat stderr)'"
# Values a tuner works at, and a picture named .SVG, are no slips.
"$plan" --freq 0.1 --freq 1000 --band 1.8:2 $ok --min-efficiency 1 --svg p.SVG \
    --tuner 10:100000,10:500,0.05:1000 >/dev/null 2>stderr
[ ! -s stderr ] || fail "values that are no slips: $(cat stderr)"

# Refusals that say what was likelier meant.
refusals=(
    "--tunner 10:500,10:500,0.5:30 --freq 7 $ok|unknown option --tunner; did you mean --tuner? (see --help)"
    "--freq 7 $ok --sumary-csv s.csv|unknown option --sumary-csv; did you mean --summary-csv? (see --help)"
    "--freq 7 $ok --qqqqqq|unknown option --qqqqqq (see --help)"
    "--s1p 17m.s1p --band 40m|--band: no point of the Touchstone files lies within the bands given ('17m.s1p' spans 18.068 to 18.168 MHz; see --help)"
)
for case in "${refusals[@]}"; do
    words=${case%%|*}
    expected=${case#*|}
    status=0
    # shellcheck disable=SC2086
    "$plan" $words >stdout 2>stderr || status=$?
    [ "$status" -eq 2 ] || fail "$words: exit status $status"
    [ "$(cat stderr)" = "volkra-plan: $expected" ] || fail "$words: '$(cat stderr)'"
done

# A whole number written with an exponent: 1e3 frequencies.
"$plan" --band 40m --points 1e3 $ok --csv rows.csv >/dev/null 2>stderr || fail "--points 1e3: $(cat stderr)"
[ "$(($(wc -l <rows.csv) - 1))" -eq 1000 ] || fail "--points 1e3: $(wc -l <rows.csv) lines"

if [ "$failures" -gt 0 ]; then
    echo "$failures failures" >&2
    exit 1
fi
echo "likely slips told as expected"
