#!/usr/bin/env bash
# Every command line that cannot be planned, and every Touchstone file the reader refuses:
# exit status 2, nothing on standard output, one line on standard error that says what is wrong
# (for a file, its name and line), and no output file, neither a new one nor a change to one
# that was there. Then the outputs that cannot be written: exit status 1, and nothing
# half-written either.
#
# usage: plan_errors.sh path/to/volkra-plan
set -euo pipefail

plan=$1
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

# Touchstone files: one that reads, one without an option line (whose warning a refusal of
# another file must not add to the one line), and one for each kind of refusal.
s1p=$work/s1p
mkdir "$s1p"
printf '# MHz S RI\n7.1 0.1 0\n' >"$s1p/good.s1p"
printf '7.1 0.1 0\n' >"$s1p/no_options.s1p"
printf '# MHz RI\n7 0 0\n' >"$s1p/two.s2p"
printf '[Version] 2.0\n# MHz S RI\n[Number of Ports] 2\n' >"$s1p/ports.ts"
printf '# MHz H RI\n7 0 0\n' >"$s1p/h.s1p"
printf '! a comment\n# MHz RI\n7 0.2 0 1\n' >"$s1p/count.s1p"
printf '# MHz RI\r\n7 0.2 0\r\n14 0.2 abc\r\n' >"$s1p/number.s1p"
printf '# MHz RI\n14 0 0\n7 0 0\n' >"$s1p/order.s1p"
printf '# MHz RI\n\n0 0.2 0\n' >"$s1p/zero.s1p"
printf '# MHz S RI R 0\n7 0 0\n' >"$s1p/reference.s1p"
printf '# MHz S RI dBm\n7 0 0\n' >"$s1p/option.s1p"
printf '! nothing measured\n' >"$s1p/empty.s1p"
printf '# Hz S RI\n1e-320 0 0\n2e-320 0 0\n' >"$s1p/underflow.s1p"
printf '# MHz S RI\n7 0 \xe2\x81\xa6x\n' >"$s1p/bidi.s1p"

# Each case: the words after the program, then a fixed string its error line must contain.
ok=(--band 40m --load 20,30)
line=(--band 40m --load 20,30 --line)
cases=(
    "--bogus 1 ${ok[*]}|unknown option --bogus (see --help)"
    "stray ${ok[*]}|unexpected argument 'stray' (see --help)"
    "--band 41m --load 20,30|--band: unknown band '41m'; the known bands are 160m 80m 60m 40m 30m 20m 17m 15m 12m 10m 6m hf"
    "--rg abc ${ok[*]}|--rg: 'abc' is not a number"
    "--a 1.5x ${ok[*]}|--a: '1.5x' is not a number"
    "--band 40m --load 20|--load: '20' is not of the form R,X"
    "--band 40m --load 20,nan|--load: 'nan' is not a number"
    "--band 40m --swr 0.5|--swr: an SWR of 0.5 is below 1"
    "--band 40m --swr 2:0|--swr: a count of 0 is too few"
    "--band 40m|no load"
    "--load 20,30|no frequency"
    "--points 0 ${ok[*]}|--points: a count of 0 is too few"
    "--points 2.5 ${ok[*]}|--points: '2.5' is not a whole number"
    "--band 7.3:7 --load 20,30|--band: the ends of 7.3:7 are reversed"
    "--band 40m --grid 100:10:3,0:0:1|--grid: the ends of 100:10 are reversed"
    "--band 40m --grid 10:100:3,50:-50:2|--grid: the ends of 50:-50 are reversed"
    "--band 40m --chart 0|--chart: a count of 0 is too few"
    "--band 40m --chart 21:1|--chart: an SWR of 1 leaves no chart to cover: give one above 1"
    "--band 40m --chart 21:3:2|--chart: '21:3:2' is not of the form N[:SMAX]"
    "--band 40m --chart 21 --chart 11|--chart: given twice; give it once"
    "--tuner 500:10,10:500,1:2 ${ok[*]}|--tuner: the ends of 500:10 are reversed"
    "--tuner 10:500,10:500 ${ok[*]}|--tuner: '10:500,10:500' is not of the form C1MIN:C1MAX,C2MIN:C2MAX,LMIN:LMAX"
    "--tuner 10:500,10:500,0:2 ${ok[*]}|--tuner: an L of 0 uH is not above 0: a real part has some at its lowest setting"
    "--setting 100,200,1 --tuner 10:500,10:500,0.5:30 ${ok[*]}|--setting is in place of --tuner: give one of them"
    "--setting 100,0,1 ${ok[*]}|--setting: a C2 of 0 pF is not above 0"
    "--setting 100,200,-1 ${ok[*]}|--setting: an L of -1 uH is not above 0"
    "--setting 100,abc,1 ${ok[*]}|--setting: 'abc' is not a number"
    "--setting 100,200 ${ok[*]}|--setting: '100,200' is not of the form C1,C2,L"
    "--sheet --s1p $s1p/good.s1p|--sheet needs --tuner"
    "--sheet --setting 100,200,1 --s1p $s1p/good.s1p|--sheet needs --tuner"
    "--sheet --tuner 10:500,10:500,0.5:30 ${ok[*]}|--sheet needs --s1p"
    "--sheet --tuner 10:500,10:500,0.5:30 --s1p $s1p/good.s1p --load 20,30 --band 40m|--sheet is made for the points of --s1p, cut by --band only: not with --load"
    "--sheet --tuner 10:500,10:500,0.5:30 --s1p $s1p/good.s1p --swr 2 --band 40m|--sheet is made for the points of --s1p, cut by --band only: not with --swr"
    "--sheet --tuner 10:500,10:500,0.5:30 --s1p $s1p/good.s1p --grid 10:20:2,0:0:1 --band 40m|--sheet is made for the points of --s1p, cut by --band only: not with --grid"
    "--sheet --tuner 10:500,10:500,0.5:30 --s1p $s1p/good.s1p --chart 5 --band 40m|--sheet is made for the points of --s1p, cut by --band only: not with --chart"
    "--sheet --tuner 10:500,10:500,0.5:30 --s1p $s1p/good.s1p --freq 7|--sheet is made for the points of --s1p, cut by --band only: not with --freq"
    "--sheet --tuner 10:500,10:500,0.5:30 --s1p $s1p/good.s1p --summary-csv sum.csv|--sheet has no summary CSV: --csv holds the sheet"
    "--freq 0 --load 20,30|--freq: a frequency of 0 MHz is not above 0"
    "--freq -7 --load 20,30|--freq: a frequency of -7 MHz is not above 0"
    "--band 0:7 --load 20,30|--band: a frequency of 0 MHz is not above 0"
    "${ok[*]} --rg|--rg: no value given (OHMS) before --csv"
    "--rg --band 40m --load 20,30|--rg: no value given (OHMS) before --band"
    "--band 40m --load --rg 5|--load: no value given (R,X) before --rg"
    "--freq --load 20,30|--freq: no value given (MHZ) before --load"
    "${ok[*]} --|'--' ends the options, but volkra-plan takes nothing else (see --help)"
    "-- ${ok[*]}|'--' ends the options, but volkra-plan takes nothing else (see --help)"
    "--freq 1e-400 --load 20,30|--freq: a frequency of 0 MHz is not above 0"
    "--freq 1e400 --load 20,30|--freq: '1e400' is too large for a number (the largest is about 1.8e+308)"
    "--rg 1e400 ${ok[*]}|--rg: '1e400' is too large for a number"
    "--band 40m --swr 2:99999999999|--swr: a count of 99999999999 is too many: at most 10000000 are planned"
    "--band 40m --swr 2:-3|--swr: a count of -3 is too few"
    "--band 40m --grid 1:2:4000,0:1:4000|--grid: 16000000 loads in all are too many: at most 10000000 are planned"
    "--band hf --points 2000000 --load 20,30|--band: 20000000 frequencies in all are too many: at most 10000000 are planned"
    "--freq 7 --swr 1e300 --rg 1e300|--swr: an SWR of 1e+300 on 36 loads around RG 1e+300 ohm gives loads beyond the range of a number"
    "--freq 7 --chart 20000|--chart: 314159388 loads in all are too many: at most 10000000 are planned"
    "--freq 7 --chart 5 --rg 1e308|--chart: a chart around RG 1e+308 ohm gives loads beyond the range of a number"
    "--tuner -1e308:1e308,10:500,0.5:30 ${ok[*]}|--tuner: a C1 of -1e+308 pF is not above 0: a real part has some at its lowest setting"
    "--tuner 10:500,10:500,-1:30 ${ok[*]}|--tuner: an L of -1 uH is not above 0: a real part has some at its lowest setting"
    "--band 40m --load 20,30 --s1p $s1p/none.s1p|$s1p/none.s1p: cannot be read: No such file or directory"
    "--s1p $s1p|$s1p: cannot be read: Is a directory"
    "--s1p $s1p/two.s2p|$s1p/two.s2p: expected a one-port file (.s1p), found a file named for 2 ports"
    "--s1p $s1p/ports.ts|$s1p/ports.ts:3: expected [Number of Ports] 1 (a one-port file), found '2'"
    "--s1p $s1p/h.s1p|$s1p/h.s1p:1: expected S, Y or Z parameters (of a one-port load), found 'H'"
    "--s1p $s1p/count.s1p|$s1p/count.s1p:3: expected 3 values (a frequency and a pair), found 4"
    "--s1p $s1p/number.s1p|$s1p/number.s1p:3: expected a number, found 'abc'"
    "--s1p $s1p/order.s1p|$s1p/order.s1p:3: expected a frequency above '14' of line 2 (frequencies increase), found '7'"
    "--s1p $s1p/zero.s1p|$s1p/zero.s1p:3: expected a frequency above 0, found '0'"
    "--s1p $s1p/reference.s1p|$s1p/reference.s1p:1: expected a reference resistance above 0 ohm, found '0'"
    "--s1p $s1p/option.s1p|$s1p/option.s1p:1: expected an option word"
    "--s1p $s1p/empty.s1p|$s1p/empty.s1p:1: expected data lines (a frequency and a pair), found none"
    "--s1p /dev/zero|/dev/zero:1: expected a line of at most 65536 bytes, found a longer one"
    "--s1p $s1p/underflow.s1p|$s1p/underflow.s1p:2: expected a frequency that a double holds in MHz, found '1e-320'"
    "--s1p $s1p/bidi.s1p|$s1p/bidi.s1p:2: expected a number, found '\\xe2\\x81\\xa6x'"
    "--s1p $s1p/no_options.s1p --s1p $s1p/good.s1p --s1p $s1p/zero.s1p|$s1p/zero.s1p:3: expected a frequency above 0"
    "--s1p $s1p/good.s1p --s1p $s1p/good.s1p|--s1p: '$s1p/good.s1p' is given twice"
    "--s1p $s1p/good.s1p --load 20,30|no frequency for the loads of --load, --swr, --grid or --chart: give --freq or --band"
    "--s1p $s1p/good.s1p --band 160m --band 6m|--band: no point of the Touchstone files lies within the bands given"
    "--freq 7|no load: give --load, --swr, --grid, --chart or --s1p"
    "${line[*]} 50,30,0.66|--line: '50,30,0.66' is not of the form Z0,LENGTH_M,VF,DB100@MHZ"
    "${line[*]} 50,30,0.66,2.2@10,8@100,9@200|--line: '50,30,0.66,2.2@10,8@100,9@200' is not of the form Z0,LENGTH_M,VF,DB100@MHZ[,DB100@MHZ] or NAME,LENGTH_M"
    "${line[*]} rg213|--line: 'rg213' is not of the form Z0,LENGTH_M,VF,DB100@MHZ[,DB100@MHZ] or NAME,LENGTH_M"
    "${line[*]} 50,30,0.66,2.2,1|--line: '2.2' is not of the form DB100@MHZ"
    "${line[*]} 50,30,0.66,2.2@10,8|--line: '8' is not of the form DB100@MHZ"
    "${line[*]} 50,30,0.66,2.2@10,-1@100|--line: a loss of -1 dB per 100 m is below 0"
    "${line[*]} 50,30,0.66,2.2@10,8@0|--line: a frequency of 0 MHz is not above 0"
    "${line[*]} 50,30,0.66,2.2@10,8@10|--line: both losses are at 10 MHz: give them at two frequencies"
    "${line[*]} 50,30,0.66,2.2@10,5@100|--line: losses of 2.2 dB per 100 m at 10 MHz and 5 at 100 MHz do not grow between the square root of the frequency (the conductors') and the frequency (the dielectric's)"
    "${line[*]} 50,30,0.66,2.2@10,30@100|--line: losses of 2.2 dB per 100 m at 10 MHz and 30 at 100 MHz do not grow between"
    "${line[*]} 50,30,0.66,0@10,8@100|--line: losses of 0 dB per 100 m at 10 MHz and 8 at 100 MHz do not grow between"
    "${line[*]} rg59,30|--line: unknown line 'rg59'; the known lines are RG-58 RG-8X RG-213 LMR-400 twinlead-300 window-450 openwire-600 (see --list-lines), or give Z0,LENGTH_M,VF,DB100@MHZ"
    "${line[*]} rg213,0|--line: a length of 0 m is not above 0"
    "${line[*]} rg213,x|--line: 'x' is not a number"
    "${line[*]} 50,30,0.66,2.2|--line: '2.2' is not of the form DB100@MHZ"
    "${line[*]} 50,30,0.66,2.2@10@20|--line: '2.2@10@20' is not of the form DB100@MHZ"
    "${line[*]} 50,thirty,0.66,2.2@10|--line: 'thirty' is not a number"
    "${line[*]} 50,30,0.66,2.2@inf|--line: 'inf' is not a number"
    "${line[*]} 0,30,0.66,2.2@10|--line: a characteristic impedance of 0 ohm is not above 0"
    "${line[*]} -50,30,0.66,2.2@10|--line: a characteristic impedance of -50 ohm is not above 0"
    "${line[*]} 50,0,0.66,2.2@10|--line: a length of 0 m is not above 0"
    "${line[*]} 50,-3,0.66,2.2@10|--line: a length of -3 m is not above 0"
    "${line[*]} 50,30,0,2.2@10|--line: a velocity factor of 0 is not above 0 and at most 1"
    "${line[*]} 50,30,1.2,2.2@10|--line: a velocity factor of 1.2 is not above 0 and at most 1"
    "${line[*]} 50,30,0.66,-0.1@10|--line: a loss of -0.1 dB per 100 m is below 0"
    "${line[*]} 50,30,0.66,2.2@0|--line: a frequency of 0 MHz is not above 0"
    "${line[*]} 50,30,0.66,2.2@-10|--line: a frequency of -10 MHz is not above 0"
    "${line[*]} 50,30,0.66,2.2@10 --line 50,30,0.66,2.2@10|--line: given twice; give it once"
    "--points 3 --points 4 ${ok[*]}|--points: given twice; give it once"
    "--rating 0,2500,11 ${ok[*]}|--rating: a rating of '0' is not above 0"
    "--rating 2500,2500,11,-120 ${ok[*]}|--rating: a rating of '-120' is not above 0"
    "--rating 2500,abc,11 ${ok[*]}|--rating: 'abc' is not a number"
    "--rating 2500,2500,inf ${ok[*]}|--rating: 'inf' is not a number"
    "--rating 2500,2500 ${ok[*]}|--rating: '2500,2500' is not of the form V1,V2,A[,W]"
    "--rating 1,1,1,1,1 ${ok[*]}|--rating: '1,1,1,1,1' is not of the form V1,V2,A[,W]"
    "--rating 1,1,1 --rating 2,2,2 ${ok[*]}|--rating: given twice; give it once"
    "--duty 1.5 ${ok[*]}|--duty: a duty of 1.5 is not from 0 to 1"
    "--duty -0.1 ${ok[*]}|--duty: a duty of -0.1 is not from 0 to 1"
    "--ql 0@14 ${ok[*]}|--ql: a Q of '0' is not above 0"
    "--ql 200@0 ${ok[*]}|--ql: a frequency of 0 MHz is not above 0"
    "--qc 1500@14@2 ${ok[*]}|--qc: '1500@14@2' is not of the form Q@MHZ"
    "--a 1.5 ${ok[*]} --a 2 --a 3|--a: given 3 times; give it once"
    "--max-swr 0.9 ${ok[*]}|--max-swr: an SWR of 0.9 is below 1"
    "--max-swr x ${ok[*]}|--max-swr: 'x' is not a number"
    "--min-efficiency -1 ${ok[*]}|--min-efficiency: an efficiency of -1 % is not from 0 to 100"
    "--min-efficiency 100.5 ${ok[*]}|--min-efficiency: an efficiency of 100.5 % is not from 0 to 100"
    "--efficiency-scale 60 ${ok[*]}|--efficiency-scale: '60' is not of the form LO:HI"
    "--efficiency-scale 90:60 ${ok[*]}|--efficiency-scale: the ends of 90:60 are reversed"
    "--efficiency-scale 50:101 ${ok[*]}|--efficiency-scale: a scale of 50 to 101 % is not within 0 to 100"
    "--efficiency-scale 70:70 ${ok[*]}|--efficiency-scale: a scale from 70 to 70 % has no width: give LO below HI"
    "--band 40m --swr 2:6000001 --grid 1:2:2000,0:1:2000|--grid: 10000001 loads in all are too many: at most 10000000 are planned"
    "--grid 1:2:10000000,0:0:1 --band 40m --points 1000000|a plan of 10000000000000 points is more than the 1000000000000 a run may take (see --help)"
    "--tuner 10:500,10:500,0.5:30 --grid 1:2:1000000,0:0:1 --band hf --points 10000|a plan of 100000000000 points in tuner mode is more than the 20000000000 a run may take (see --help)"
    # The size is told from the counts, before any load is made: loads that could not be made
    # are never reached.
    "--swr 1e308:1000 --grid 1:2:1000000,0:0:1 --band 40m --points 10000000|a plan of 10010000000000 points is more than the 1000000000000 a run may take (see --help)"
)

failures=0
fail() {
    echo "FAIL: $*" >&2
    failures=$((failures + 1))
}

# The run of command line `$1` ended with status `$3` and said `$4`: is that status `$2`, with
# nothing on standard output and that one line on standard error?
check() {
    local words=$1 wanted=$2 status=$3 expected=$4
    [ "$status" -eq "$wanted" ] || fail "$words: exit status $status, not $wanted"
    [ -s "$work/stdout" ] && fail "$words: wrote to standard output: $(head -c 200 "$work/stdout")"
    lines=$(wc -l <"$work/stderr")
    [ "$lines" -eq 1 ] || fail "$words: $lines lines on standard error: $(cat "$work/stderr")"
    grep -qF -- "volkra-plan: $expected" "$work/stderr" ||
        fail "$words: '$(cat "$work/stderr")' does not say '$expected'"
}

for case in "${cases[@]}"; do
    words=${case%%|*}
    expected=${case#*|}
    for target in new kept; do
        rm -rf "$work/out" && mkdir "$work/out"
        if [ "$target" = kept ]; then
            echo keep >"$work/out/kept.csv"
            echo keep >"$work/out/kept.svg"
        fi
        status=0
        # shellcheck disable=SC2086 # the words are split on purpose
        "$plan" $words --csv "$work/out/$target.csv" --svg "$work/out/$target.svg" \
            >"$work/stdout" 2>"$work/stderr" || status=$?
        check "$words" 2 "$status" "$expected"
        if [ "$target" = kept ]; then
            [ "$(ls -A "$work/out")" = "$(printf 'kept.csv\nkept.svg')" ] &&
                [ "$(cat "$work/out/kept.csv")" = keep ] &&
                [ "$(cat "$work/out/kept.svg")" = keep ] ||
                fail "$words: the files that were there changed: $(ls -A "$work/out")"
        else
            [ -z "$(ls -A "$work/out")" ] || fail "$words: left $(ls -A "$work/out")"
        fi
    done
done

# A command line given whole, run in an empty folder that must stay empty: exit status `$1`,
# and the one line `$2` on standard error.
alone() {
    local wanted=$1 expected=$2
    shift 2
    rm -rf "$work/out" && mkdir "$work/out"
    status=0
    (cd "$work/out" && "$plan" "$@") >"$work/stdout" 2>"$work/stderr" || status=$?
    check "$*" "$wanted" "$status" "$expected"
    [ -z "$(ls -A "$work/out")" ] || fail "$*: left $(ls -A "$work/out")"
    alone_cases=$((alone_cases + 1))
}
alone_cases=0

# Empty file names, which the words of a case cannot hold, and the outputs' own refusals.
alone 2 "--s1p: no file name" --s1p ''
alone 2 "--svg: standard output already takes the CSV (--csv -); give a file" \
    "${ok[@]}" --csv - --svg -
alone 2 "--svg: no file name" "${ok[@]}" --svg ''
alone 2 "--csv: no file name" "${ok[@]}" --csv '' --svg plan.svg
alone 2 "--svg: no value given (FILE)" "${ok[@]}" --svg
alone 2 "--rg: no value given (OHMS)" "${ok[@]}" --rg=
alone 2 "--version takes no value" "${ok[@]}" --version=x

# Text from outside quoted in one line, escaped and cut short: a newline, an escape sequence,
# a byte that is not UTF-8, a value of 130,000 characters (a file's name is cut only beyond
# the longest path a file can have).
long=$(printf '%0130000d' 0)
alone 2 "--rg: '7\\x0a\\x1b[2J' is not a number" "${ok[@]}" --rg $'7\n\e[2J'
alone 2 "--band: unknown band 'caf\\xe9'" --band $'caf\xe9' --load 20,30
alone 2 "--line: unknown line 'rg\\x0a213'" "${ok[@]}" --line $'rg\n213,30'
alone 2 "--band: unknown band '${long:0:57}...'; the known bands are" --band "$long" --load 20,30
alone 2 "--rg: '${long:0:57}...' is not a number" "${ok[@]}" --rg "${long}x"
alone 2 "unknown option --bo\\x0agus (see --help)" "${ok[@]}" $'--bo\ngus'
alone 2 "${long:0:4096}...: cannot be read: File name too long" --s1p "$long"
alone 2 "unexpected argument '\\x1b]0;title\\x07' (see --help)" "${ok[@]}" $'\e]0;title\a'

# A file that cannot be written is no usage error, and leaves nothing half-written either.
alone 1 "cannot write missing/plan.csv: No such file or directory" "${ok[@]}" --csv missing/plan.csv
alone 1 "cannot write missing/plan.svg: No such file or directory" "${ok[@]}" --svg missing/plan.svg
# A CSV no disk holds is refused before the first design.
alone 1 "cannot write plan.csv: its 500000000000 rows need about " \
    --grid 1:2:10000000,0:0:1 --band 40m --points 50000 --csv plan.csv

# A standard error that cannot be written (closed, or a full disk) loses the messages and
# changes nothing else: the status of a refusal, and a run with a note to print, which writes its
# CSV as it would with standard error open. A closed standard error is no file to write into.
printf '# MHz S RI\n7.1 0.1 0\n7.2 1.5 0\n' >"$s1p/not_passive.s1p"
rm -rf "$work/out" && mkdir "$work/out"
"$plan" "${ok[@]}" --s1p "$s1p/not_passive.s1p" --csv "$work/out/open.csv" >/dev/null 2>&1
for stderr in closed full; do
    status=0
    if [ $stderr = closed ]; then
        "$plan" --rg x "${ok[@]}" 2>&- || status=$?
    else
        "$plan" --rg x "${ok[@]}" 2>/dev/full || status=$?
    fi
    [ "$status" -eq 2 ] || fail "--rg x with standard error $stderr: exit status $status, not 2"
    status=0
    if [ $stderr = closed ]; then
        "$plan" "${ok[@]}" --s1p "$s1p/not_passive.s1p" --csv "$work/out/$stderr.csv" \
            >/dev/null 2>&- || status=$?
    else
        "$plan" "${ok[@]}" --s1p "$s1p/not_passive.s1p" --csv "$work/out/$stderr.csv" \
            >/dev/null 2>/dev/full || status=$?
    fi
    [ "$status" -eq 0 ] || fail "a run with a note, standard error $stderr: exit status $status"
    cmp -s "$work/out/open.csv" "$work/out/$stderr.csv" ||
        fail "a run with a note, standard error $stderr: the CSV differs from the one of a run with standard error open"
done

if [ "$failures" -gt 0 ]; then
    echo "$failures failures" >&2
    exit 1
fi
echo "all $((${#cases[@]} + alone_cases)) refusals as expected"
